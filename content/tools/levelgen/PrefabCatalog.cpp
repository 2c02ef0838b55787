/*
 * Keeps a builder function per prefab path and uses it twice: to build instances straight into a
 * scene, and to build one canonical copy that instances are marked against and the prefab file is
 * written from. Paths must be registered with add before place can use them; a repeated or unknown
 * path throws.
 */
#include "PrefabCatalog.h"

#include "CompactSceneWriter.h"
#include "JsonFormat.h"

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

#include <stdexcept>

void PrefabCatalog::add(const std::string& path, Builder builder, bool movable)
{
    if (entries_.count(path)) throw std::logic_error("prefab added twice: " + path);
    entries_[path] = {std::move(builder), movable, nullptr};
}

eng::GameObject& PrefabCatalog::canonicalOf(const std::string& path, Entry& entry)
{
    // Built on first need and kept, so place and writeFiles work with the same object.
    if (!entry.canonical) {
        // Movable state must not leak between builds.
        const bool movable = canonical_.movable();
        canonical_.setMovable(entry.movable);
        entry.canonical = &entry.builder(canonical_, nullptr);
        canonical_.setMovable(movable);
    }
    return *entry.canonical;
}

eng::GameObject& PrefabCatalog::place(const std::string& path, Geometry& geo, eng::Transform* parent,
                                      const eng::Vec3& position, float yaw, const std::string& name)
{
    auto it = entries_.find(path);
    if (it == entries_.end()) throw std::logic_error("unknown prefab: " + path);
    eng::GameObject& canonical = canonicalOf(path, it->second);
    // The caller's flag is put back after the build, so placing a prefab does not change how the
    // caller's next shapes are made.
    const bool movable = geo.movable();
    geo.setMovable(it->second.movable);
    eng::GameObject& instance = it->second.builder(geo, parent);
    geo.setMovable(movable);
    instance.transform().setLocalPosition(position);
    instance.transform().setLocalRotation(eng::Euler(0.0f, yaw, 0.0f));
    if (!name.empty()) instance.setName(name);
    writer_.markInstance(instance, path, canonical);
    return instance;
}

void PrefabCatalog::writeFiles(const std::filesystem::path& contentRoot)
{
    for (auto& [path, entry] : entries_) {
        // Also builds prefabs that were never placed, so every registered path gets a file.
        eng::GameObject& root = canonicalOf(path, entry);
        const std::filesystem::path file = contentRoot / path;
        writeContentFile(file, formatJson(writer_.writePrefab(root)));
    }
}
