#pragma once
// The physics service: a Bullet world holding the enabled colliders and
// bodies of the engine's scenes. Each fixed step it brings moved transforms
// into the simulation, steps it by Time::kFixedStep (game time, so nothing
// moves at time scale 0), writes dynamic bodies back to their transforms and
// reports trigger entries to the behaviours of both objects (and of the body
// that carries a collider).
//
// Queries can be made at any time; they see every transform change made so
// far. A trigger pair counts only when one side moves: it has a body, or it
// has been moved by its transform while in the world (placing it before the
// next step or query does not count). Level geometry sitting in a trigger
// therefore reports nothing.
#include "engine/core/EngineSystem.h"
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btDefaultCollisionConfiguration;
struct btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btSphereShape;
class btTransform;

namespace eng {

class Collider;
class Engine;
class QueryIndex;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr LayerMask kAllLayers{0xFFFFFFFFu};
    // What casts hit unless told otherwise: everything but "Ignore Raycast".
    static constexpr LayerMask kDefaultLayers{~(1u << kIgnoreRaycastLayer)};
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Casts reach this far at most; beyond it single precision gets coarse.
    static constexpr float kMaxCastDistance = 10000.0f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // Casts. `direction` need not be unit length. A ray or sphere that starts
    // inside a collider does not hit it.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                      LayerMask mask = kDefaultLayers, HitTriggers triggers = HitTriggers::Hit);
    // Every collider along the ray, nearest first, one hit each.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                       LayerMask mask = kDefaultLayers, HitTriggers triggers = HitTriggers::Hit);
    std::optional<RaycastHit> sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance = kInfinity, LayerMask mask = kDefaultLayers,
                                         HitTriggers triggers = HitTriggers::Hit);
    // The first collider between two points.
    std::optional<RaycastHit> linecast(const Vec3& from, const Vec3& to, LayerMask mask = kDefaultLayers,
                                       HitTriggers triggers = HitTriggers::Hit);
    // Colliders touching or inside the sphere, in the order they entered the world.
    std::vector<Ref<Collider>> overlapSphere(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                             HitTriggers triggers = HitTriggers::Hit);

    // Stops (or restarts) contacts and trigger entries between two colliders.
    // Casts still see both. The setting ends when either leaves the world. A
    // collider that is part of a body makes the whole body ignore the other.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;

    // Brings added, removed and moved colliders and bodies into the world.
    // Steps and queries do this themselves.
    void syncTransforms();

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }

    // Used by the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void replaceCollider(Collider& c);        // trigger flag or centre changed
    void colliderShapeChanged(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b);           // mass or kinematic flag changed
    void partsModeChanged(Rigidbody& b);      // its owner starts or stops reporting part moves
    void partsReported(Rigidbody& b);         // its owner moved some of its parts
    btTransform colliderPose(const Collider& c) const;

private:
    class PairFilter;
    class Dispatcher;
    class RayHits;
    class SweepHit;
    class Overlaps;
    friend class PairFilter;
    friend class Dispatcher;

    // The colliders and body that sit on one watched transform.
    struct Watch {
        Collider* colliders = nullptr;  // linked through Collider::nextOnTransform_
        Rigidbody* body = nullptr;
    };

    // Structure.
    void processPending();
    void placeCollider(Collider& c);
    void detachCollider(Collider& c);
    void createBody(Rigidbody& b);
    void destroyBody(Rigidbody& b);
    void rebuildBody(Rigidbody& b);
    void addToWorld(Rigidbody& b);
    void releaseAttached(Rigidbody& b);  // its colliders look for a new place
    void claimColliders(GameObject& object, Rigidbody& b, bool isRoot);
    void markBodyDirty(Rigidbody& b);
    Rigidbody* findBody(const Collider& c) const;
    btCollisionObject* liveObject(const Collider& c) const;
    void watch(Collider& c);
    void unwatch(Collider& c);
    void watch(Rigidbody& b);
    void unwatch(Rigidbody& b);
    void wakeBodiesNear(const btCollisionObject& object);

    // Transforms.
    void drainMoved(bool afterStep);
    void syncAlone(Collider& c);
    void syncPart(Collider& c);
    void reshapeBody(Rigidbody& b);
    void queueFinish(Rigidbody& b);
    static void recordChain(Collider& part, const Transform& bodyTransform);
    static bool chainHolds(const Collider& part, const Transform& bodyTransform);
    void syncBody(Rigidbody& b);
    btTransform objectPose(const Transform& t) const;
    btTransform transformPose(const Collider& c) const;  // from its transform, not the simulation
    void applyMoveTargets();
    void writeBack();
    void clampAngularVelocities();

    // Contacts and triggers.
    bool wantsPair(const btCollisionObject& a, const btCollisionObject& b) const;
    bool objectsIgnore(const btCollisionObject& a, const btCollisionObject& b) const;
    bool ignored(const Collider& a, const Collider& b) const;
    Collider* colliderOf(const btCollisionObject& object, int part) const;
    void detectTriggerEntries();
    void notifyEntry(Collider& self, Collider& other);

    // Queries.
    bool castRay(const Vec3& origin, const Vec3& direction, float maxDistance, RayHits& visitor);
    bool passes(const Collider& c, LayerMask mask, HitTriggers triggers) const;
    void fillHit(RaycastHit& hit, Collider& c, const Vec3& point, const Vec3& normal, float distance) const;

    Engine& engine_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<QueryIndex> index_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;

    std::vector<Collider*> colliders_;           // every registered collider
    std::vector<Rigidbody*> bodies_;             // bodies that exist in Bullet
    std::vector<Collider*> pendingColliders_;
    std::vector<Rigidbody*> pendingBodies_;
    std::vector<Rigidbody*> dirtyBodies_;        // compound or mass to rebuild
    std::vector<Rigidbody*> reshapedBodies_;     // parts moved during a drain
    std::unordered_map<const Transform*, Watch> watches_;
    std::vector<Ref<Transform>> moved_;
    TriggerTracker triggers_;
    std::vector<TriggerTracker::Entry> entered_;
    uint32_t nextId_ = 1;
    bool structureDirty_ = false;
};

} // namespace eng
