#pragma once
// A call of a registered method by name on another object, as content writes
// it for buttons, hold controls, animation events and similar hooks:
//
//   {"target": "/Canvas/Menu", "method": "OpenLevel", "intArg": 2}
//
// The argument passed is the one that matches the method's parameter type, so
// a binding stores one slot per type, and content sets the one it needs.
#include "engine/core/GameObject.h"
#include "engine/core/MethodArg.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace eng {

class Reflector;

struct MethodBinding {
    Ref<GameObject> target;
    std::string method;
    int intArg = 0;
    float floatArg = 0.0f;
    bool boolArg = false;
    std::string stringArg;
    Ref<GameObject> objectArg;

    bool isSet() const { return !method.empty(); }
    MethodArg argumentFor(ArgType type) const;
    // Calls the method on every component of the target that has it and
    // returns how many did. A missing target is skipped quietly; a target
    // without the method is a content error and is logged.
    int invoke() const;

    void reflect(Reflector& r);
};

// A reflector that also implements this hears about every binding it visits,
// after the binding's own fields (content validation checks the method).
class MethodBindingObserver {
public:
    virtual void bindingVisited(MethodBinding& binding) = 0;

protected:
    ~MethodBindingObserver() = default;
};

} // namespace eng
