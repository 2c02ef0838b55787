#pragma once
// A pointer event as widgets and onGUI-time readers see it. Positions are
// screen pixels, origin bottom-left.
#include "engine/math/MathTypes.h"

namespace eng {

struct UIEvent {
    enum class Type { Down, Up, Move, Cancel };
    Type type = Type::Down;
    int pointerId = -1;          // -1 the mouse, otherwise a finger
    Vec2 position{0, 0};
    Vec2 delta{0, 0};            // since the pointer's previous event
    Vec2 pressPosition{0, 0};
    int clickCount = 1;          // 2 for the second tap of a double tap
};

} // namespace eng
