/*
 * Folds an unbounded play time into a clip's length.
 */
#include "engine/animation/WrapMode.h"

#include "engine/math/MathUtil.h"

namespace eng {

float WrapTime(float time, float length, WrapMode mode)
{
    // Keeps a zero length from reaching the wrapping functions below.
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
    case WrapMode::Loop: return Repeat(time, length);
    case WrapMode::PingPong: return PingPong(time, length);
    // Default, Once and ClampForever behave alike here.
    default: return Clamp(time, 0.0f, length);
    }
}

} // namespace eng
