/*
 * Turns a scene into JSON by walking its roots and descending through their children, parents
 * before children and siblings in their stored order. Each object is written whole, with its local
 * transform, its components and its nested children, so writeObject can also be used on a single
 * subtree. Nothing in the scene is changed.
 */
#include "engine/content/SceneWriter.h"

#include "engine/content/JsonConvert.h"
#include "engine/content/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

using Json = nlohmann::json;

Json SceneWriter::writeScene(const Scene& scene)
{
    Json objects = Json::array();
    for (auto& r : scene.roots()) objects.push_back(writeObject(*r));
    return {{"scene", scene.name()}, {"objects", std::move(objects)}};
}

Json SceneWriter::writeObject(const GameObject& object)
{
    const Transform& t = object.transform();
    Json out = {{"name", object.name()},
                {"tag", object.tag()},
                {"layer", object.layer()},
                {"active", object.activeSelf()},
                {"position", toJson(t.localPosition())},
                {"rotation", toJson(t.localRotation())},
                {"scale", toJson(t.localScale())}};
    Json components = Json::array();
    for (auto& c : object.components()) {
        // Components already marked destroyed can still be in the list and are left out.
        if (c->isDestroyed()) continue;
        Json entry = {{"type", c->typeName()}};
        // Only behaviours have an enabled state, so other components get no "enabled" key, and the
        // cast is valid only behind this check.
        if (c->isBehaviour()) entry["enabled"] = static_cast<const Behaviour&>(*c).enabled();
        JsonWriter writer;
        entry["fields"] = writer.write(*c);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (auto& ch : object.children()) children.push_back(writeObject(*ch));
    out["children"] = std::move(children);
    return out;
}

} // namespace eng
