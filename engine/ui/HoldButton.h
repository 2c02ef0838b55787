#pragma once
// A control held down (fire, zoom): onPress bindings get true when a pointer
// goes down on it, onRelease bindings get false when that pointer lets go or
// slides off it. Further fingers on a held control are ignored.
#include "engine/core/MethodBinding.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace eng {

class HoldButton : public Selectable {
    TM_COMPONENT(HoldButton, eng::Selectable)
public:
    std::vector<MethodBinding> onPress;
    std::vector<MethodBinding> onRelease;

    void reflect(Reflector& r) override;
    bool isHeld() const { return holder_ != kNobody; }

    void pointerDown(const UIEvent& e) override;
    void pointerUp(const UIEvent& e) override;
    void pointerEnter(const UIEvent& e) override {}
    void pointerExit(const UIEvent& e) override;
    void onDisable() override;

private:
    static constexpr int kNobody = -1000;
    void letGo(const UIEvent& e);
    int holder_ = kNobody;
};

} // namespace eng
