#pragma once
// Runs the method bindings of a widget event (a click, a hold, a new slider
// value). Events that carry a value (the hold state, the slider's value, the
// edited text) pass it to the bound method, converted to its parameter type;
// events without one pass the binding's own argument for that type. A bound
// method that no component of the target has is reported with the widget's
// path and the event; a target that is gone is skipped.
#include "engine/core/MethodBinding.h"

#include <vector>

namespace eng {

class Widget;

class UIBinding {
public:
    static void invoke(const std::vector<MethodBinding>& bindings, const Widget& widget, const char* event,
                       const MethodArg* value = nullptr);
    // Number of components called.
    static int invoke(const MethodBinding& binding, const Widget& widget, const char* event,
                      const MethodArg* value = nullptr);
};

} // namespace eng
