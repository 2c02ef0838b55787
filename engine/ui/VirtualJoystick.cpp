/*
 * Turns the one pointer holding the pad into input axes. In Stick mode its place around the centre
 * becomes value_; otherwise its movement is sent as axis deltas. Each handler that changes holder_
 * or value_ ends in publish(), which also places the handle.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/core/Engine.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace eng {

void VirtualJoystick::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("mode", mode);
    r.field("xAxis", xAxis);
    r.field("yAxis", yAxis);
    r.field("radius", radius);
    r.field("sensitivity", sensitivity);
    r.field("returnToCentre", returnToCentre);
    r.field("handle", handle);
}

std::string VirtualJoystick::xAxisName() const
{
    if (!xAxis.empty()) return xAxis;
    return mode == JoystickMode::Stick ? "Joystick Move X" : "Mouse X";
}

std::string VirtualJoystick::yAxisName() const
{
    if (!yAxis.empty()) return yAxis;
    return mode == JoystickMode::Stick ? "Joystick Move Y" : "Mouse Y";
}

void VirtualJoystick::publish()
{
    VirtualInput* vi = engine().system<VirtualInput>();
    if (!vi) return;
    if (mode == JoystickMode::Stick) {
        vi->setAxis(xAxisName(), value_.x, isHeld());
        vi->setAxis(yAxisName(), value_.y, isHeld());
    } else {
        // The axis value stays 0 in this mode; movement goes through addAxisDelta() in drag().
        vi->setAxis(xAxisName(), 0.0f, isHeld());
        vi->setAxis(yAxisName(), 0.0f, isHeld());
    }
    if (RectTransform* h = handle.get()) h->anchoredPosition = value_ * radius;
}

void VirtualJoystick::setStick(Vec2 screen)
{
    // Dividing by the scale gives canvas units, matching radius. With radius 100 and scale 2, 100
    // pixels right gives 0.5, and 300 gives 1.5, cut to length 1 with its direction kept.
    Vec2 offset = (screen - screenRect().center()) / canvasScale();
    Vec2 v = radius > 0.0f ? offset / radius : Vec2(0, 0);
    float m = glm::length(v);
    value_ = m > 1.0f ? v / m : v;
}

void VirtualJoystick::pointerDown(const UIEvent& e)
{
    // Other fingers are ignored until the holder lets go.
    if (isHeld()) return;
    holder_ = e.pointerId;
    if (mode == JoystickMode::Stick) setStick(e.position);
    publish();
}

void VirtualJoystick::drag(const UIEvent& e)
{
    if (e.pointerId != holder_) return;
    if (mode == JoystickMode::Stick) {
        setStick(e.position);
    } else if (VirtualInput* vi = engine().system<VirtualInput>()) {
        Vec2 d = e.delta / canvasScale() * sensitivity;
        vi->addAxisDelta(xAxisName(), d.x);
        vi->addAxisDelta(yAxisName(), d.y);
    }
    publish();
}

void VirtualJoystick::pointerUp(const UIEvent& e)
{
    if (e.pointerId != holder_) return;
    holder_ = kNobody;
    // Without returnToCentre a stick keeps its last value after release.
    if (returnToCentre || mode == JoystickMode::LookPad) value_ = Vec2(0, 0);
    publish();
}

void VirtualJoystick::onDisable()
{
    holder_ = kNobody;
    value_ = Vec2(0, 0);
    publish();
}

} // namespace eng
