#pragma once
// How a clip or curve continues past its ends.
#include "engine/core/Reflector.h"

namespace eng {

// Default defers to the clip's own mode (for a state) or clamps (for a curve).
// Once stops a clip state at its end; ClampForever keeps holding the last pose.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
TM_ENUM_NAMES(WrapMode, "default", "once", "loop", "pingPong", "clampForever")

// Local time in [0, length] for an unbounded play time.
float WrapTime(float time, float length, WrapMode mode);

} // namespace eng
