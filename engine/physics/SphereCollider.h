#pragma once
// A sphere around the collider's centre. A non-uniform scale uses its largest axis.
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    TM_COMPONENT(SphereCollider, Collider)
public:
    void reflect(Reflector& r) override;

    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;

private:
    float radius_ = 0.5f;
};

} // namespace eng
