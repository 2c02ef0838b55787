#pragma once
// A widget the player presses: interactable or not, and tinted by state
// (normal, pressed, disabled) through its target graphic (by default the
// graphic on its own object). A non-interactable widget still takes the
// pointer, so nothing underneath reacts, but it does nothing.
//
// Keys and the pad reach it too (UINavigator): arrows, Tab and the d-pad move
// the selection between navigable widgets, Enter or the pad's A submits the
// selected one. firstFocus marks the widget a screen or dialog selects first.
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
    bool navigable = true;    // off: keys and the pad pass it by (the mission's touch controls)
    bool firstFocus = false;  // selected first when its screen or dialog comes up

    void reflect(Reflector& r) override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool isPressed() const { return pressed_; }

    // Enter or the pad's A on the selected widget.
    virtual void submit() {}
    // Left (-1) or right (+1) on the selected widget; true if it used the step
    // (a slider's value) rather than leaving it to move the selection.
    virtual bool step(int direction) { return false; }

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
