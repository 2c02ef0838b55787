#pragma once
// A capsule around the collider's centre: a cylinder with half-sphere ends,
// `height` end to end (never less than the diameter), along one local axis.
#include "engine/core/Reflector.h"
#include "engine/physics/Collider.h"

namespace eng {

enum class CapsuleDirection { X, Y, Z };
TM_ENUM_NAMES(CapsuleDirection, "x", "y", "z")

class CapsuleCollider : public Collider {
    TM_COMPONENT(CapsuleCollider, Collider)
public:
    void reflect(Reflector& r) override;

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection d);

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

} // namespace eng
