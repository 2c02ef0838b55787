#pragma once
// Axes driven by on-screen controls: the joystick writes "Joystick Move X" and
// "Joystick Move Y", the look pad "Mouse X" and "Mouse Y". Game code reads them
// here. While no on-screen control drives an axis, the hardware axis of the
// same name (mouse, keys, pad) answers instead, so desktop play reaches the
// same readers; a control that is held or deflected takes precedence, so a
// mouse dragging the look pad is not counted twice.
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Input;
class Time;

class VirtualInput : public EngineSystem {
public:
    // `hardware` may be null (no fallback).
    VirtualInput(const Time& time, const Input* hardware);

    float getAxis(std::string_view name) const;
    // The on-screen control's value alone, without the hardware fallback.
    float controlAxis(std::string_view name) const;
    // Whether an on-screen control currently holds the axis.
    bool isHeld(std::string_view name) const;
    void setHardwareFallback(bool on) { fallback_ = on; }
    bool hardwareFallback() const { return fallback_; }

    // Writers: a stick sets its deflection and whether a finger holds it; a
    // look pad adds motion that counts for the current frame only.
    void setAxis(std::string_view name, float value, bool held);
    void addAxisDelta(std::string_view name, float delta);
    // The same from between two frames (a script, the bot): counts for the next one.
    void queueAxisDelta(std::string_view name, float delta);

private:
    void addDelta(std::string_view name, float delta, int64_t frame);

    struct Slot {
        float value = 0.0f;
        bool held = false;
        float delta = 0.0f;
        int64_t deltaFrame = -1;
    };

    const Time& time_;
    const Input* hardware_;
    bool fallback_ = true;
    std::map<std::string, Slot, std::less<>> slots_;
};

} // namespace eng
