#pragma once
// Connects references once every object of a load exists: each reference
// field a JsonReader saw is resolved by path, and each method binding is
// checked against the methods its target object actually has.
#include "engine/content/ContentError.h"
#include "engine/content/ReferencePath.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
class JsonReader;
class TypeRegistry;

class ReferenceLinker {
public:
    explicit ReferenceLinker(const TypeRegistry& types) : types_(types) {}

    // Takes what one read of the component's fields asked for. A later read of
    // the same component (a prefab override) replaces what it sets again.
    void add(Component& component, const JsonReader& reader, const std::string& file);

    // Resolves and checks everything added so far. Without a root lookup,
    // absolute paths are left unset and unchecked (a prefab on its own).
    void link(const ReferencePath::RootLookup& roots, ContentErrors& errors);

private:
    friend class LinkWalker;
    struct Request {
        std::string target;   // empty: none
        std::string file;
        std::string jsonPath;
    };
    struct Entry {
        Component* component;
        std::map<std::string, Request> refs;       // by field path
        std::map<std::string, Request> bindings;   // by field path; target unused
    };

    static void eraseUnder(std::map<std::string, Request>& m, const std::string& prefix);

    const TypeRegistry& types_;
    std::vector<Entry> entries_;
    std::unordered_map<Component*, size_t> index_;
};

} // namespace eng
