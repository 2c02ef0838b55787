#pragma once
// The authored fields of a type, by name and kind, read from its reflect():
// what `tessmoor validate --schema` prints and what tools can check against.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Reflector;
struct ComponentType;

struct FieldInfo {
    std::string name;              // "[]" for the element of an array
    std::string kind;              // bool, int, float, double, string, vec2, vec3, vec4, quat,
                                   // layermask, asset, ref(Type), enum(a|b), record, array
    std::vector<FieldInfo> fields; // a record's fields, or an array's element
};

class FieldSchema {
public:
    // From a fresh instance of the type; empty for types that cannot be created.
    static std::vector<FieldInfo> of(const ComponentType& type);
    // From any reflect function. Empty arrays are grown to one element for a
    // look at it and shrunk back.
    static std::vector<FieldInfo> of(const std::function<void(Reflector&)>& reflect);

    // One field a line, nested fields indented.
    static std::string describe(const std::vector<FieldInfo>& fields, int indent = 0);
};

} // namespace eng
