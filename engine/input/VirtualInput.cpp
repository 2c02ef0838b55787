/*
 * Keeps one slot per axis name, made by the first write, holding a lasting value and a motion
 * delta stamped with the frame it counts for. Readers add the delta only when its stamp matches
 * the current frame, so nothing has to reset it. getAxis asks the hardware only when the slot is
 * idle.
 */
#include "engine/input/VirtualInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

VirtualInput::VirtualInput(const Time& time, const Input* hardware) : time_(time), hardware_(hardware) {}

float VirtualInput::getAxis(std::string_view name) const
{
    if (auto it = slots_.find(name); it != slots_.end()) {
        const float v = controlAxis(name);
        // A held stick resting at the centre still answers 0, which keeps the hardware from taking
        // over under the finger.
        if (it->second.held || v != 0.0f) return v;
    }
    if (fallback_ && hardware_ && hardware_->hasAxis(name)) return hardware_->getAxis(name);
    return 0.0f;
}

float VirtualInput::controlAxis(std::string_view name) const
{
    auto it = slots_.find(name);
    if (it == slots_.end()) return 0.0f;
    const Slot& s = it->second;
    return s.value + (s.deltaFrame == time_.frameCount() ? s.delta : 0.0f);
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

void VirtualInput::addAxisDelta(std::string_view name, float delta) { addDelta(name, delta, time_.frameCount()); }

void VirtualInput::queueAxisDelta(std::string_view name, float delta) { addDelta(name, delta, time_.frameCount() + 1); }

void VirtualInput::addDelta(std::string_view name, float delta, int64_t frame)
{
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), Slot{}).first;
    Slot& s = it->second;
    // Deltas for one frame add up, and a new frame starts again from zero: 2 and 3 added in frame
    // 10 read as 5 then and 0 in frame 11.
    if (s.deltaFrame != frame) {
        s.delta = 0.0f;
        s.deltaFrame = frame;
    }
    s.delta += delta;
}

} // namespace eng
