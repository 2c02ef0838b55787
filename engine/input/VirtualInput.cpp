/*
 * Keeps one slot per axis name for on-screen input and falls back to the hardware axis when the
 * slot has nothing to say. A slot joins a level, which stays until setAxis overwrites it, with a
 * delta stamped with the frame it was added in. getAxis skips a delta from another frame, so
 * nothing has to be cleared at the end of a frame.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

VirtualInput::VirtualInput(const Time& time, const Input* hardware) : time_(time), hardware_(hardware) {}

float VirtualInput::getAxis(std::string_view name) const
{
    auto it = slots_.find(name);
    if (it != slots_.end()) {
        const Slot& s = it->second;
        float v = s.value + (s.deltaFrame == time_.frameCount() ? s.delta : 0.0f);
        // A held stick resting at zero still answers here, which keeps the hardware axis out; a
        // released one at zero falls through.
        if (s.held || v != 0.0f) return v;
    }
    if (fallback_ && hardware_ && hardware_->hasAxis(name)) return hardware_->getAxis(name);
    return 0.0f;
}

bool VirtualInput::isHeld(std::string_view name) const
{
    auto it = slots_.find(name);
    return it != slots_.end() && it->second.held;
}

void VirtualInput::setAxis(std::string_view name, float value, bool held)
{
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), Slot{}).first;
    it->second.value = value;
    it->second.held = held;
}

void VirtualInput::addAxisDelta(std::string_view name, float delta)
{
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), Slot{}).first;
    Slot& s = it->second;
    // The first add of a frame drops the older sum and later ones accumulate: 2 and then 3 read as
    // 5.
    if (s.deltaFrame != time_.frameCount()) {
        s.delta = 0.0f;
        s.deltaFrame = time_.frameCount();
    }
    s.delta += delta;
}

} // namespace eng
