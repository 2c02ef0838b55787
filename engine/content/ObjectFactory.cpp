/*
 * Builds a scene object from its planned layers, taken in order so that a later value replaces an
 * earlier one. create makes the object, sets its properties from each layer, then adds components
 * from a Body layer or writes into existing ones from an Override layer. Bad input is reported to
 * the shared error list and skipped, so one load can report several problems. Component fields go
 * through a JsonReader, which is then handed to the linker with the component.
 */
#include "engine/content/ObjectFactory.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonConvert.h"
#include "engine/content/JsonPath.h"
#include "engine/content/JsonReader.h"
#include "engine/content/NameList.h"
#include "engine/content/ReferenceLinker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace eng {

using Json = nlohmann::json;

ObjectFactory::ObjectFactory(const TypeRegistry& types, ReferenceLinker& linker, ContentErrors& errors)
    : types_(types), linker_(linker), errors_(errors)
{
}

// The file comes from the layer, not the object, so an error in an override names the document in
// which that override was written.
void ObjectFactory::error(const ObjectLayer& layer, const std::string& path, std::string reason)
{
    errors_.add(layer.doc->file, path, std::move(reason));
}

GameObject& ObjectFactory::create(Scene& scene, const PlannedObject& planned, Transform* parent)
{
    // The scene being built is not live yet, so nothing wakes before every
    // layer has been applied.
    GameObject& go = scene.createObject("GameObject", parent);
    ++valuesMade_;
    // The Body layer has to come before the Override layers, since overrideComponents looks among
    // the components already on the object. An Instance layer contributes properties and nothing
    // else.
    for (const ObjectLayer& layer : planned.layers) {
        applyProperties(go, layer);
        if (layer.kind == ObjectLayer::Kind::Body) addComponents(go, layer);
        else if (layer.kind == ObjectLayer::Kind::Override) overrideComponents(go, layer);
    }
    return go;
}

void ObjectFactory::applyProperties(GameObject& go, const ObjectLayer& layer)
{
    const Json& node = *layer.node;
    // Returns true when the key is present and converts. A missing key is no error: the setter is
    // not called, so the value from an earlier layer or the default remains.
    auto read = [&](const char* key, auto& value) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        std::string why = fromJson(*it, value);
        if (!why.empty()) {
            error(layer, jsonPathJoin(layer.path, key), why);
            return false;
        }
        return true;
    };
    std::string text;
    if (read("name", text)) go.setName(text);
    // An empty tag resets the object to "Untagged", which lets an override remove a tag set by the
    // prefab.
    if (read("tag", text)) go.setTag(text.empty() ? "Untagged" : text);
    int layerIndex = 0;
    if (read("layer", layerIndex)) {
        // Out of range is reported and the layer set before is kept; 0 and 31 are both accepted.
        if (layerIndex < 0 || layerIndex > 31)
            error(layer, jsonPathJoin(layer.path, "layer"), "layer " + std::to_string(layerIndex) + " is not in 0..31");
        else
            go.setLayer(layerIndex);
    }
    bool active = true;
    if (read("active", active)) go.setActive(active);
    Vec3 v;
    if (read("position", v)) go.transform().setLocalPosition(v);
    Quat q;
    if (read("rotation", q)) go.transform().setLocalRotation(q);
    if (read("scale", v)) go.transform().setLocalScale(v);
}

void ObjectFactory::addComponents(GameObject& go, const ObjectLayer& layer)
{
    auto list = layer.node->find("components");
    if (list == layer.node->end()) return;
    std::string path = jsonPathJoin(layer.path, "components");
    if (!list->is_array()) {
        error(layer, path, "expected an array of components, got " + describeJson(*list));
        return;
    }
    // A bad entry is reported with its index in the path and does not stop the ones after it.
    for (size_t i = 0; i < list->size(); ++i) addComponent(go, layer, (*list)[i], jsonPathJoin(path, i));
}

void ObjectFactory::addComponent(GameObject& go, const ObjectLayer& layer, const Json& entry, const std::string& path)
{
    static const std::vector<std::string> keys = {"type", "enabled", "fields"};
    if (!entry.is_object()) {
        error(layer, path, "expected a component {\"type\": ..., \"fields\": {...}}, got " + describeJson(entry));
        return;
    }
    // An unknown key is an error in the list, but the component is still created from the keys
    // that are known.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            error(layer, jsonPathJoin(path, it.key()),
                  "unknown key '" + it.key() + "' in a component" + suggestion(it.key(), keys) + "; known: " +
                      joinNames(keys));
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        // With no "type" the path names the component entry; with a "type" that is not a string it
        // names that value.
        error(layer, type == entry.end() ? path : jsonPathJoin(path, "type"),
              type == entry.end() ? "component has no \"type\"" : "expected a type name, got " + describeJson(*type));
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const ComponentType* t = types_.find(typeName);
    if (!t) {
        error(layer, jsonPathJoin(path, "type"),
              "unknown component type '" + typeName + "'" + suggestion(typeName, types_.typeNames()));
        return;
    }
    // A registered type may have no create function; it can still be named as a base in overrides,
    // but not added.
    if (!t->create) {
        error(layer, jsonPathJoin(path, "type"), "component type '" + typeName + "' is abstract and cannot be added");
        return;
    }
    std::unique_ptr<Component> made = t->create();
    // Set before the component joins the object. For a component that is not a Behaviour, true is
    // accepted as having no effect, while false is an error because there is nothing to switch
    // off.
    if (auto en = entry.find("enabled"); en != entry.end()) {
        bool enabled = true;
        std::string why = fromJson(*en, enabled);
        if (!why.empty()) error(layer, jsonPathJoin(path, "enabled"), why);
        else if (made->isBehaviour()) static_cast<Behaviour&>(*made).setEnabled(enabled);
        else if (!enabled) error(layer, jsonPathJoin(path, "enabled"), typeName + " cannot be disabled");
    }
    // Ownership moves to the object here, so the code below uses the returned reference and not
    // the emptied pointer.
    Component& c = go.addComponent(std::move(made));
    ++valuesMade_;
    // Without "fields" the component keeps the values it was created with, and the linker is not
    // told about it.
    if (auto fields = entry.find("fields"); fields != entry.end()) {
        JsonReader reader(layer.doc->file, errors_);
        reader.read(c, *fields, jsonPathJoin(path, "fields"));
        linker_.add(c, reader, layer.doc->file);
        valuesMade_ += reader.valuesRead();
    }
}

void ObjectFactory::overrideComponents(GameObject& go, const ObjectLayer& layer)
{
    auto map = layer.node->find("components");
    if (map == layer.node->end()) return;
    std::string path = jsonPathJoin(layer.path, "components");
    if (!map->is_object()) {
        error(layer, path, "expected an object mapping component types to field values, got " + describeJson(*map));
        return;
    }
    for (auto it = map->begin(); it != map->end(); ++it) {
        const std::string& typeName = it.key();
        std::string where = jsonPathJoin(path, typeName);
        // The exact type first, then the first that derives from it.
        Component* target = nullptr;
        // With a derived component listed before one of exactly the named type, the exact one is
        // still chosen. If several have the same exact type, the first in the object's order takes
        // the values.
        for (auto& c : go.components())
            if (typeName == c->typeName()) {
                target = c.get();
                break;
            }
        if (!target)
            for (auto& c : go.components())
                if (types_.isA(c->typeName(), typeName)) {
                    target = c.get();
                    break;
                }
        if (!target) {
            // The names present serve twice: as candidates for the spelling hint and as the list
            // of what could have been overridden.
            std::vector<std::string> present;
            for (auto& c : go.components()) present.emplace_back(c->typeName());
            error(layer, where,
                  "'" + go.name() + "' has no " + typeName + " to override" + suggestion(typeName, present) +
                      (present.empty() ? "; it has no components" : "; it has " + joinNames(present)));
            continue;
        }
        JsonReader reader(layer.doc->file, errors_);
        reader.read(*target, it.value(), where);
        // The linker can receive the same component several times, once for its own fields and
        // once for each override that names it.
        linker_.add(*target, reader, layer.doc->file);
        valuesMade_ += reader.valuesRead();
    }
}

} // namespace eng
