#pragma once
// Axis-aligned box in some space (mesh-local or world). An empty box has min > max.
#include "engine/math/MathTypes.h"

namespace eng {

struct Bounds {
    Vec3 min{1e30f};
    Vec3 max{-1e30f};

    static Bounds fromCenterSize(const Vec3& center, const Vec3& size);
    bool empty() const { return min.x > max.x; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return empty() ? Vec3(0) : max - min; }
    Vec3 extents() const { return size() * 0.5f; }
    void encapsulate(const Vec3& p);
    void encapsulate(const Bounds& b);
    bool contains(const Vec3& p) const;
    bool intersects(const Bounds& b) const;
    // The box that holds this one after the transform (eight corners).
    Bounds transformed(const Mat4& m) const;
};

} // namespace eng
