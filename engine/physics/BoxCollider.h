#pragma once
// A box of the given size around the collider's centre, in the object's axes.
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    TM_COMPONENT(BoxCollider, Collider)
public:
    void reflect(Reflector& r) override;

    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace eng
