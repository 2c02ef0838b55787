/*
 * Stores a centre and half extents and derives the corners on demand. Both tests include the
 * boundary, so boxes that only touch count as intersecting.
 */
#pragma once
// An axis-aligned box in world space, as centre and half extents.
#include "engine/math/MathTypes.h"

namespace eng {

struct ColliderBounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    // Expects min <= max on each axis; swapped corners give negative extents, and contains() then
    // fails for every point.
    static ColliderBounds fromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& p) const
    {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    bool intersects(const ColliderBounds& o) const
    {
        // Half extents of 1 and 2 on an axis overlap while the centres are at most 3 apart there.
        Vec3 d = glm::abs(center - o.center), e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

} // namespace eng
