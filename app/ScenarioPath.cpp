/*
 * Turns the names a script writes into live objects, components and counts, keeping no state
 * between calls. Lookups go from strict to loose: `find` tries the path as written in both scenes,
 * then reads a `#N` suffix on each segment, then, for a path of one name, searches the whole
 * hierarchy. Component lookups start from an object or scan the scenes by type, and `split` gives
 * them the same reading of `#N`. A lookup that finds nothing returns null, which the caller must
 * test.
 */
#include "app/ScenarioPath.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/NumberText.h"

#include <vector>

namespace {

// The nth (from 1) of the objects named so in the list.
eng::GameObject* nthNamed(const std::vector<std::unique_ptr<eng::GameObject>>& list, std::string_view name, int nth)
{
    // The count drops only on a name match, since `&&` stops at the first false test: with `nth` 2
    // the first match leaves 1 and the second reaches 0.
    for (const auto& o : list)
        if (o->name() == name && --nth == 0) return o.get();
    return nullptr;
}

eng::GameObject* walk(const eng::Scene& scene, std::string_view path)
{
    eng::GameObject* at = nullptr;
    while (true) {
        const size_t slash = path.find('/');
        int nth = 1;
        const std::string_view name = ScenarioPath::split(path.substr(0, slash), nth);
        at = at ? nthNamed(at->children(), name, nth) : nthNamed(scene.roots(), name, nth);
        if (!at || slash == std::string_view::npos) return at;
        path.remove_prefix(slash + 1);
    }
}

// `nth` is a reference so that the count carries over between scenes: for "Guards#3" with two
// active Guards in the active scene it comes back as 1, and the first in the persistent scene is
// the answer.
eng::GameObject* anywhere(const eng::Scene& scene, std::string_view name, int& nth)
{
    eng::GameObject* found = nullptr;
    scene.forEachObject([&](eng::GameObject& o) {
        if (!found && o.activeInHierarchy() && o.name() == name && --nth == 0) found = &o;
    });
    return found;
}

} // namespace

// A suffix that is not a whole number from 1 up stays part of the name: "Point#2" gives "Point"
// and 2, while "Point#0" and "#2" come back unchanged with `nth` 1. The result is a view into
// `segment` and lives no longer than that text.
std::string_view ScenarioPath::split(std::string_view segment, int& nth)
{
    nth = 1;
    const size_t hash = segment.rfind('#');
    if (hash == std::string_view::npos || hash == 0) return segment;
    int n = 0;
    if (!eng::parseInt(segment.substr(hash + 1), n, 1, INT32_MAX).empty()) return segment;
    nth = n;
    return segment.substr(0, hash);
}

eng::GameObject* ScenarioPath::find(eng::Engine& engine, std::string_view path)
{
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    for (eng::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        if (eng::GameObject* o = scene->findByPath(path)) return o;
    for (eng::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        if (eng::GameObject* o = walk(*scene, path)) return o;
    if (path.find('/') != std::string_view::npos) return nullptr;
    int nth = 1;
    const std::string_view name = split(path, nth);
    for (eng::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        if (eng::GameObject* o = anywhere(*scene, name, nth)) return o;
    return nullptr;
}

eng::Component* ScenarioPath::component(eng::Engine& engine, std::string_view path, std::string_view type)
{
    eng::GameObject* o = find(engine, path);
    return o ? component(*o, type) : nullptr;
}

eng::Component* ScenarioPath::component(eng::GameObject& object, std::string_view type)
{
    int nth = 1;
    const std::string_view name = split(type, nth);
    const eng::TypeRegistry& types = object.engine().types();
    for (const auto& c : object.components())
        if (!c->isDestroyed() && types.isA(c->typeName(), name) && --nth == 0) return c.get();
    return nullptr;
}

eng::Component* ScenarioPath::firstOfType(eng::Engine& engine, std::string_view type)
{
    // An active one first: `call CharacterDamage.Die` is meant for a soldier
    // in the level, not the template kept inactive to copy reinforcements from.
    int nth = 1;
    const std::string_view name = split(type, nth);
    eng::Component* active = nullptr;
    eng::Component* inactive = nullptr;
    // `getComponent` yields one component for an object, so N counts objects here. `nth` is
    // captured by reference, so the count goes on into the persistent scene.
    auto visit = [&](eng::GameObject& o) {
        if (active) return;
        eng::Component* c = o.getComponent(name);
        if (!c) return;
        if (o.activeInHierarchy()) {
            if (--nth == 0) active = c;
        } else if (!inactive && nth == 1) {
            inactive = c;
        }
    };
    engine.activeScene().forEachObject(visit);
    if (!active) engine.persistentScene().forEachObject(visit);
    return active ? active : inactive;
}

int ScenarioPath::count(eng::Engine& engine, std::string_view nameOrType)
{
    const bool isType = engine.types().find(nameOrType) != nullptr;
    int n = 0;
    auto visit = [&](eng::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (isType ? o.getComponent(nameOrType) != nullptr : o.name() == nameOrType) ++n;
    };
    engine.activeScene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);
    return n;
}
