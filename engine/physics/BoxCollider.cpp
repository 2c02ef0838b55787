#include "engine/physics/BoxCollider.h"

#include "engine/core/Reflector.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace eng {

void BoxCollider::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("size", size_);
}

void BoxCollider::setSize(const Vec3& s)
{
    if (size_ == s) return;
    size_ = s;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale)
{
    Vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    float minHalf = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(0.04f, minHalf * 0.5f));
    return box;
}

} // namespace eng
