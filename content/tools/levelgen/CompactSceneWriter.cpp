/*
 * Turns live engine objects into sparse scene and prefab JSON. writeScene and writePrefab first
 * index the objects of the file by path, then writeObject walks the tree, serialises each live
 * component in full, rewrites its references and keeps what differs from a fresh component of that
 * type. A marked instance goes through writeInstance and diffTree instead, which compare it with
 * its canonical tree and collect overrides. The path index and prefab root belong to the file
 * being written, while default fields, canonical indexes and errors are kept between calls.
 * Instances must be marked before the file that holds them is written.
 */
#include "CompactSceneWriter.h"

#include "engine/content/JsonConvert.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ReferencePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"

#include <cmath>
#include <cstdio>

using Json = nlohmann::json;

namespace {

// Transform values come out of world-to-local conversions: round away the
// last-bit noise so the file reads as authored.
float tidy(float v)
{
    // Keeps four decimals: 1.99998 scales to 19999.8, rounds to 20000 and comes back as 2.
    float r = std::round(v * 10000.0f) / 10000.0f;
    // Negative zero compares equal to zero, so this replaces it with plain 0 and keeps a stray
    // minus sign out of the file.
    return r == 0.0f ? 0.0f : r;
}

Json vec3(const eng::Vec3& v) { return eng::toJson(eng::Vec3(tidy(v.x), tidy(v.y), tidy(v.z))); }

// Euler degrees when they reproduce the rotation, else the quaternion.
Json rotation(const eng::Quat& q)
{
    eng::Vec3 e = eng::ToEuler(q);
    for (int i = 0; i < 3; ++i) {
        // Rounding comes before folding, so 359.9999 becomes 360 and then 0, while 270 folds to
        // -90.
        float r = std::round(e[i] * 1000.0f) / 1000.0f;
        if (r >= 360.0f) r -= 360.0f;
        if (r > 180.0f) r -= 360.0f;
        e[i] = r == 0.0f ? 0.0f : r;
    }
    // The rounded angles are converted back and checked against the source. The absolute value
    // matters because q and -q are the same rotation, yet their dot product is -1.
    if (std::abs(glm::dot(eng::Euler(e), q)) > 0.999999f) return vec3(e);
    return eng::toJson(q);
}

// A w of -1 is also the identity rotation, hence the absolute value.
bool isIdentity(const eng::Quat& q) { return std::abs(q.w) > 0.9999999f; }

bool near(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(a - b) < 1e-5f; }

int depthOf(const eng::GameObject* o)
{
    // The object itself counts, so a root has depth 1 and null has depth 0.
    int d = 0;
    for (; o; o = o->parentObject()) ++d;
    return d;
}

bool within(const eng::GameObject* o, const eng::GameObject* root)
{
    // The walk starts at the object itself, so an object is within itself.
    for (; o; o = o->parentObject())
        if (o == root) return true;
    return false;
}

// The path from `holder` to `target`, both in one tree.
std::string relativePath(const eng::GameObject& holder, const eng::GameObject& target)
{
    if (&holder == &target) return ".";
    const eng::GameObject* a = &holder;
    const eng::GameObject* b = &target;
    std::vector<std::string> down;
    int da = depthOf(a), db = depthOf(b);
    // Lift the deeper side until both stand at the same depth. Names passed on the target's side
    // are collected bottom up and reversed when the path is put together.
    while (db > da) {
        down.push_back(b->name());
        b = b->parentObject();
        --db;
    }
    int ups = 0;
    while (da > db) {
        a = a->parentObject();
        --da;
        ++ups;
    }
    // Now both climb in step until they meet at the common ancestor. For holder Root/A/B and
    // target Root/C, the loop above gives one step up, this one adds a second and collects C, and
    // the result is "../../C".
    while (a != b) {
        a = a->parentObject();
        down.push_back(b->name());
        b = b->parentObject();
        ++ups;
    }
    std::string out;
    for (int i = 0; i < ups; ++i) out += out.empty() ? ".." : "/..";
    // With no steps up, the target lies below the holder and the path starts at the holder: a
    // direct child Lamp gives "./Lamp".
    if (out.empty()) out = ".";
    for (auto it = down.rbegin(); it != down.rend(); ++it) out += "/" + *it;
    return out;
}

// Whether the relative path from `holder` down to `target` (one of its line)
// passes only through names that are first among their siblings.
bool uniqueRelative(const eng::GameObject& holder, const eng::GameObject& target)
{
    for (const eng::GameObject* o = &target; o && o != &holder; o = o->parentObject()) {
        const eng::GameObject* parent = o->parentObject();
        // If the holder is at or below this object, the path only climbs here and passes through
        // no names, so nothing can be ambiguous.
        if (!parent || within(&holder, o)) break;
        for (auto& sibling : parent->children()) {
            // Only siblings before this one matter, as a later one with the same name is not the
            // first match.
            if (sibling.get() == o) break;
            if (sibling->name() == o->name()) return false;
        }
    }
    return true;
}

// Keys of `value` that differ from `base`; records (objects) compare field by field.
Json sparseDiff(const Json& value, const Json& base)
{
    // For value {a:1, b:{x:2, y:3}} and base {a:1, b:{x:2, y:0}} the result is {b:{y:3}}. Arrays
    // are compared and copied whole, and keys found only in the base leave no trace.
    Json out = Json::object();
    for (auto& [key, v] : value.items()) {
        auto it = base.find(key);
        if (it == base.end()) {
            out[key] = v;
        } else if (v.is_object() && it->is_object()) {
            Json sub = sparseDiff(v, *it);
            if (!sub.empty()) out[key] = std::move(sub);
        } else if (v != *it) {
            out[key] = v;
        }
    }
    return out;
}

// Colour fields whose components are whole 8-bit steps read better as "#RRGGBB".
void hexColours(Json& value)
{
    if (value.is_array()) {
        for (auto& v : value) hexColours(v);
        return;
    }
    if (!value.is_object()) return;
    for (auto& [key, v] : value.items()) {
        // Leaving out the first letter matches both "color" and "Color" inside a longer key.
        const bool colour = key.find("olor") != std::string::npos || key == "emission";
        if (!(colour && v.is_array() && v.size() == 4)) {
            hexColours(v);
            continue;
        }
        int bytes[4];
        bool exact = true;
        for (int i = 0; i < 4 && exact; ++i) {
            // A component that is not a number becomes -1 and fails the range test below, which
            // leaves the array as it is.
            const double x = v[size_t(i)].is_number() ? v[size_t(i)].get<double>() * 255.0 : -1.0;
            bytes[i] = int(std::lround(x));
            // The small tolerance absorbs float error. 0.2 gives 51 and passes, 0.5 gives 127.5
            // and fails, and 1.6 gives 408, a whole number but out of range, so
            // brighter-than-white colours stay arrays.
            exact = x >= -1e-3 && x <= 255.001 && std::abs(x - bytes[i]) < 2e-3;
        }
        if (!exact) continue;
        char buf[16];
        // Full alpha is left out, so opaque colours get six digits and others eight.
        if (bytes[3] == 255) std::snprintf(buf, sizeof buf, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
        else std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3]);
        v = buf;
    }
}

} // namespace

CompactSceneWriter::CompactSceneWriter(const eng::TypeRegistry& types) : types_(types) {}

void CompactSceneWriter::markInstance(const eng::GameObject& instance, const std::string& prefabPath,
                                      const eng::GameObject& canonical)
{
    // Only addresses are stored, so both trees must outlive the writing. Marking the same object
    // again replaces its entry.
    instances_[&instance] = {prefabPath, &canonical};
}

void CompactSceneWriter::indexPaths(const eng::GameObject& object, PathIndex& index)
{
    // Siblings with one name share a path, so each entry is a list. More than one object in it
    // marks the path as ambiguous for rewriteReferences.
    index[eng::ReferencePath::pathOf(object)].push_back(&object);
    for (auto& c : object.children()) indexPaths(*c, index);
}

const CompactSceneWriter::PathIndex& CompactSceneWriter::canonicalIndex(const eng::GameObject& canonical)
{
    auto it = canonicalIndex_.find(&canonical);
    if (it != canonicalIndex_.end()) return it->second;
    // Map nodes do not move, so the returned reference stays valid when other canonicals are
    // added. The index is built once, so the canonical tree must not be renamed or rearranged
    // afterwards.
    PathIndex& index = canonicalIndex_[&canonical];
    indexPaths(canonical, index);
    return index;
}

Json CompactSceneWriter::writeScene(const eng::Scene& scene)
{
    sceneIndex_.clear();
    prefabRoot_ = nullptr;
    // The whole scene is indexed before anything is written, because a reference may point to an
    // object that comes later.
    for (auto& r : scene.roots()) indexPaths(*r, sceneIndex_);
    Json objects = Json::array();
    for (auto& r : scene.roots()) objects.push_back(writeObject(*r, nullptr));
    return {{"scene", scene.name()}, {"objects", std::move(objects)}};
}

Json CompactSceneWriter::writePrefab(const eng::GameObject& root)
{
    sceneIndex_.clear();
    indexPaths(root, sceneIndex_);
    // While this is set, writeObject treats references that leave the tree as errors.
    prefabRoot_ = &root;
    Json out = {{"prefab", writeObject(root, &root)}};
    prefabRoot_ = nullptr;
    return out;
}

const Json& CompactSceneWriter::defaultFields(const std::string& typeName)
{
    auto it = defaults_.find(typeName);
    if (it != defaults_.end()) return it->second;
    Json fields = Json::object();
    // A type the registry cannot create gets an empty object as its defaults, so all its fields
    // are written.
    if (auto fresh = types_.create(typeName)) {
        eng::JsonWriter writer;
        fields = writer.write(*fresh);
    }
    return defaults_[typeName] = std::move(fields);
}

void CompactSceneWriter::rewriteReferences(Json& value, const eng::GameObject& holder, const eng::GameObject* scope,
                                           const PathIndex& index, bool prefabFile)
{
    if (value.is_object() || value.is_array()) {
        for (auto& v : value) rewriteReferences(v, holder, scope, index, prefabFile);
        return;
    }
    if (!value.is_string()) return;
    // Any string equal to an indexed path is taken for a reference, whichever field holds it.
    auto it = index.find(value.get<std::string>());
    if (it == index.end()) {
        const std::string text = value.get<std::string>();
        if (prefabFile && !text.empty() && text.front() == '/')
            errors_.push_back(eng::ReferencePath::pathOf(holder) + ": a prefab refers outside itself: " + text);
        return;
    }
    const eng::GameObject* target = it->second.front();
    if (it->second.size() > 1) {
        // Siblings share a name: the path alone cannot tell them apart. A
        // reference into the holder's own line (itself, an ancestor or a
        // descendant) can still be written relative to the holder.
        const eng::GameObject* near = nullptr;
        int matches = 0;
        for (const eng::GameObject* o : it->second)
            if (within(o, &holder) || within(&holder, o)) {
                near = o;
                ++matches;
            }
        // The count is tested first, so near is set by the time it is dereferenced. If two
        // siblings are named Guard and the second one's child Gun refers to its parent, only that
        // Guard is on Gun's line and the result is "..". This also applies without a scope, so a
        // scene file can hold relative references.
        if (matches != 1 || !uniqueRelative(holder, *near)) {
            errors_.push_back(eng::ReferencePath::pathOf(holder) + ": a reference to '" + it->first +
                              "' is ambiguous: siblings share a name on the way");
            return;
        }
        value = relativePath(holder, *near);
        return;
    }
    // Without a scope, a path that fits one object stays absolute.
    if (scope && within(target, scope)) value = relativePath(holder, *target);
    else if (prefabFile) errors_.push_back(eng::ReferencePath::pathOf(holder) + ": a prefab refers outside itself: " + it->first);
}

Json CompactSceneWriter::fullFields(const eng::Component& component, const eng::GameObject* scope,
                                    const PathIndex& index, bool prefabFile)
{
    eng::JsonWriter writer;
    Json fields = writer.write(const_cast<eng::Component&>(component));
    rewriteReferences(fields, component.gameObject(), scope, index, prefabFile);
    return fields;
}

void CompactSceneWriter::writeProperties(const eng::GameObject& o, const eng::GameObject* base, bool withName,
                                         Json& out) const
{
    const eng::Transform& t = o.transform();
    const std::string baseName = base ? base->name() : "GameObject";
    const std::string baseTag = base ? base->tag() : "Untagged";
    const int baseLayer = base ? base->layer() : 0;
    const bool baseActive = base ? base->activeSelf() : true;
    const eng::Vec3 basePos = base ? base->transform().localPosition() : eng::Vec3(0);
    const eng::Vec3 baseScale = base ? base->transform().localScale() : eng::Vec3(1);
    // Comparison uses the unrounded values and is always against the base: an instance on layer 0
    // whose prefab is on layer 3 still writes its layer.
    if (withName && o.name() != baseName) out["name"] = o.name();
    if (o.tag() != baseTag) out["tag"] = o.tag();
    if (o.layer() != baseLayer) out["layer"] = o.layer();
    if (o.activeSelf() != baseActive) out["active"] = o.activeSelf();
    if (!near(t.localPosition(), basePos)) out["position"] = vec3(t.localPosition());
    const bool sameRotation = base ? std::abs(glm::dot(t.localRotation(), base->transform().localRotation())) > 0.9999999f
                                   : isIdentity(t.localRotation());
    if (!sameRotation) out["rotation"] = rotation(t.localRotation());
    if (!near(t.localScale(), baseScale)) out["scale"] = vec3(t.localScale());
}

Json CompactSceneWriter::writeObject(const eng::GameObject& object, const eng::GameObject* scope)
{
    // The prefab's own root is exempt, or a root that is also marked as an instance would be
    // written as a reference instead of its contents.
    if (&object != scope)
        if (auto it = instances_.find(&object); it != instances_.end()) return writeInstance(object, it->second);

    Json out = Json::object();
    writeProperties(object, nullptr, true, out);
    Json components = Json::array();
    for (auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        Json entry = {{"type", c->typeName()}};
        if (c->isBehaviour() && !static_cast<const eng::Behaviour&>(*c).enabled()) entry["enabled"] = false;
        // Colours are converted only after the diff, since the defaults still hold arrays and a
        // hex string would never equal them.
        Json fields = sparseDiff(fullFields(*c, scope, sceneIndex_, prefabRoot_ != nullptr), defaultFields(c->typeName()));
        hexColours(fields);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        // A component with no changed fields is still listed, because its type alone tells that it
        // exists.
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    Json children = Json::array();
    for (auto& ch : object.children()) children.push_back(writeObject(*ch, scope));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

Json CompactSceneWriter::writeInstance(const eng::GameObject& object, const Instance& instance)
{
    Json out = {{"prefab", instance.prefab}};
    // The root's own properties go beside "prefab", not into the overrides, which is why diffTree
    // skips them when the path is empty.
    writeProperties(object, instance.canonical, true, out);
    Json overrides = Json::object();
    diffTree(*instance.canonical, object, instance, object, "", overrides);
    hexColours(overrides);
    if (!overrides.empty()) out["overrides"] = std::move(overrides);
    return out;
}

void CompactSceneWriter::diffTree(const eng::GameObject& canonical, const eng::GameObject& instance,
                                  const Instance& roots, const eng::GameObject& instanceRoot, const std::string& path,
                                  Json& overrides)
{
    const std::string where = eng::ReferencePath::pathOf(instance);
    Json here = Json::object();
    if (!path.empty()) {
        writeProperties(instance, &canonical, false, here);
        if (instance.name() != canonical.name())
            errors_.push_back(where + ": renamed inside a prefab instance (overrides cannot rename)");
    }

    auto live = [](const eng::GameObject& o) {
        std::vector<const eng::Component*> list;
        for (auto& c : o.components())
            if (!c->isDestroyed()) list.push_back(c.get());
        return list;
    };
    auto cc = live(canonical);
    auto ic = live(instance);
    // Components are paired by position, so unequal counts would compare unrelated ones. The
    // children are still compared.
    if (cc.size() != ic.size()) {
        errors_.push_back(where + ": components added or removed on a prefab instance");
    } else {
        Json components = Json::object();
        for (size_t i = 0; i < cc.size(); ++i) {
            const std::string type = ic[i]->typeName();
            if (type != cc[i]->typeName()) {
                errors_.push_back(where + ": component " + std::to_string(i) + " changed type on a prefab instance");
                continue;
            }
            bool firstOfType = true;
            // Overrides are keyed by type name, which can address only the first component of each
            // type.
            for (size_t j = 0; j < i; ++j) firstOfType = firstOfType && std::string(ic[j]->typeName()) != type;
            // References inside each build are relative, so they compare equal.
            Json a = fullFields(*cc[i], roots.canonical, canonicalIndex(*roots.canonical), false);
            // Each side uses its own root as scope, so a link inside the tree gives the same text
            // on both. A link out of the instance stays absolute and shows up as a difference.
            Json b = fullFields(*ic[i], &instanceRoot, sceneIndex_, false);
            Json diff = sparseDiff(b, a);
            const bool enabledDiffers = ic[i]->isBehaviour() &&
                static_cast<const eng::Behaviour*>(ic[i])->enabled() != static_cast<const eng::Behaviour*>(cc[i])->enabled();
            if (enabledDiffers)
                errors_.push_back(where + ": " + type + " enabled state changed on a prefab instance");
            if (diff.empty()) continue;
            if (!firstOfType) {
                errors_.push_back(where + ": fields of a second " + type + " changed on a prefab instance");
                continue;
            }
            components[type] = std::move(diff);
        }
        if (!components.empty()) here["components"] = std::move(components);
    }
    if (!here.empty()) {
        // At the root, the components go to the top level of the overrides. Deeper objects are
        // filed under "children" by their path from the instance root.
        if (path.empty()) overrides.update(here);
        else overrides["children"][path] = std::move(here);
    }

    // Children are paired by position too, so unequal counts end the descent here. Differences
    // already recorded for this object are kept.
    if (canonical.children().size() != instance.children().size()) {
        errors_.push_back(where + ": children added or removed on a prefab instance");
        return;
    }
    for (size_t i = 0; i < canonical.children().size(); ++i) {
        const eng::GameObject& c = *canonical.children()[i];
        const eng::GameObject& k = *instance.children()[i];
        const std::string childPath = path.empty() ? c.name() : path + "/" + c.name();
        // A separate object per child lets the whole subtree be dropped when its path would lead
        // to an earlier sibling.
        Json sub = Json::object();
        diffTree(c, k, roots, instanceRoot, childPath, sub);
        if (sub.empty()) continue;
        bool unique = true;
        for (size_t j = 0; j < i; ++j) unique = unique && canonical.children()[j]->name() != c.name();
        if (!unique) {
            errors_.push_back(eng::ReferencePath::pathOf(k) + ": changed, but an earlier sibling has its name");
            continue;
        }
        // Keys are already full paths, so merging keeps one flat map: a change to Wheel under Body
        // ends up as "Body/Wheel", with no entry for an unchanged Body.
        for (auto& [key, value] : sub["children"].items()) overrides["children"][key] = value;
    }
}
