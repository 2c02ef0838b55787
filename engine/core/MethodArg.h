#pragma once
// The single argument a method called by name may take: nothing, an int, a
// float, a bool, a string or an object.
#include "engine/core/GameObject.h"

#include <string>
#include <variant>

namespace eng {

struct MethodArg {
    using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;
    Value value;

    MethodArg() = default;
    MethodArg(int v) : value(v) {}
    MethodArg(float v) : value(v) {}
    MethodArg(bool v) : value(v) {}
    MethodArg(std::string v) : value(std::move(v)) {}
    MethodArg(const char* v) : value(std::string(v)) {}
    MethodArg(GameObject* v) : value(Ref<GameObject>(v)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    // Conversions used when a binding's argument type differs from the method's
    // (content may write 1 for a float parameter).
    int asInt() const;
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;
    GameObject* asObject() const;
};

} // namespace eng
