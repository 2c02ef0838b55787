#pragma once
// An axis-aligned rectangle: origin at the bottom-left, y up.
#include "engine/math/MathTypes.h"

namespace eng {

struct Rect {
    Vec2 min{0, 0};
    Vec2 size{0, 0};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    Rect scaled(float s) const { return {min * s, size * s}; }
    // The overlap of two rectangles; empty (zero size) if they do not meet.
    Rect intersect(const Rect& o) const
    {
        Vec2 lo = glm::max(min, o.min), hi = glm::min(max(), o.max());
        return {lo, glm::max(hi - lo, Vec2(0, 0))};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace eng
