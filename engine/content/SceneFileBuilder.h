#pragma once
// Builds a build-list scene from its file under content/scenes/, a slice per
// frame when loaded asynchronously: reading and planning, then the objects a
// few hundred at a time, then the references. Progress is the share of that
// work done. Problems are logged with file, JSON path and line; the scene
// gets whatever could be built.
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class ContentLibrary;
class Engine;

class SceneFileBuilder : public SceneBuilder {
public:
    // `file` is a path under content/. The engine's ContentLibrary is used
    // (a default one when it has none).
    SceneFileBuilder(Engine& engine, std::string file);

    float step(Scene& scene) override;

    const ContentErrors& errors() const { return errors_; }
    bool finished() const { return phase_ == Phase::Done; }

private:
    enum class Phase { Plan, Create, Link, Done };

    std::unique_ptr<ContentLibrary> ownLibrary_;
    ContentLibrary* library_;
    std::string file_;
    ContentErrors errors_;
    ContentLoader loader_;
    Phase phase_ = Phase::Plan;
};

// Adds each named scene to the engine's build list, read from
// content/scenes/<Name>.json. Adds a ContentLibrary with the default content
// folder if the engine has none yet.
void registerSceneFiles(Engine& engine, const std::vector<std::string>& sceneNames);

} // namespace eng
