/*
 * Flattens nested objects and prefab instances into one list by recursive descent. expand handles
 * any node: a plain object is appended to the plan and its children follow, while an instance goes
 * to expandInstance, which loads the prefab and calls expand on its body. Two things travel down
 * with the recursion: the layers meant for the next object, and the places that tell where it sits
 * inside each surrounding instance. The places let child overrides find their object by path, and
 * an override that found none is reported once its instance is done.
 */
#include "engine/content/ObjectPlanner.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonConvert.h"
#include "engine/content/JsonPath.h"
#include "engine/content/NameList.h"

#include <algorithm>

namespace eng {

using Json = nlohmann::json;

namespace {
// These lists differ by what a node may hold: an instance has no "components" or "children" of its
// own and changes them through "overrides".
const std::vector<std::string> kBodyKeys = {"name",  "tag",      "layer",      "active",  "position",
                                            "rotation", "scale", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"prefab",   "name",     "tag",   "layer",    "active",
                                                "position", "rotation", "scale", "overrides"};
const std::vector<std::string> kOverrideKeys = {"name",     "tag",   "layer",      "active",  "position",
                                                "rotation", "scale", "components", "children"};
// No "children" here: a deeper object is addressed by a longer path such as "Child/Sub", not by
// nesting.
const std::vector<std::string> kChildOverrideKeys = {"name",     "tag",   "layer",     "active",
                                                     "position", "rotation", "scale", "components"};
} // namespace

ObjectPlanner::ObjectPlanner(ContentLibrary& library, ContentErrors& errors) : library_(library), errors_(errors) {}

void ObjectPlanner::error(const ContentDocument& doc, const std::string& path, std::string reason)
{
    errors_.add(doc.file, path, std::move(reason));
}

// Reports each unknown key and goes on. The callers here ignore the result, so a misspelled key
// does not remove the object from the plan.
bool ObjectPlanner::checkKeys(const ContentDocument& doc, const Json& node, const std::string& path,
                              const std::vector<std::string>& allowed, const char* what)
{
    if (!node.is_object()) {
        error(doc, path, std::string("expected ") + what + " (an object), got " + describeJson(node));
        return false;
    }
    bool ok = true;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        error(doc, jsonPathJoin(path, it.key()),
              "unknown key '" + it.key() + "' in " + what + suggestion(it.key(), allowed) + "; known: " +
                  joinNames(allowed));
        ok = false;
    }
    return ok;
}

// Starts outside any instance, with no places and no outer layers. The planned layers keep
// pointers to doc and node, so the caller has to keep the document alive and unchanged as long as
// the plan is used; prefab documents are held by the planner.
void ObjectPlanner::addObject(const ContentDocument& doc, const Json& node, const std::string& path, int parent)
{
    expand(doc, node, path, parent, {}, {});
}

// Returns null when there is no usable path, but a document that failed to load is returned with
// ok false, so callers test both. With report false it is a silent lookup for originalName: no
// errors, and no entry in prefabs_.
std::shared_ptr<const ContentDocument> ObjectPlanner::prefabDocument(const ContentDocument& from, const Json& node,
                                                                     const std::string& path, bool report)
{
    auto p = node.find("prefab");
    if (p == node.end()) return nullptr;
    if (!p->is_string() || p->get_ref<const std::string&>().empty()) {
        if (report) error(from, jsonPathJoin(path, "prefab"), "expected the path of a prefab file, got " + describeJson(*p));
        return nullptr;
    }
    const std::string& file = p->get_ref<const std::string&>();
    if (!isContentRelativePath(file)) {
        if (report) error(from, jsonPathJoin(path, "prefab"), "prefab path '" + file + "' must be relative to content/ and stay inside it");
        return nullptr;
    }
    auto known = documents_.find(file);
    // A failed document is kept too, so further instances of a broken prefab do not load it again.
    if (known == documents_.end()) known = documents_.emplace(file, library_.load(file)).first;
    const auto& doc = known->second;
    if (!report) return doc;
    // Compared by pointer, so a prefab used by many instances is listed once, in order of first
    // use.
    if (std::find(prefabs_.begin(), prefabs_.end(), doc) == prefabs_.end()) prefabs_.push_back(doc);
    for (const ContentError& e : doc->readErrors) errors_.add(e);
    if (!doc->ok) error(from, jsonPathJoin(path, "prefab"), "cannot use prefab '" + file + "'");
    return doc;
}

const Json* ObjectPlanner::prefabBody(const ContentDocument& prefab, bool report)
{
    const Json& root = prefab.root;
    if (!root.is_object() || !root.contains("prefab")) {
        if (report) error(prefab, "", "not a prefab file: expected {\"prefab\": OBJECT}");
        return nullptr;
    }
    if (report) checkKeys(prefab, root, "", {"prefab"}, "a prefab file");
    const Json& body = root["prefab"];
    if (!body.is_object()) {
        if (report) error(prefab, "/prefab", "expected an object, got " + describeJson(body));
        return nullptr;
    }
    return &body;
}

// Finds the name an object has before the surrounding instances override it, since child paths are
// matched against that name. An instance without a "name" takes it from its prefab's body, and so
// on down. The depth limit also ends the search when a prefab contains itself.
std::string ObjectPlanner::originalName(const ContentDocument& doc, const Json& node, int depth)
{
    if (!node.is_object()) return "GameObject";
    auto n = node.find("name");
    if (n != node.end() && n->is_string()) return n->get<std::string>();
    if (depth < kMaxPrefabNesting && node.contains("prefab")) {
        if (auto pd = prefabDocument(doc, node, "", false); pd && pd->ok)
            if (const Json* body = prefabBody(*pd, false)) return originalName(*pd, *body, depth + 1);
    }
    return "GameObject";
}

void ObjectPlanner::expand(const ContentDocument& doc, const Json& node, const std::string& path, int parent,
                           const std::vector<Place>& places, std::vector<ObjectLayer> outer)
{
    // Once the limit is hit, the remaining calls return here, so the error is reported a single
    // time.
    if (tooMany_) return;
    if (objects_.size() >= kMaxObjects) {
        tooMany_ = true;
        error(doc, path, "more than " + std::to_string(kMaxObjects) + " objects once prefabs are expanded");
        return;
    }
    if (!node.is_object()) {
        error(doc, path, "expected an object, got " + describeJson(node));
        return;
    }
    // Overrides aimed at this object by the instances around it, innermost first.
    std::vector<ObjectLayer> aimed;
    // places runs from the outermost instance to the innermost, so walking it backwards gives the
    // order the layers need.
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        // An empty path means the root of the instance, whose overrides arrive through outer
        // instead.
        if (it->relPath.empty()) continue;
        auto found = it->scope->children.find(it->relPath);
        if (found == it->scope->children.end() || found->second.used) continue;
        // Marking it used does two jobs. An instance node and its prefab's body share the same
        // path, so the body would otherwise receive the override a second time; and of two
        // siblings with the same name, the first takes it.
        found->second.used = true;
        aimed.push_back({found->second.doc, found->second.node, found->second.path, ObjectLayer::Kind::Override});
    }
    aimed.insert(aimed.end(), std::make_move_iterator(outer.begin()), std::make_move_iterator(outer.end()));

    if (node.contains("prefab")) {
        expandInstance(doc, node, path, parent, places, std::move(aimed));
        return;
    }
    checkKeys(doc, node, path, kBodyKeys, "an object");
    // Taken before the push, so it is this object's index. Parents therefore come before their
    // children in the plan.
    int index = int(objects_.size());
    PlannedObject planned;
    planned.parent = parent;
    planned.layers.push_back({&doc, &node, path, ObjectLayer::Kind::Body});
    planned.layers.insert(planned.layers.end(), aimed.begin(), aimed.end());
    objects_.push_back(std::move(planned));

    auto children = node.find("children");
    if (children == node.end()) return;
    std::string childrenPath = jsonPathJoin(path, "children");
    if (!children->is_array()) {
        error(doc, childrenPath, "expected an array of objects, got " + describeJson(*children));
        return;
    }
    for (size_t i = 0; i < children->size(); ++i) {
        const Json& child = (*children)[i];
        std::vector<Place> childPlaces;
        if (!places.empty()) {
            std::string name = originalName(doc, child, 0);
            // Extends the path in every surrounding instance: below the root ("") a child "Sub" is
            // at "Sub", below "Child" it is at "Child/Sub".
            for (const Place& p : places)
                childPlaces.push_back({p.scope, p.relPath.empty() ? name : p.relPath + "/" + name});
        }
        // No outer layers are passed on: an instance's settings belong to its root object alone.
        expand(doc, child, jsonPathJoin(childrenPath, i), index, childPlaces, {});
    }
}

// Replaces the instance by the body of its prefab, under the same parent, so the instance adds no
// object of its own. Any failure before the body is expanded leaves the whole instance out of the
// plan.
void ObjectPlanner::expandInstance(const ContentDocument& doc, const Json& node, const std::string& path, int parent,
                                   const std::vector<Place>& places, std::vector<ObjectLayer> outer)
{
    checkKeys(doc, node, path, kInstanceKeys, "a prefab instance");
    auto prefab = prefabDocument(doc, node, path, true);
    if (!prefab || !prefab->ok) return;
    const Json* body = prefabBody(*prefab, true);
    if (!body) return;
    const std::string& file = prefab->file;
    std::string where = jsonPathJoin(path, "prefab");
    // With a and b being expanded, meeting a again gives the chain "a -> b -> a".
    if (std::find(expanding_.begin(), expanding_.end(), file) != expanding_.end()) {
        std::string chain;
        for (const std::string& f : expanding_) chain += f + " -> ";
        error(doc, where, "prefab '" + file + "' contains itself: " + chain + file);
        return;
    }
    // Sixteen prefabs inside one another are accepted; the seventeenth is refused.
    if (int(expanding_.size()) >= kMaxPrefabNesting) {
        error(doc, where, "prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " deep");
        return;
    }

    // Adding to the end of a deque does not move its elements, so this reference and the pointers
    // in Place survive the nested instances added further down.
    Scope& scope = scopes_.emplace_back();
    scope.prefabFile = file;
    std::vector<ObjectLayer> layers;
    // The order decides who wins: the instance's own settings, then its "overrides", then the
    // layers from instances further out. If all three set "name", the outermost remains.
    layers.push_back({&doc, &node, path, ObjectLayer::Kind::Instance});
    if (auto o = node.find("overrides"); o != node.end()) {
        std::string opath = jsonPathJoin(path, "overrides");
        checkKeys(doc, *o, opath, kOverrideKeys, "prefab overrides");
        if (o->is_object()) {
            layers.push_back({&doc, &*o, opath, ObjectLayer::Kind::Override});
            if (auto ch = o->find("children"); ch != o->end()) {
                std::string cpath = jsonPathJoin(opath, "children");
                if (!ch->is_object()) {
                    error(doc, cpath, "expected an object mapping child paths (\"Child/Sub\") to overrides, got " +
                                          describeJson(*ch));
                } else {
                    for (auto it = ch->begin(); it != ch->end(); ++it) {
                        std::string p = jsonPathJoin(cpath, it.key());
                        checkKeys(doc, it.value(), p, kChildOverrideKeys, "child overrides");
                        // The key is the path from the instance root, and entries that are not
                        // objects were already reported by checkKeys.
                        if (it.value().is_object()) scope.children[it.key()] = {&doc, &it.value(), p};
                    }
                }
            }
        }
    }
    layers.insert(layers.end(), std::make_move_iterator(outer.begin()), std::make_move_iterator(outer.end()));

    std::vector<Place> inner = places;
    inner.push_back({&scope, ""});
    // On the stack just for this descent, so two instances of the same prefab side by side are not
    // taken for a cycle.
    expanding_.push_back(file);
    expand(*prefab, *body, "/prefab", parent, inner, std::move(layers));
    expanding_.pop_back();

    // After an early stop some children were not visited, and their overrides would be wrongly
    // reported as unmatched.
    if (tooMany_) return;
    for (auto& [childPath, co] : scope.children)
        if (!co.used) error(doc, co.path, "no object '" + childPath + "' in prefab '" + file + "'");
}

} // namespace eng
