/*
 * Parses reference text into segments plus an optional type name, and follows those segments
 * through the object tree. parse rejects malformed text, while resolve reports names that do not
 * exist and climbs that go too far. The type name is only stored here, and resolve returns the
 * object without looking at it. pathOf goes the other way and gives an object's absolute path for
 * messages.
 */
#include "engine/content/ReferencePath.h"

#include "engine/core/GameObject.h"

namespace eng {

// For "../Door:Hinge" the last slash is at 2 and the colon at 7, so the type name is "Hinge" and
// the segments are ".." and "Door". On failure, out may already be partly filled.
bool ReferencePath::parse(std::string_view text, ReferencePath& out, std::string& error)
{
    out = ReferencePath();
    std::string_view path = text;
    size_t lastSlash = path.rfind('/');
    size_t colon = path.rfind(':');
    // Only a colon after the last slash starts a type name. In "/A:B/C" it belongs to the object
    // name "A:B".
    if (colon != std::string_view::npos && (lastSlash == std::string_view::npos || colon > lastSlash)) {
        out.typeName_ = std::string(path.substr(colon + 1));
        path = path.substr(0, colon);
        if (out.typeName_.empty()) {
            error = "'" + std::string(text) + "' names no component type after ':'";
            return false;
        }
    }
    if (path.empty()) {
        error = "empty reference path";
        return false;
    }
    if (path.front() == '/') {
        out.absolute_ = true;
        path.remove_prefix(1);
        if (path.empty()) {
            error = "'/' names no object: write '/RootName'";
            return false;
        }
    } else if (path != "." && path != ".." && path.rfind("./", 0) != 0 && path.rfind("../", 0) != 0) {
        error = "'" + std::string(text) + "' must start with '/' (from the scene root), './' or '../' (from this object)";
        return false;
    }
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (part.empty()) {
            error = "'" + std::string(text) + "' has an empty part";
            return false;
        }
        // "." adds no segment, so the path "." alone has none and resolves to the starting object.
        if (part != ".") out.segments_.emplace_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) {
            error = "'" + std::string(text) + "' ends with '/'";
            return false;
        }
    }
    // As "." has been dropped by now, this catches "/./.." as well as "/..". A later climb such as
    // "/A/../.." is left to resolve.
    if (out.absolute_ && !out.segments_.empty() && out.segments_.front() == "..") {
        error = "'" + std::string(text) + "' goes above the scene root";
        return false;
    }
    return true;
}

static GameObject* childNamed(const GameObject& parent, std::string_view name)
{
    for (auto& c : parent.children())
        if (c->name() == name) return c.get();
    return nullptr;
}

GameObject* ReferencePath::resolve(GameObject& from, const RootLookup& roots, std::string& error) const
{
    // Root objects are siblings: ".." from one of them stands at the scene,
    // where the next name is looked up among the roots.
    GameObject* at = &from;
    // While atScene is false, at points to an object. Once it is true, at may be null and must not
    // be used until a root has been looked up. An absolute path starts at the scene and ignores
    // from.
    bool atScene = absolute_;
    for (const std::string& part : segments_) {
        if (part == "..") {
            if (atScene) {
                error = "'..' goes above the scene root";
                return nullptr;
            }
            at = at->parentObject();
            atScene = at == nullptr;
            continue;
        }
        if (atScene) {
            // Relative paths get here too when they climb out of a root object, so they need the
            // lookup as much as absolute ones.
            GameObject* root = roots ? roots(part) : nullptr;
            if (!root) {
                error = "no object '/" + part + "' at the scene root";
                return nullptr;
            }
            at = root;
            atScene = false;
            continue;
        }
        GameObject* next = childNamed(*at, part);
        if (!next) {
            error = "no object '" + part + "' under '" + pathOf(*at) + "'";
            return nullptr;
        }
        at = next;
    }
    // Reached by "/A/..", which climbs back out of A, and by "/.", which has no segments at all.
    if (atScene) {
        error = "the path ends at the scene root, not at an object";
        return nullptr;
    }
    return at;
}

std::string ReferencePath::pathOf(const GameObject& object)
{
    std::vector<const GameObject*> chain;
    // The chain runs from the object up to its root, so it is read backwards to put the root
    // first.
    for (const GameObject* o = &object; o; o = o->parentObject()) chain.push_back(o);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->name();
    }
    return out;
}

} // namespace eng
