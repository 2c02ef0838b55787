#pragma once
// A push button: a press and a release over it is a click, which calls the
// onClick bindings in order. A back button (backKey) is also clicked by the
// back key (Escape, the pad's B) while it is the topmost one in view: a
// screen's way back, a dialog's close or cancel.
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace eng {

class Button : public Selectable {
    TM_COMPONENT(Button, eng::Selectable)
public:
    std::vector<MethodBinding> onClick;
    bool backKey = false;

    void reflect(Reflector& r) override;
    void pointerClick(const UIEvent& e) override;
    // Clicks from code (a script, a key mapped to the same action); nothing
    // happens while the button is not interactable or not active.
    void click();
    void submit() override { click(); }

    static void registerMethods(MethodTable<Button>& m) { m.add("click", &Button::click); }
};

} // namespace eng
