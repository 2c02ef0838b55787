/*
 * Builds a prefab file in a throwaway scene and instantiates a copy of its first root through the
 * engine. The public overloads all go through build, which plans the file, creates its objects in
 * one go, links their references and only then copies. They differ in whether a placement is given
 * and in who receives the collected errors. A null result means that planning failed, the file was
 * not a prefab or no root came out of it.
 */
#include "engine/content/PrefabLoader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

#include <optional>

namespace eng {

namespace {

struct Placement {
    Vec3 position;
    Quat rotation;
};

GameObject* build(Engine& engine, const std::string& path, Transform* parent, const std::optional<Placement>& at,
                  ContentErrors& errors)
{
    ContentLibrary* library = engine.system<ContentLibrary>();
    // Declared before the loader that is given the library, so on return the loader is destroyed
    // first.
    std::unique_ptr<ContentLibrary> fallback;
    if (!library) {
        fallback = std::make_unique<ContentLibrary>();
        library = fallback.get();
    }
    // Built in a scene that never goes live, so nothing wakes half-made.
    auto staging = engine.makeScene("Prefab", -1);
    ContentLoader loader(engine.types(), *library, errors);
    bool planned = loader.plan(library->load(path));
    if (planned && loader.kind() != ContentLoader::Kind::Prefab) {
        errors.add(path, "", "not a prefab file: expected {\"prefab\": OBJECT}");
        planned = false;
    }
    if (planned) loader.create(*staging, loader.plannedCount());
    // Also runs after a failed plan. The active scene is searched before the persistent one, so if
    // both have a root named Player, the link goes to the active scene's.
    loader.finish([&engine](std::string_view name) -> GameObject* {
        for (Scene* s : {&engine.activeScene(), &engine.persistentScene()})
            for (auto& r : s->roots())
                if (r->name() == name) return r.get();
        return nullptr;
    });
    GameObject* root = planned ? loader.firstRoot() : nullptr;
    if (!root) return nullptr;
    if (at) return &engine.instantiate(*root, at->position, at->rotation, parent);
    return &engine.instantiate(*root, parent);
}

} // namespace

GameObject* loadPrefab(Engine& engine, const std::string& path, Transform* parent, ContentErrors& errors)
{
    return build(engine, path, parent, std::nullopt, errors);
}

GameObject* loadPrefab(Engine& engine, const std::string& path, Transform* parent)
{
    ContentErrors errors;
    GameObject* go = build(engine, path, parent, std::nullopt, errors);
    errors.logAll();
    return go;
}

GameObject* loadPrefab(Engine& engine, const std::string& path, const Vec3& position, const Quat& rotation,
                       Transform* parent)
{
    ContentErrors errors;
    GameObject* go = build(engine, path, parent, Placement{position, rotation}, errors);
    errors.logAll();
    return go;
}

} // namespace eng
