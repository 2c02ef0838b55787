#pragma once
// Plain records the input service hands out: touches and the pointer events
// the UI event system consumes. Positions are window pixels with the origin at
// the bottom-left corner and y up; the device layer flips SDL's y.
#include "engine/math/MathTypes.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The kind of device the player used last. Screens show the controls and
// hints of that kind: on-screen controls for touch, key names for keyboard
// and mouse, button glyphs for the pad.
enum class InputDevice { Touch, KeyboardMouse, Pad };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    int tapCount = 1;          // 2 for the second tap of a double tap
};

// One press, move or release of the mouse's left button or of a finger, in the
// order they happened this frame. The mouse is pointer kMousePointer.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    static constexpr int kMousePointer = -1;
    Type type = Type::Down;
    int pointerId = kMousePointer;
    Vec2 position{0, 0};
};

} // namespace eng
