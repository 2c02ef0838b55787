/*
 * Passes the collider's life cycle and edits on to the physics world. A null world_ means it is
 * not registered: setters then only store their value. Enabling asks the engine's world to add it;
 * disabling or destruction removes it. Getters that depend on the world sync transforms before
 * reading what the world keeps here.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

Collider::Collider() = default;

Collider::~Collider()
{
    // Destroying a collider that is still registered would leave the world with a dangling
    // pointer.
    if (world_) world_->removeCollider(*this);
}

void Collider::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("isTrigger", isTrigger_);
    r.field("center", center_);
}

void Collider::onEnable()
{
    if (PhysicsWorld* w = engine().system<PhysicsWorld>()) w->addCollider(*this);
}

void Collider::onDisable()
{
    if (world_) world_->removeCollider(*this);
}

void Collider::setIsTrigger(bool on)
{
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (world_) world_->replaceCollider(*this);
}

void Collider::setCenter(const Vec3& c)
{
    if (center_ == c) return;
    center_ = c;
    if (world_) world_->replaceCollider(*this);
}

void Collider::shapeChanged()
{
    if (world_) world_->colliderShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const
{
    if (!world_) return nullptr;
    // Must come before body_ is read, so that pending transform changes are taken into account.
    world_->syncTransforms();
    return body_;
}

ColliderBounds Collider::bounds() const
{
    if (world_) {
        world_->syncTransforms();
        // Without a shape or a settled placement there is no box to ask for, and the zero-size
        // fallback below answers.
        if (shape_ && placement_ != Placement::None && placement_ != Placement::Pending) {
            btVector3 lo, hi;
            shape_->getAabb(world_->colliderPose(*this), lo, hi);
            return ColliderBounds::fromMinMax(Vec3(lo.x(), lo.y(), lo.z()), Vec3(hi.x(), hi.y(), hi.z()));
        }
    }
    return {isAttached() ? transform().position() : Vec3(0), Vec3(0)};
}

} // namespace eng
