/*
 * Turns a radius, an end-to-end height and an axis into a Bullet capsule in scaled units. The
 * setters store a value and call shapeChanged only if it differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace eng {

void CapsuleCollider::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("radius", radius_);
    r.field("height", height_);
    r.field("direction", direction_);
}

void CapsuleCollider::setRadius(float r)
{
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h)
{
    if (height_ == h) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection d)
{
    if (direction_ == d) return;
    direction_ = d;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale)
{
    // An out-of-range direction is forced to the nearest valid axis, so the indexing below stays
    // in bounds.
    int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    float along = scale[axis];
    // The ends stay round, so the larger cross scale wins.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(std::fabs(radius_) * across, 1e-4f);
    // Bullet's height leaves out the end caps. Radius 0.5 and height 2 along Y at scale (1, 2, 3)
    // give r = 1.5 and a cylinder of 4 - 3 = 1.
    float cylinder = std::max(std::fabs(height_) * along - 2.0f * r, 0.0f);
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

} // namespace eng
