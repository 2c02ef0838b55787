#pragma once
// A push button: a press and a release over it is a click, which calls the
// onClick bindings in order.
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace eng {

class Button : public Selectable {
    TM_COMPONENT(Button, eng::Selectable)
public:
    std::vector<MethodBinding> onClick;

    void reflect(Reflector& r) override;
    void pointerClick(const UIEvent& e) override;
    // Clicks from code (a script, a key mapped to the same action); nothing
    // happens while the button is not interactable or not active.
    void click();

    static void registerMethods(MethodTable<Button>& m) { m.add("click", &Button::click); }
};

} // namespace eng
