/*
 * Turns a view-projection matrix into six inward-facing planes and tests world boxes against them.
 */
#include "engine/render/Frustum.h"

#include <glm/glm.hpp>

#include <cmath>

namespace eng {

Frustum Frustum::fromMatrix(const Mat4& m)
{
    Frustum f;
    Mat4 t = glm::transpose(m);
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    // Unit normals make p.w and the dot products below true distances.
    for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::intersects(const Bounds& b) const
{
    if (b.empty()) return false;
    Vec3 c = b.center(), e = b.extents();
    for (const Vec4& p : planes) {
        // Half the box's size along the plane normal: extents (1, 2, 3) and normal (0, 1, 0) give
        // 2.
        float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    }
    return true;
}

} // namespace eng
