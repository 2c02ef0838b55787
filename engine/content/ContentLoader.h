#pragma once
// Builds the objects of one scene or prefab file into a scene, in steps:
// plan (read the file and its prefabs), create objects a slice at a time,
// then link references. Every problem is collected with its file, JSON path
// and line; whatever can be built is built.
#include "engine/content/ContentError.h"
#include "engine/content/ObjectFactory.h"
#include "engine/content/ObjectPlanner.h"
#include "engine/content/ReferenceLinker.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class ContentLibrary;
class GameObject;
class Scene;
class TypeRegistry;

class ContentLoader {
public:
    enum class Kind { None, Scene, Prefab };
    // Objects, components and field values one load may make (see ObjectFactory).
    static constexpr size_t kMaxValues = 2000000;
    // What a parsed file holds: {"scene": ...}, {"prefab": ...} or neither.
    static Kind kindOf(const nlohmann::json& root);

    ContentLoader(const TypeRegistry& types, ContentLibrary& library, ContentErrors& errors);

    // Checks the top level of the file and plans its objects. False when
    // there is nothing to build (the file could not be read, or is neither
    // a scene nor a prefab file).
    bool plan(std::shared_ptr<const ContentDocument> doc);
    Kind kind() const { return kind_; }
    size_t plannedCount() const { return planner_.objects().size(); }
    size_t createdCount() const { return created_.size(); }

    // Creates up to `count` more planned objects; true once all exist.
    bool create(Scene& scene, size_t count);
    // Resolves references (absolute paths through `roots`; none given leaves
    // them unchecked) and gives every error its line.
    void finish(const ReferencePath::RootLookup& roots);

    // The first object created at the root (a prefab's root object).
    GameObject* firstRoot() const;

private:
    ContentErrors& errors_;
    std::shared_ptr<const ContentDocument> doc_;
    ObjectPlanner planner_;
    ReferenceLinker linker_;
    ObjectFactory factory_;
    Kind kind_ = Kind::None;
    bool stopped_ = false;   // over the budget: the rest is not built
    std::vector<GameObject*> created_;   // by plan index; the scene owns them
};

} // namespace eng
