#pragma once
// A simulated body. It carries the colliders of its object and of the
// children that have no body of their own. A dynamic body is moved by the
// simulation and writes its pose to the transform after every step; a
// kinematic one follows its transform (or movePosition / moveRotation) and
// pushes dynamic bodies out of its way. Setting the transform of a dynamic
// body teleports it.
//
// Angles are in degrees: angular velocities in degrees per second about
// world axes. Torques in Force and Impulse modes are physical (N m, N m s);
// in Acceleration and VelocityChange modes they are degrees per second
// squared and degrees per second.
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/QueryEntry.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace eng {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
    TM_COMPONENT(Rigidbody, Behaviour)
public:
    // 7 radians per second.
    static constexpr float kDefaultMaxAngularVelocity = 401.07045f;

    Rigidbody();
    ~Rigidbody() override;

    void reflect(Reflector& r) override;
    void onEnable() override;
    void onDisable() override;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // Linear and angular damping per second (0: none).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float degreesPerSecond);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& degreesPerSecond);
    // Where the body is in the simulation (the object's position and rotation).
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Moves the body there during the next physics step; for a kinematic
    // body this is how it sweeps dynamic bodies along.
    void movePosition(const Vec3& p);
    void moveRotation(const Quat& q);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // For a body whose owner alone moves its parts relative to it (a
    // character's hit zones following its bones): the world stops watching the
    // parts' transforms, so a walking body's parts cost nothing, and the owner
    // calls partsMoved() after it moved a part or changed the body's scale.
    void setPartsMovedByOwner(bool on);
    bool partsMovedByOwner() const { return ownerMovesParts_; }
    void partsMoved();

private:
    friend class PhysicsWorld;

    // The Bullet body with pending changes applied; nullptr when the body is
    // not in a world.
    btRigidBody* live() const;
    void applyMaterial();   // pushes damping, gravity and rotation freedom to the body
    void applyTorque(const Vec3& torque, ForceMode mode);

    // Authored.
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;

    // Kept by the world while registered.
    PhysicsWorld* world_ = nullptr;
    bool pending_ = false;
    bool shapeDirty_ = false;
    bool partsMoved_ = false;            // a part moved within the body since the last drain
    bool poseMoved_ = false;             // the body's own transform moved since the last drain
    bool finishQueued_ = false;          // on the world's list of bodies to finish after a drain
    bool ownerMovesParts_ = false;       // parts unwatched: the owner reports their moves
    bool partsToCheck_ = false;          // the owner reported a move since the last drain
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    QueryEntry query_;                   // the body in the cast index
    std::vector<Collider*> parts_;       // compound children, in child order
    std::vector<Collider*> followers_;   // triggers and meshes that ride along
    Vec3 centerOfMass_{0, 0, 0};         // in the object's frame, unscaled
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_{0, 0, 0};
    Quat moveRotation_{1, 0, 0, 0};
};

} // namespace eng
