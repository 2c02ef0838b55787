/*
 * Builds a Bullet sphere from the stored radius and reports a changed radius through
 * shapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Reflector.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace eng {

void SphereCollider::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("radius", radius_);
}

void SphereCollider::setRadius(float r)
{
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale)
{
    float s = std::max({scale.x, scale.y, scale.z});
    // The floor keeps the radius above zero; -2 at scale 3 gives 6.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, 1e-4f));
}

} // namespace eng
