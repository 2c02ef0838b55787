#pragma once
// The prefab files the generator writes, each with the code that builds it.
// A placed instance is built by the same code under its parent (so the
// generator can wire references into it) and marked for the writer, which
// writes it as a prefab instance with whatever the caller changed afterwards
// as overrides. The prefab's own build lives in a scene that is never written.
#include "Geometry.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

class CompactSceneWriter;

class PrefabCatalog {
public:
    // Builds the prefab's root under `parent`, at the parent's origin.
    using Builder = std::function<eng::GameObject&(Geometry& geo, eng::Transform* parent)>;

    PrefabCatalog(Geometry& canonicalGeometry, CompactSceneWriter& writer)
        : canonical_(canonicalGeometry), writer_(writer) {}

    // `path` under content/, e.g. "prefabs/mission/props/Car_red.json". A
    // movable prefab's renderers are not static-batched (vehicles that drive).
    void add(const std::string& path, Builder builder, bool movable = false);
    bool has(const std::string& path) const { return entries_.count(path) > 0; }

    eng::GameObject& place(const std::string& path, Geometry& geo, eng::Transform* parent, const eng::Vec3& position,
                           float yaw = 0.0f, const std::string& name = "");

    void writeFiles(const std::filesystem::path& contentRoot);
    int count() const { return int(entries_.size()); }

private:
    struct Entry {
        Builder builder;
        bool movable = false;
        eng::GameObject* canonical = nullptr;
    };
    eng::GameObject& canonicalOf(const std::string& path, Entry& entry);

    Geometry& canonical_;
    CompactSceneWriter& writer_;
    std::map<std::string, Entry> entries_;
};
