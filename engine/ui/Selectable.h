#pragma once
// A widget the player presses: interactable or not, and tinted by state
// (normal, pressed, disabled) through its target graphic (by default the
// graphic on its own object). A non-interactable widget still takes the
// pointer, so nothing underneath reacts, but it does nothing.
#include "engine/core/Reflector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"

namespace eng {


class Selectable : public Widget {
    TM_COMPONENT(Selectable, eng::Widget)
public:
    Ref<Graphic> targetGraphic;
    Color normalColor = Colors::White;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void reflect(Reflector& r) override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }

    bool wantsPress() const override { return true; }
    void pointerDown(const UIEvent& e) override;
    void pointerUp(const UIEvent& e) override;
    void pointerEnter(const UIEvent& e) override;
    void pointerExit(const UIEvent& e) override;
    void onEnable() override;
    void onDisable() override;

protected:
    // Whether the widget reacts at all now.
    bool usable() const { return interactable_ && isActiveAndEnabled(); }
    void applyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace eng
