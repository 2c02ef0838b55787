/*
 * Takes one content file through plan, create and finish, which are called in that order. plan
 * passes the file's objects to planner_, create turns them into game objects through factory_, and
 * finish links references and gives the collected errors their lines. created_ follows the order
 * of the plan, so one index serves for both.
 */
#include "engine/content/ContentLoader.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonConvert.h"
#include "engine/content/JsonPath.h"
#include "engine/content/NameList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

using Json = nlohmann::json;

// "scene" is looked for first, so a file with both keys counts as a scene and plan then reports
// "prefab" as an unknown key.
ContentLoader::Kind ContentLoader::kindOf(const Json& root)
{
    if (!root.is_object()) return Kind::None;
    if (root.contains("scene")) return Kind::Scene;
    if (root.contains("prefab")) return Kind::Prefab;
    return Kind::None;
}

// factory_ is given linker_, so linker_ has to stay declared before it in the class.
ContentLoader::ContentLoader(const TypeRegistry& types, ContentLibrary& library, ContentErrors& errors)
    : errors_(errors), planner_(library, errors), linker_(types), factory_(types, linker_, errors)
{
}

bool ContentLoader::plan(std::shared_ptr<const ContentDocument> doc)
{
    // Kept before the checks so that finish can locate errors even when plan returns false.
    doc_ = std::move(doc);
    for (const ContentError& e : doc_->readErrors) errors_.add(e);
    if (!doc_->ok) return false;
    const Json& root = doc_->root;
    kind_ = kindOf(root);
    const std::string& file = doc_->file;
    if (kind_ == Kind::None) {
        errors_.add(file, "", "not a scene or prefab file: expected {\"scene\": NAME, \"objects\": [...]} or "
                              "{\"prefab\": OBJECT}");
        return false;
    }
    if (kind_ == Kind::Prefab) {
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "prefab") errors_.add(file, jsonPathJoin("", it.key()), "unknown key '" + it.key() +
                                                                                      "' in a prefab file; known: prefab");
        planner_.addObject(*doc_, root["prefab"], "/prefab");
        return true;
    }
    static const std::vector<std::string> keys = {"scene", "objects"};
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "scene" && it.key() != "objects")
            errors_.add(file, jsonPathJoin("", it.key()),
                        "unknown key '" + it.key() + "' in a scene file" + suggestion(it.key(), keys) +
                            "; known: scene, objects");
    if (!root["scene"].is_string())
        errors_.add(file, "/scene", "expected the scene's name, got " + describeJson(root["scene"]));
    auto objects = root.find("objects");
    if (objects == root.end()) return true;  // an empty scene
    if (!objects->is_array()) {
        errors_.add(file, "/objects", "expected an array of objects, got " + describeJson(*objects));
        return true;
    }
    for (size_t i = 0; i < objects->size(); ++i) planner_.addObject(*doc_, (*objects)[i], jsonPathJoin("/objects", i));
    return true;
}

bool ContentLoader::create(Scene& scene, size_t count)
{
    const auto& plan = planner_.objects();
    // With 600 planned, 512 created and a count of 256, end is min(600, 768) = 600, so the last
    // slice makes 88.
    size_t end = std::min(plan.size(), created_.size() + count);
    while (!stopped_ && created_.size() < end) {
        const PlannedObject& p = plan[created_.size()];
        // The parent is taken from created_ by its plan index, so a parent has to come before its
        // children in the plan.
        Transform* parent = p.parent >= 0 ? &created_[size_t(p.parent)]->transform() : nullptr;
        created_.push_back(&factory_.create(scene, p, parent));
        // Checked after the object is made, so the one that goes over the limit still stays in the
        // scene and in created_.
        if (factory_.valuesMade() > kMaxValues) {
            errors_.add(doc_->file, "", "more than " + std::to_string(kMaxValues) +
                                            " objects, components and values once prefabs are expanded; "
                                            "the rest is not built");
            stopped_ = true;
        }
    }
    return stopped_ || created_.size() == plan.size();
}

void ContentLoader::finish(const ReferencePath::RootLookup& roots)
{
    linker_.link(roots, errors_);
    // Comes after link so that the errors found while linking get lines too.
    if (doc_) errors_.locate(doc_->file, doc_->text);
    for (const auto& prefab : planner_.prefabs()) errors_.locate(prefab->file, prefab->text);
}

// Null when no root object was created, for example after plan returned false.
GameObject* ContentLoader::firstRoot() const
{
    const auto& plan = planner_.objects();
    for (size_t i = 0; i < created_.size(); ++i)
        if (plan[i].parent < 0) return created_[i];
    return nullptr;
}

} // namespace eng
