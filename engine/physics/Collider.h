#pragma once
// Base of the collision shapes. A collider follows its object's transform,
// scale included, and its object's layer. It moves with the nearest enabled
// Rigidbody on its object or above it; without one it is static geometry that
// still follows its transform. A trigger never collides: it reports the
// colliders that start to overlap it through Behaviour::onTriggerEnter.
//
// Colliders take part while they are active and enabled; changes made in code
// (size, centre, trigger flag) reach the world before the next step or query.
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/ColliderBounds.h"
#include "engine/physics/QueryEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
    TM_COMPONENT(Collider, Behaviour)
public:
    Collider();
    ~Collider() override;

    void reflect(Reflector& r) override;
    void onEnable() override;
    void onDisable() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Offset of the shape in the object's local space (scaled with it).
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // The body this collider moves with, if any.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; a point at the object while the
    // collider is not in a world.
    ColliderBounds bounds() const;

protected:
    // The shape around the collider's centre, its sizes multiplied by the
    // object's world scale (absolute per axis).
    virtual std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) = 0;
    // Static triangle meshes cannot move with a dynamic body.
    virtual bool canJoinBody() const { return true; }
    // Derived types call this when a field that shapes the collider changed.
    void shapeChanged();

private:
    friend class PhysicsWorld;

    enum class Placement : uint8_t { None, Pending, Alone, InBody };

    // Authored.
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};

    // Kept by the world while registered.
    PhysicsWorld* world_ = nullptr;
    Placement placement_ = Placement::None;
    uint32_t id_ = 0;
    int slot_ = -1;                      // index in the world's list of colliders
    Rigidbody* body_ = nullptr;          // the body it moves with (a part of it or a follower)
    int childIndex_ = -1;                // index in the body's compound shape
    bool moved_ = false;                 // has been moved by its transform while in a world
    bool partMoved_ = false;             // moved within its body since the last drain
    Vec3 shapeScale_{1, 1, 1};           // scale baked into shape_
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // its own world entry when alone
    QueryEntry query_;                           // that entry in the cast index
    Collider* nextOnTransform_ = nullptr;        // other colliders on the same transform
    std::vector<Collider*> ignored_;             // colliders it has no contacts with (both sides list it)

    // A part's local poses from its own transform up to its body's (that one
    // left out), as they were when its place in the compound was last worked
    // out. While they hold, a move of the body leaves the part where it is in
    // the compound, so a walking character's parts cost nothing to re-sync.
    struct ChainLink {
        const Transform* node;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<ChainLink> chain_;
};

} // namespace eng
