/*
 * Turns authored settings and calls from game code into changes of a Bullet body that can be
 * reached only while a PhysicsWorld has this body registered. Settings are stored first and then
 * pushed: mass and the kinematic switch through the world, damping, gravity and rotation freedom
 * through applyMaterial(). Reads and changes of motion go through live(), which syncs transforms
 * before it hands out the body. Without a body, changes of motion are dropped and reads fall back
 * to a default or the transform. A kinematic body ignores velocities, forces and torques as well.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Damping per second as Bullet's per-step factor: the velocity loses the same
// share per fixed step as v / (1 + dt * drag) would.
float toBulletDamping(float perSecond)
{
    if (perSecond <= 0.0f) return 0.0f;
    const double dt = Time::kFixedStep;
    // Bullet scales velocity by pow(1 - damping, dt) each step, so the per-step share is raised to
    // the number of steps in a second. With a step of 0.02 and a drag of 1, keep is (1 / 1.02)^50
    // = 0.3715 and the damping 0.6285; Bullet's power then gives 1 / 1.02 per step again.
    double keep = std::pow(1.0 / (1.0 + dt * perSecond), 1.0 / dt);
    return static_cast<float>(std::clamp(1.0 - keep, 0.0, 1.0));
}

} // namespace

// Defined here, where the Bullet types held by unique_ptr are complete; the header only declares
// them.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    if (world_) world_->removeBody(*this);
}

void Rigidbody::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("mass", mass_);
    r.field("drag", drag_);
    r.field("angularDrag", angularDrag_);
    r.field("maxAngularVelocity", maxAngularVelocity_);
    r.field("useGravity", useGravity_);
    r.field("isKinematic", isKinematic_);
    r.field("freezeRotation", freezeRotation_);
}

void Rigidbody::onEnable()
{
    if (PhysicsWorld* w = engine().system<PhysicsWorld>()) w->addBody(*this);
}

void Rigidbody::onDisable()
{
    if (world_) world_->removeBody(*this);
}

btRigidBody* Rigidbody::live() const
{
    if (!world_) return nullptr;
    // A body just added, switched to dynamic or moved by its transform must
    // be up to date before it is read or pushed.
    world_->syncTransforms();
    return body_.get();
}

void Rigidbody::setMass(float kg)
{
    // Bullet takes a mass of zero to mean a static body, so the value stays positive. Clamping
    // before the comparison means that setting 0 twice notifies the world once.
    kg = std::max(kg, 1e-7f);
    if (mass_ == kg) return;
    mass_ = kg;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setIsKinematic(bool on)
{
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setUseGravity(bool on)
{
    useGravity_ = on;
    applyMaterial();
}

void Rigidbody::setFreezeRotation(bool on)
{
    freezeRotation_ = on;
    applyMaterial();
}

void Rigidbody::setDrag(float d)
{
    drag_ = std::max(d, 0.0f);
    applyMaterial();
}

void Rigidbody::setAngularDrag(float d)
{
    angularDrag_ = std::max(d, 0.0f);
    applyMaterial();
}

void Rigidbody::setMaxAngularVelocity(float degreesPerSecond)
{
    maxAngularVelocity_ = std::max(degreesPerSecond, 0.0f);
}

void Rigidbody::applyMaterial()
{
    btRigidBody* b = body_.get();
    // The setters have stored their values by now, so a call without a body loses nothing but the
    // push.
    if (!b || !world_) return;
    b->setDamping(toBulletDamping(drag_), toBulletDamping(angularDrag_));
    if (useGravity_) {
        // Bullet's world overwrites the gravity of bodies without this flag when its own gravity
        // is set, so a body that opts out needs both the flag and a zero vector.
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(toBt(world_->gravity()));
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    // A zero factor cancels the spin that torques and contacts would add; it does not stop spin
    // already there.
    b->setAngularFactor(freezeRotation_ ? 0.0f : 1.0f);
}

Vec3 Rigidbody::velocity() const
{
    btRigidBody* b = live();
    return b ? toVec3(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(const Vec3& v)
{
    btRigidBody* b = live();
    if (!b || isKinematic_) return;
    b->setLinearVelocity(toBt(v));
    b->activate();
}

Vec3 Rigidbody::angularVelocity() const
{
    btRigidBody* b = live();
    return b ? glm::degrees(toVec3(b->getAngularVelocity())) : Vec3(0);
}

void Rigidbody::setAngularVelocity(const Vec3& degreesPerSecond)
{
    btRigidBody* b = live();
    if (!b || isKinematic_) return;
    Vec3 w = degreesPerSecond;
    float len = glm::length(w);
    // Scales the whole vector, which keeps the axis: with a limit of 400, (0, 800, 0) becomes (0,
    // 400, 0). The limit is in degrees, so this comes before the conversion to radians.
    if (len > maxAngularVelocity_ && len > 0.0f) w *= maxAngularVelocity_ / len;
    b->setAngularVelocity(toBt(glm::radians(w)));
    b->activate();
}

Vec3 Rigidbody::position() const
{
    btRigidBody* b = live();
    if (!b) return isAttached() ? transform().position() : Vec3(0);
    // Bullet puts a body's origin at its centre of mass; stepping back by the offset in the body's
    // frame gives the object's origin.
    return toVec3(b->getWorldTransform() * toBt(-centerOfMass_));
}

Quat Rigidbody::rotation() const
{
    btRigidBody* b = live();
    if (!b) return isAttached() ? transform().rotation() : Quat(1, 0, 0, 0);
    return toQuat(b->getWorldTransform().getRotation());
}

Vec3 Rigidbody::worldCenterOfMass() const
{
    btRigidBody* b = live();
    return b ? toVec3(b->getCenterOfMassPosition()) : position();
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode)
{
    btRigidBody* b = live();
    if (!b || isKinematic_) return;
    btVector3 f = toBt(force);
    // Bullet divides forces and impulses by mass, so Acceleration multiplies by it first: 3 on a
    // mass of 2 is pushed as a force of 6 and accelerates by 3. Forces add up until the step,
    // while impulses change the velocity at once.
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f); break;
    }
    // Bullet does not wake a sleeping body when a force is applied, so it is woken here.
    b->activate();
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode)
{
    addForce(rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode)
{
    btRigidBody* b = live();
    if (!b || isKinematic_) return;
    btVector3 f = toBt(force);
    // Bullet wants the point relative to the centre of mass, in world axes.
    btVector3 arm = toBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: b->applyForce(f, arm); break;
    case ForceMode::Acceleration: b->applyForce(f * mass_, arm); break;
    case ForceMode::Impulse: b->applyImpulse(f, arm); break;
    case ForceMode::VelocityChange: b->applyImpulse(f * mass_, arm); break;
    }
    b->activate();
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode)
{
    applyTorque(torque, mode);
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode)
{
    applyTorque(rotation() * torque, mode);
}

void Rigidbody::applyTorque(const Vec3& torque, ForceMode mode)
{
    btRigidBody* b = live();
    if (!b || isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: b->applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::Acceleration: {
        // A torque that gives this angular acceleration whatever the inertia.
        const btMatrix3x3& invInertia = b->getInvInertiaTensorWorld();
        if (std::fabs(invInertia.determinant()) < 1e-12f) break;
        // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia here
        // leaves just the requested acceleration, in radians.
        b->applyTorque(invInertia.inverse() * toBt(glm::radians(torque)));
        break;
    }
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + toBt(glm::radians(torque)));
        break;
    }
    b->activate();
}

// Only records the target, so it needs no live body; a later call replaces an earlier one.
void Rigidbody::movePosition(const Vec3& p)
{
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody::moveRotation(const Quat& q)
{
    hasMoveRotation_ = true;
    moveRotation_ = glm::normalize(q);
}

void Rigidbody::setPartsMovedByOwner(bool on)
{
    if (ownerMovesParts_ == on) return;
    ownerMovesParts_ = on;
    if (world_) world_->partsModeChanged(*this);
}

void Rigidbody::partsMoved()
{
    if (world_ && ownerMovesParts_) world_->partsReported(*this);
}

bool Rigidbody::isSleeping() const
{
    btRigidBody* b = live();
    return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep()
{
    btRigidBody* b = live();
    if (!b || isKinematic_) return;
    // Velocities are cleared first, or the body would resume its old motion when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp()
{
    btRigidBody* b = live();
    if (b && !isKinematic_) b->activate(true);
}

} // namespace eng
