/*
 * Axis-aligned box arithmetic: growing a box, testing overlap and re-boxing it after a matrix. The
 * tests are inclusive, so boxes that merely touch intersect. Merging, overlap and transform check
 * for the empty box first, since its inverted corners are not real positions.
 */
#include "engine/graphics/Bounds.h"

#include <algorithm>

namespace eng {

Bounds Bounds::fromCenterSize(const Vec3& center, const Vec3& size)
{
    Bounds b;
    b.min = center - size * 0.5f;
    b.max = center + size * 0.5f;
    return b;
}

void Bounds::encapsulate(const Vec3& p)
{
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::encapsulate(const Bounds& b)
{
    if (b.empty()) return;
    encapsulate(b.min);
    encapsulate(b.max);
}

bool Bounds::contains(const Vec3& p) const
{
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

bool Bounds::intersects(const Bounds& b) const
{
    return !empty() && !b.empty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y &&
           max.y >= b.min.y && min.z <= b.max.z && max.z >= b.min.z;
}

Bounds Bounds::transformed(const Mat4& m) const
{
    if (empty()) return *this;
    // Centre plus absolute-valued axes: exact for the box of a transformed box.
    Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    Vec3 e = extents();
    Vec3 r(0);
    // For a quarter turn about z, extents (1, 2, 3) become r = (2, 1, 3).
    for (int axis = 0; axis < 3; ++axis) r += glm::abs(Vec3(m[axis])) * e[axis];
    Bounds out;
    out.min = c - r;
    out.max = c + r;
    return out;
}

} // namespace eng
