#pragma once
// The on-screen stick and look pad behind VirtualInput.
//
// Stick: a finger pressed in the widget's rectangle deflects the stick from
// the rectangle's centre; the deflection divided by `radius` (canvas units),
// capped at length 1, is written to the x and y axes ("Joystick Move X/Y" by
// default). On release it returns to the centre unless returnToCentre is off.
// Look pad: the finger's movement this frame, in canvas units times
// `sensitivity`, is written to the x and y axes ("Mouse X/Y" by default) and
// reads as zero on frames without movement.
// The handle rectangle, when given, follows the stick for drawing.
#include "engine/core/Reflector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {


enum class JoystickMode { Stick, LookPad };
TM_ENUM_NAMES(JoystickMode, "stick", "lookPad")

class VirtualJoystick : public Widget {
    TM_COMPONENT(VirtualJoystick, eng::Widget)
public:
    JoystickMode mode = JoystickMode::Stick;
    std::string xAxis;  // empty: the mode's default name
    std::string yAxis;
    float radius = 80.0f;
    float sensitivity = 0.1f;
    bool returnToCentre = true;
    Ref<RectTransform> handle;

    void reflect(Reflector& r) override;

    Vec2 value() const { return value_; }  // the stick's deflection
    bool isHeld() const { return holder_ != kNobody; }
    std::string xAxisName() const;
    std::string yAxisName() const;

    bool wantsPress() const override { return true; }
    bool wantsDrag() const override { return true; }
    void pointerDown(const UIEvent& e) override;
    void pointerUp(const UIEvent& e) override;
    void drag(const UIEvent& e) override;
    void onDisable() override;

private:
    static constexpr int kNobody = -1000;
    void setStick(Vec2 screen);
    void publish();

    int holder_ = kNobody;
    Vec2 value_{0, 0};
};

} // namespace eng
