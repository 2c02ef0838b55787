#pragma once
// Creates one planned object in a scene: properties, components and field
// values from each of its layers in turn. References go to the linker.
#include "engine/content/ObjectPlanner.h"

namespace eng {

class ContentErrors;
class GameObject;
class ReferenceLinker;
class Scene;
class Transform;
class TypeRegistry;

class ObjectFactory {
public:
    ObjectFactory(const TypeRegistry& types, ReferenceLinker& linker, ContentErrors& errors);

    GameObject& create(Scene& scene, const PlannedObject& planned, Transform* parent);

    // Objects, components and field values made so far: prefabs can multiply
    // a small file into a great deal of work, so loads keep a budget.
    size_t valuesMade() const { return valuesMade_; }

private:
    void applyProperties(GameObject& go, const ObjectLayer& layer);
    void addComponents(GameObject& go, const ObjectLayer& layer);
    void addComponent(GameObject& go, const ObjectLayer& layer, const nlohmann::json& entry, const std::string& path);
    void overrideComponents(GameObject& go, const ObjectLayer& layer);
    void error(const ObjectLayer& layer, const std::string& path, std::string reason);

    const TypeRegistry& types_;
    ReferenceLinker& linker_;
    ContentErrors& errors_;
    size_t valuesMade_ = 0;
};

} // namespace eng
