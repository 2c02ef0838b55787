#pragma once
// Builds the whole mission scene in an engine that never runs it, in scene
// order: the director, the environment templates, the four mission holders,
// the event levels, the character templates, the player rig and the HUD; then
// wires the director's references and writes everything.
#include "CompactSceneWriter.h"
#include "Geometry.h"
#include "MaterialSet.h"
#include "PrefabCatalog.h"

#include "engine/core/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Game;

namespace eng {
class Scene;
}

class LevelGenerator {
public:
    LevelGenerator();
    ~LevelGenerator();

    void build();
    // Writes the scene, prefabs, materials, textures and clips under `contentRoot`;
    // returns the number of problems reported.
    int write(const std::filesystem::path& contentRoot);

    eng::Scene& scene() { return *scene_; }

private:
    std::unique_ptr<Game> game_;
    eng::TypeRegistry types_;
    std::vector<std::string> notes_;  // what the generator could not set yet (fields the code lacks)
    std::unique_ptr<eng::Scene> scene_;
    std::unique_ptr<eng::Scene> prefabScene_;
    MaterialSet materials_;
    std::unique_ptr<CompactSceneWriter> writer_;
    std::unique_ptr<Geometry> geo_;
    std::unique_ptr<Geometry> prefabGeo_;
    std::unique_ptr<PrefabCatalog> prefabs_;
};
