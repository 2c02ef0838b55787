/*
 * Mirrors colliders and rigid bodies into a Bullet world, steps it and answers ray, sphere and
 * overlap queries. Added or changed components are queued; processPending then creates bodies,
 * places colliders and rebuilds compounds, in that order. A collider becomes either a Bullet
 * object of its own or a child shape in the compound of the nearest body at or above it. Moved
 * transforms reach Bullet through watch records before a step or query, and after a step the
 * simulated poses are written back before trigger entries are reported.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeRaycast.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace eng {

namespace {

// What a Bullet object's user index says it stands for.
constexpr int kColliderTag = 1;  // a collider with its own world entry; user pointer is the Collider
constexpr int kBodyTag = 2;      // a rigid body; user pointer is the Rigidbody

// Given to lone colliders and new bodies alike. Bullet by default multiplies the frictions of the
// two sides, so 0.6 against 0.6 acts as 0.36.
constexpr float kFriction = 0.6f;

// Colliders moved by their transforms tell the broadphase about a box this
// much larger than they are, and only when they leave it: every new box makes
// Bullet look for new pairs, which costs far more than the move itself.
constexpr float kMovingPad = 0.25f;

// A pose without rotation. Multiplied onto the right of another pose, it shifts along that pose's
// own axes, which is how centre-of-mass offsets are applied.
btTransform offset(const Vec3& v) { return btTransform(btQuaternion::getIdentity(), toBt(v)); }

// A mirrored axis counts by its size: a scale of -2 gives 2, so shapes are built with non-negative
// scales.
Vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Whether the transform's world scale is still the one a shape was built
// with; compares squared axis lengths, which spares three square roots on
// every move.
bool keepsScale(const Transform& t, const Vec3& baked)
{
    const Mat4& m = t.localToWorld();
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 column(m[axis]);
        float now = glm::dot(column, column), then = baked[axis] * baked[axis];
        // The tolerance grows with the scale, and the added 1 keeps it above zero for a flattened
        // axis. For a baked scale of 1 the squares may differ by 4e-5: 1.00001 passes, 1.0001 does
        // not.
        if (std::fabs(now - then) > 2e-5f * (1.0f + then)) return false;
    }
    return true;
}

} // namespace

// Decides which pairs of world entries the broadphase keeps.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        // Bullet asks this when it is about to add a pair, not for pairs it already holds. Code
        // that changes what wantsPair reads must therefore remove the pair or refresh the proxy
        // itself.
        return oa && ob && world_.wantsPair(*oa, *ob);
    }

private:
    const PhysicsWorld& world_;
};

// Triggers are static entries that never wake up, so Bullet would skip a
// trigger pair when neither side is awake. The filter only keeps trigger
// pairs in which something moves; test those always.
class PhysicsWorld::Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override
    {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine)
{
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>(*this);
    // Installed before anything is added to the world, so the first pairs already pass through the
    // filter. The cache keeps a plain pointer to it.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to these four objects, so they must outlive it.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(toBt(gravity_));
    // Static entries keep their boxes until they move; only awake bodies are
    // refreshed by the step.
    world_->setForceUpdateAllAabbs(false);

    index_ = std::make_unique<QueryIndex>();
    // One sphere and one object serve the sphere queries, which set radius and position again on
    // each call. The object is never added to the world.
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
}

// Colliders go first, so that bodies have no parts or followers left to release. Each call takes
// the last entry off its list, which ends the loops.
PhysicsWorld::~PhysicsWorld()
{
    // Whatever is still registered lets go of Bullet before the world goes.
    while (!colliders_.empty()) removeCollider(*colliders_.back());
    // Pending bodies have no Bullet object yet, so resetting their fields is enough. Calling
    // removeBody here would erase from the list being walked.
    for (Rigidbody* b : pendingBodies_) {
        b->world_ = nullptr;
        b->pending_ = false;
    }
    while (!bodies_.empty()) removeBody(*bodies_.back());
}

void PhysicsWorld::setGravity(const Vec3& g)
{
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet only updates awake bodies.
    for (Rigidbody* b : bodies_) b->applyMaterial();
}

// ---------------------------------------------------------------------------
// Registration

void PhysicsWorld::addCollider(Collider& c)
{
    if (c.world_ == this) return;
    c.world_ = this;
    // Each registration takes a new number, so a collider that is removed and added again comes
    // back under another id.
    c.id_ = nextId_++;
    // The slot is the collider's index in colliders_, which lets removeCollider find it without a
    // search.
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    c.placement_ = Collider::Placement::Pending;
    pendingColliders_.push_back(&c);
    structureDirty_ = true;
}

// Undoes addCollider at once rather than queueing. The order matters: detaching needs the shape
// and the body link, and the trigger record is looked up by the id that is cleared further down.
void PhysicsWorld::removeCollider(Collider& c)
{
    if (c.world_ != this) return;
    detachCollider(c);
    triggers_.forget(c.id_);
    // Ignored pairs are listed on both sides, so the partners must drop their pointers to this
    // collider or they would dangle.
    for (Collider* other : c.ignored_) std::erase(other->ignored_, &c);
    c.ignored_.clear();

    // Fills the gap with the last collider: removing slot 1 of five moves the one in slot 4 there.
    // When c itself is last this assigns it to itself, which is why its slot is reset only
    // afterwards.
    Collider* last = colliders_.back();
    colliders_[size_t(c.slot_)] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();

    c.world_ = nullptr;
    c.slot_ = -1;
    c.id_ = 0;
    // Freed last, once no Bullet object or compound points at the shape any more.
    c.shape_.reset();
}

// Takes the collider out of Bullet and queues it to be placed afresh; id, slot and ignored pairs
// stay. One that is already pending is left alone, so it sits in the queue once. Callers walking a
// body's lists need a copy, because detaching edits them.
void PhysicsWorld::replaceCollider(Collider& c)
{
    if (c.world_ != this || c.placement_ == Collider::Placement::Pending) return;
    detachCollider(c);
    c.placement_ = Collider::Placement::Pending;
    pendingColliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::colliderShapeChanged(Collider& c)
{
    // A new shape is built when the collider is placed again.
    replaceCollider(c);
}

void PhysicsWorld::addBody(Rigidbody& b)
{
    if (b.world_ == this) return;
    // From here on findBody can return this body, although its Bullet side is only made by the
    // next processPending.
    b.world_ = this;
    b.pending_ = true;
    pendingBodies_.push_back(&b);
    structureDirty_ = true;
    // Colliders below that already have a place now belong to this body.
    claimColliders(b.gameObject(), b, true);
}

// A pending body has nothing attached, since colliders are placed only after the waiting bodies
// are created. For a live one the colliders are released while the compound still exists; they
// look for another body when they are placed again.
void PhysicsWorld::removeBody(Rigidbody& b)
{
    if (b.world_ != this) return;
    if (b.pending_) {
        std::erase(pendingBodies_, &b);
    } else {
        releaseAttached(b);
        destroyBody(b);
    }
    b.world_ = nullptr;
    b.pending_ = false;
}

// Leads to a full rebuild in the next processPending. A pending body needs none, as its settings
// are read when it is created.
void PhysicsWorld::bodyChanged(Rigidbody& b)
{
    if (b.world_ != this || b.pending_) return;
    markBodyDirty(b);
}

void PhysicsWorld::partsModeChanged(Rigidbody& b)
{
    if (b.world_ != this || b.pending_) return;
    // The parts are placed again, watched or not as the body now wants.
    std::vector<Collider*> parts = b.parts_;
    // Walks a copy because replacing a part removes it from b.parts_.
    for (Collider* c : parts) replaceCollider(*c);
}

void PhysicsWorld::partsReported(Rigidbody& b)
{
    if (b.world_ != this || b.pending_) return;
    // Only notes that parts may have moved; reshapeBody finds out which. Several reports before
    // the next sync cost one check.
    b.partsToCheck_ = true;
    queueFinish(b);
}

// Walks down the hierarchy and has placed colliders placed again, so that findBody picks their
// body anew. It stops at a child object with a registered body of its own, because that body keeps
// what lies below it. The root is exempt from this test, or the new body would stop its own walk.
void PhysicsWorld::claimColliders(GameObject& object, Rigidbody& b, bool isRoot)
{
    if (!isRoot)
        for (const auto& comp : object.components())
            if (auto* other = dynamic_cast<Rigidbody*>(comp.get()); other && other->world_ == this) return;
    for (const auto& comp : object.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) replaceCollider(*c);
    for (const auto& child : object.children()) claimColliders(*child, b, false);
}

void PhysicsWorld::releaseAttached(Rigidbody& b)
{
    // Gathers both kinds into a copy, as detaching edits parts_ and followers_.
    std::vector<Collider*> attached = b.parts_;
    attached.insert(attached.end(), b.followers_.begin(), b.followers_.end());
    for (Collider* c : attached) replaceCollider(*c);
}

void PhysicsWorld::markBodyDirty(Rigidbody& b)
{
    // The flag keeps a body in the list once, however many of its parts change.
    if (!b.shapeDirty_) {
        b.shapeDirty_ = true;
        dirtyBodies_.push_back(&b);
    }
    structureDirty_ = true;
}

// Searches from the collider's own object upwards and returns the nearest registered body, pending
// ones included, or null.
Rigidbody* PhysicsWorld::findBody(const Collider& c) const
{
    for (const GameObject* o = &c.gameObject(); o; o = o->parentObject())
        for (const auto& comp : o->components())
            if (auto* b = dynamic_cast<Rigidbody*>(comp.get()); b && b->world_ == this) return b;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Placement in Bullet

void PhysicsWorld::processPending()
{
    // Cleared before the work, and each list is swapped out before it is walked, so anything
    // queued meanwhile lands in the members and is not lost.
    structureDirty_ = false;
    // Bodies first, so that colliders find them.
    std::vector<Rigidbody*> bodies;
    bodies.swap(pendingBodies_);
    for (Rigidbody* b : bodies) createBody(*b);

    std::vector<Collider*> pending;
    pending.swap(pendingColliders_);
    for (Collider* c : pending) placeCollider(*c);

    // Rebuilt last, when the parts are in place, so that a new body with ten colliders is built
    // once and not ten times.
    std::vector<Rigidbody*> dirty;
    dirty.swap(dirtyBodies_);
    for (Rigidbody* b : dirty) rebuildBody(*b);
}

// Builds the shape, then either joins it to a body's compound or gives it a static Bullet object.
// Expects a detached collider, as detachCollider leaves it.
void PhysicsWorld::placeCollider(Collider& c)
{
    Transform& t = c.transform();
    // The scale is baked into the shape and remembered, so that keepsScale can tell later when the
    // shape must be built again.
    c.shapeScale_ = absScale(t);
    c.shape_ = c.createShape(c.shapeScale_);
    Rigidbody* body = findBody(c);
    // Triggers and colliders that cannot join, such as meshes, stay out of the compound even below
    // a body. They become followers with their own object.
    const bool part = body && !c.isTrigger_ && c.canJoinBody();
    // A part whose owner reports its moves is not watched.
    if (!part || !body->ownerMovesParts_) watch(c);
    t.localToWorld();  // clean, so that its next change queues it

    c.body_ = body;
    if (part) {
        // Parts are added to the compound when the body is rebuilt.
        c.placement_ = Collider::Placement::InBody;
        // Minus one marks a part that the compound does not hold yet; rebuildBody assigns the real
        // index.
        c.childIndex_ = -1;
        body->parts_.push_back(&c);
        markBodyDirty(*body);
        return;
    }
    if (body) body->followers_.push_back(&c);
    c.placement_ = Collider::Placement::Alone;
    c.object_ = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.shape_.get());
    o.setWorldTransform(transformPose(c));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Contacts with a trigger are still found, but the solver does not push anything apart for
    // them.
    if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Tag and pointer must be set before the object is added: the broadphase looks for pairs at
    // that moment, and wantsPair refuses an object it does not know.
    o.setUserIndex(kColliderTag);
    o.setUserPointer(&c);
    o.setFriction(kFriction);
    // The group and mask let everything through; the pair filter makes the choice.
    world_->addCollisionObject(&o, 1, -1);
    // Asleep, so that the step leaves its box alone until it moves.
    o.setActivationState(ISLAND_SLEEPING);
    // The last argument is true only for a collider that has not moved and belongs to no body.
    // Detaching does not clear moved_, so a collider that moved once stays in the moving kind when
    // it is placed again.
    index_->insert(c.query_, o, !c.moved_ && !body);
}

// Reverses placeCollider for whichever placement the collider has, and leaves the shape itself
// alive. Calling it on a collider without a placement does nothing.
void PhysicsWorld::detachCollider(Collider& c)
{
    switch (c.placement_) {
    case Collider::Placement::None: return;
    case Collider::Placement::Pending: std::erase(pendingColliders_, &c); break;
    case Collider::Placement::Alone:
        // Done while the object still has its pose and shape, which give the region to wake. A
        // trigger holds nothing up, so removing one wakes nobody.
        if (!c.isTrigger_) wakeBodiesNear(*c.object_);
        index_->remove(c.query_);
        world_->removeCollisionObject(c.object_.get());
        c.object_.reset();
        if (c.body_) std::erase(c.body_->followers_, &c);
        unwatch(c);
        break;
    case Collider::Placement::InBody: {
        Rigidbody& b = *c.body_;
        // Take the shape out at once (it is about to go away), keeping the
        // list of parts in the compound's order.
        int i = c.childIndex_;
        // Bullet fills the hole with its last child, and parts_ must do the same: A B C D without
        // index 1 becomes A D C on both sides. colliderOf relies on the two orders matching.
        if (i >= 0 && i < b.compound_->getNumChildShapes()) {
            b.compound_->removeChildShapeByIndex(i);
            b.parts_[size_t(i)] = b.parts_.back();
            b.parts_[size_t(i)]->childIndex_ = i;
            b.parts_.pop_back();
        } else {
            std::erase(b.parts_, &c);  // not in the compound yet
        }
        // Losing a part can leave the body without support, so it must not sleep through the
        // change.
        if (b.body_) b.body_->activate(true);
        markBodyDirty(b);
        unwatch(c);
        break;
    }
    }
    c.body_ = nullptr;
    c.childIndex_ = -1;
    c.partMoved_ = false;
    c.placement_ = Collider::Placement::None;
}

// Makes an empty body that is not in the world yet. Marking it dirty lets rebuildBody supply
// shape, mass and pose and add it. It has no motion state, because poses are copied back by
// writeBack.
void PhysicsWorld::createBody(Rigidbody& b)
{
    b.pending_ = false;
    // Without its own tree over the children the compound is cheap to change; 2 is only the
    // initial room for children.
    b.compound_ = std::make_unique<btCompoundShape>(false, 2);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get(), btVector3(0, 0, 0));
    info.m_friction = kFriction;
    b.body_ = std::make_unique<btRigidBody>(info);
    b.body_->setUserIndex(kBodyTag);
    b.body_->setUserPointer(&b);
    bodies_.push_back(&b);
    watch(b);
    b.transform().localToWorld();
    markBodyDirty(b);
}

// Takes the body out of each list and index that refers to it before freeing it. Releasing its
// parts has just marked it dirty, so dirtyBodies_ has to be cleaned as well.
void PhysicsWorld::destroyBody(Rigidbody& b)
{
    index_->remove(b.query_);
    if (b.body_ && b.body_->isInWorld()) world_->removeRigidBody(b.body_.get());
    unwatch(b);
    std::erase(bodies_, &b);
    std::erase(dirtyBodies_, &b);
    std::erase(reshapedBodies_, &b);
    b.partsMoved_ = false;
    b.poseMoved_ = false;
    b.finishQueued_ = false;
    b.partsToCheck_ = false;
    b.shapeDirty_ = false;
    // The body points at the compound, so it goes first.
    b.body_.reset();
    b.compound_.reset();
    b.parts_.clear();
    b.followers_.clear();
}

// Builds compound, mass and pose anew from parts_ and the current transforms. Needs each part's
// shape to exist already. Afterwards the child indices follow the order of parts_.
void PhysicsWorld::rebuildBody(Rigidbody& b)
{
    b.shapeDirty_ = false;
    btRigidBody& body = *b.body_;
    // The body stays out of the world while its shape, mass and flags change; addToWorld enters it
    // again with the new ones.
    if (body.isInWorld()) world_->removeRigidBody(&body);

    btCompoundShape& compound = *b.compound_;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    // Parts in the body's frame; the centre of mass is their volume-weighted centre.
    btTransform pose = objectPose(b.transform());
    // The pose holds only position and rotation, so child offsets are in world units whatever the
    // object's scale.
    btTransform toLocal = pose.inverse();
    std::vector<btTransform> local;
    local.reserve(b.parts_.size());
    btVector3 weighted(0, 0, 0);
    btScalar total = 0;
    for (Collider* c : b.parts_) {
        // Remembers how the part hangs below the body, so that chainHolds can later tell a moved
        // part from one merely carried along.
        recordChain(*c, b.transform());
        local.push_back(toLocal * transformPose(*c));
        btVector3 lo, hi;
        c->shape_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // The bounding box stands in for the true volume. The floor keeps flat shapes from giving
        // a total of zero. Volumes 1 and 2 at x = 0 and x = 3 put the centre at (0 + 6) / 3 = 2.
        btScalar volume = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
        weighted += local.back().getOrigin() * volume;
        total += volume;
    }
    btVector3 com = total > 0 ? weighted / total : btVector3(0, 0, 0);
    b.centerOfMass_ = toVec3(com);
    for (size_t i = 0; i < b.parts_.size(); ++i) {
        btTransform child = local[i];
        // Bullet takes a body's origin as its centre of mass, so children are stored relative to
        // it: with the centre at x = 2, a part at x = 3 becomes a child at x = 1.
        child.setOrigin(child.getOrigin() - com);
        compound.addChildShape(child, b.parts_[i]->shape_.get());
        b.parts_[i]->childIndex_ = static_cast<int>(i);
    }
    compound.recalculateLocalAabb();

    // Both flags are dropped first, so that a body switched from kinematic to dynamic does not
    // stay immovable.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.isKinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        // Speed left over from a time as a dynamic body must not live on in a kinematic one.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Without parts there is no shape to derive inertia from, and Bullet reads zero inertia as
        // unable to turn. A mass of 10 gets 1 on each axis.
        if (b.parts_.empty()) inertia.setValue(0.1f * b.mass_, 0.1f * b.mass_, 0.1f * b.mass_);
        else compound.calculateLocalInertia(b.mass_, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(b.mass_, inertia);
        // Fast small bodies (shells, projectiles) must not tunnel through walls.
        btVector3 lo, hi;
        compound.getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        // For a smallest extent of 0.2, sweeping starts when a step moves the body more than 0.1
        // and uses a sphere of radius 0.04. A threshold of zero, as for a body without parts,
        // turns sweeping off.
        btScalar smallest = b.parts_.empty() ? 0 : std::min({e.x(), e.y(), e.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.2f);
    }
    body.updateInertiaTensor();
    btTransform world = pose * offset(b.centerOfMass_);
    body.setWorldTransform(world);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
    // both alike keeps a rebuild from looking like a movement.
    body.setInterpolationWorldTransform(world);
    addToWorld(b);
}

void PhysicsWorld::addToWorld(Rigidbody& b)
{
    btRigidBody& body = *b.body_;
    world_->addRigidBody(&body, 1, -1);
    // A kinematic body that stops falls asleep like any other (a posted guard
    // then costs the step nothing) and wakes when its transform moves it.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
    // Comes after adding, because Bullet gives a body the world's gravity when it is added.
    b.applyMaterial();
    // A body without colliders has nothing for casts to hit.
    if (b.parts_.empty()) index_->remove(b.query_);
    else index_->insert(b.query_, body, false);
}

// Goes by bounding boxes and not by contacts, so a body that is merely close wakes too.
void PhysicsWorld::wakeBodiesNear(const btCollisionObject& object)
{
    // Bodies resting on geometry that goes away must not hang in the air.
    struct Waker : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override
        {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o && o->getUserIndex() == kBodyTag) o->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // Resting bodies can sit a hair above the surface, so the region reaches a little further than
    // the object.
    btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(lo - pad, hi + pad, waker);
}

// ---------------------------------------------------------------------------
// Transforms

// The map owns the records; each watched transform points at its own, so
// that a moved transform finds its colliders without a lookup.
void PhysicsWorld::watch(Collider& c)
{
    Transform& t = c.transform();
    // Makes the record on first use. The transform stores its address, so the container must not
    // move records when it grows.
    Watch& w = watches_[&t];
    // Several colliders can share a transform; they form a list linked through nextOnTransform_,
    // with the newest at the head.
    c.nextOnTransform_ = w.colliders;
    w.colliders = &c;
    t.setWatcher(&w);
}

// Tolerates a collider that was not watched, such as a part whose owner reports its moves: then
// there is no record, or the walk does not find it.
void PhysicsWorld::unwatch(Collider& c)
{
    Transform& t = c.transform();
    auto* w = static_cast<Watch*>(t.watcher());
    if (!w) return;
    // Walks the links rather than the colliders, so that removing the head needs no special case.
    for (Collider** link = &w->colliders; *link; link = &(*link)->nextOnTransform_) {
        if (*link == &c) {
            *link = c.nextOnTransform_;
            break;
        }
    }
    c.nextOnTransform_ = nullptr;
    // The record goes only when neither a collider nor a body uses it, and the transform lets go
    // of it before it is erased.
    if (!w->colliders && !w->body) {
        t.setWatcher(nullptr);
        watches_.erase(&t);
    }
}

void PhysicsWorld::watch(Rigidbody& b)
{
    Transform& t = b.transform();
    Watch& w = watches_[&t];
    w.body = &b;
    t.setWatcher(&w);
}

void PhysicsWorld::unwatch(Rigidbody& b)
{
    Transform& t = b.transform();
    auto* w = static_cast<Watch*>(t.watcher());
    // Leaves the record alone when it names another body.
    if (!w || w->body != &b) return;
    w->body = nullptr;
    if (!w->colliders) {
        t.setWatcher(nullptr);
        watches_.erase(&t);
    }
}

// Carries no scale, because Bullet poses cannot; scale lives in the shapes and in the child
// offsets.
btTransform PhysicsWorld::objectPose(const Transform& t) const
{
    return toBt(t.position(), t.rotation());
}

// The centre goes through the whole transform, scale included. With position (5, 0, 0), scale 2,
// no rotation and centre (1, 0, 0), the pose sits at (7, 0, 0).
btTransform PhysicsWorld::transformPose(const Collider& c) const
{
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center_), t.rotation());
}

// Gives the pose Bullet currently holds, which can differ from the transform until the next sync.
// A pending collider, or a part not yet in the compound, falls back to its transform.
btTransform PhysicsWorld::colliderPose(const Collider& c) const
{
    switch (c.placement_) {
    case Collider::Placement::Alone: return c.object_->getWorldTransform();
    case Collider::Placement::InBody:
        if (c.childIndex_ >= 0)
            return c.body_->body_->getWorldTransform() * c.body_->compound_->getChildTransform(c.childIndex_);
        break;
    default: break;
    }
    return transformPose(c);
}

// Must run before anything reads the Bullet world. Structure comes first, so that moves apply to
// placed objects; the second pass handles colliders that the drain queued again because their
// scale changed.
void PhysicsWorld::syncTransforms()
{
    if (structureDirty_) processPending();
    // A body can wait for its finish without any transform having been queued, through
    // partsReported.
    if (engine_.hasMovedTransforms() || !reshapedBodies_.empty()) drainMoved(false);
    if (structureDirty_) processPending();
}

void PhysicsWorld::drainMoved(bool afterStep)
{
    engine_.takeMovedTransforms(moved_);
    for (const Ref<Transform>& ref : moved_) {
        Transform* t = ref.get();
        // The transform may have been destroyed since it was queued.
        if (!t) continue;
        t->localToWorld();  // clean, so that its next change queues it again
        const auto* watch = static_cast<const Watch*>(t->watcher());
        if (!watch) continue;
        // Works on a copy, because replacing a collider can erase the record it came from.
        Watch w = *watch;
        // Right after a step only what rides on the bodies just written back
        // can have moved.
        if (w.body && !afterStep) syncBody(*w.body);
        for (Collider* c = w.colliders; c;) {
            // Read before the sync calls, since replacing c clears its link.
            Collider* next = c->nextOnTransform_;
            if (c->placement_ == Collider::Placement::Alone) syncAlone(*c);
            else if (c->placement_ == Collider::Placement::InBody && !afterStep) syncPart(*c);
            c = next;
        }
    }
    moved_.clear();
    // reshapeBody must not call queueFinish, which would grow the list during the walk.
    for (Rigidbody* b : reshapedBodies_) reshapeBody(*b);
    reshapedBodies_.clear();
}

// Moves a lone collider's object to its transform. A change of scale sends it back through
// placeCollider for a new shape.
void PhysicsWorld::syncAlone(Collider& c)
{
    if (!keepsScale(c.transform(), c.shapeScale_)) {
        replaceCollider(c);
        return;
    }
    btCollisionObject& o = *c.object_;
    o.setWorldTransform(transformPose(c));
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!c.moved_) {
        // It now counts as moving for trigger pairs: let the broadphase
        // look at its neighbours again.
        c.moved_ = true;
        // Relies on moved_ being set and the new pose being in place, as wantsPair and the new box
        // read them. The refresh replaces the proxy, so the old handle must not be used
        // afterwards.
        world_->refreshBroadphaseProxy(&o);
        proxy = o.getBroadphaseHandle();
    }
    btVector3 lo, hi;
    c.shape_->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3& fatLo = proxy->m_aabbMin;
    const btVector3& fatHi = proxy->m_aabbMax;
    // Compares the exact new box with the one the broadphase holds, which may be padded from an
    // earlier move.
    bool inside = lo.x() >= fatLo.x() && lo.y() >= fatLo.y() && lo.z() >= fatLo.z() && hi.x() <= fatHi.x() &&
                  hi.y() <= fatHi.y() && hi.z() <= fatHi.z();
    if (!inside) {
        // A box from 0 to 1 is entered as -0.25 to 1.25, so the collider can drift 0.25 either way
        // before this runs again.
        btVector3 pad(kMovingPad, kMovingPad, kMovingPad);
        broadphase_->setAabb(proxy, lo - pad, hi + pad, dispatcher_.get());
    }
    // A collider that just left the static tree must enter the dynamic one.
    if (!inside || c.query_.staticSlot >= 0 || c.query_.waitingSlot >= 0) index_->update(c.query_);
}

// Decides what a moved part needs: a new shape if its scale changed, nothing if a rebuild is due
// or the body carried it, otherwise a flag that reshapeBody works off.
void PhysicsWorld::syncPart(Collider& c)
{
    if (!keepsScale(c.transform(), c.shapeScale_)) {
        replaceCollider(c);
        return;
    }
    Rigidbody& b = *c.body_;
    if (c.childIndex_ < 0 || b.shapeDirty_) return;  // the rebuild reads the transforms
    // Queued only because the body above it moved: it rides along as it is.
    if (chainHolds(c, b.transform())) return;
    // The body redoes its moved parts together after the drain: one pose
    // inverse and one box for all of them.
    c.partMoved_ = true;
    b.partsMoved_ = true;
    queueFinish(b);
}

// Puts the body on the list for reshapeBody once; the flag is cleared there.
void PhysicsWorld::queueFinish(Rigidbody& b)
{
    if (b.finishQueued_) return;
    b.finishQueued_ = true;
    reshapedBodies_.push_back(&b);
}

// Stores the local transform of the part and of each object between it and the body. For a hand
// below an arm below the body that is hand and arm. The body is left out, as its movement carries
// the part along; a part on the body's own object has an empty chain.
void PhysicsWorld::recordChain(Collider& part, const Transform& bodyTransform)
{
    part.chain_.clear();
    for (const Transform* t = &part.transform(); t && t != &bodyTransform; t = t->parent())
        part.chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

bool PhysicsWorld::chainHolds(const Collider& part, const Transform& bodyTransform)
{
    const Transform* t = &part.transform();
    for (const Collider::ChainLink& link : part.chain_) {
        // The node is compared first, so a chain that has become shorter fails here before a null
        // t is read.
        if (t != link.node || t->localPosition() != link.position || t->localRotation() != link.rotation ||
            t->localScale() != link.scale)
            return false;
        t = t->parent();
    }
    // Catches an object inserted above the recorded chain, or a part that now hangs elsewhere.
    // With an empty chain it checks that the part sits on the body's own object.
    return t == &bodyTransform;
}

// Applies what the drain collected for one body: reported parts are checked, flagged ones get new
// child poses, and the box is updated once at the end.
void PhysicsWorld::reshapeBody(Rigidbody& b)
{
    b.finishQueued_ = false;
    if (b.partsToCheck_) {
        // The owner moved parts: find which, as the watch would have.
        b.partsToCheck_ = false;
        if (b.body_ && !b.shapeDirty_) {
            bool rescaled = false;
            for (Collider* part : b.parts_) {
                if (!keepsScale(part->transform(), part->shapeScale_)) {
                    rescaled = true;  // its shape is built again below
                    continue;
                }
                if (chainHolds(*part, b.transform())) continue;
                part->partMoved_ = true;
                b.partsMoved_ = true;
            }
            if (rescaled) {
                // Replacing a part edits b.parts_ and marks the body for a rebuild, so this works
                // on a copy and is kept out of the loop above.
                std::vector<Collider*> parts = b.parts_;
                for (Collider* part : parts)
                    if (!keepsScale(part->transform(), part->shapeScale_)) replaceCollider(*part);
            }
        }
    }
    const bool partsMoved = b.partsMoved_, poseMoved = b.poseMoved_;
    b.partsMoved_ = b.poseMoved_ = false;
    if (!b.body_ || b.shapeDirty_) {
        // The coming rebuild reads the transforms anyway; flags left set would make the next
        // reshape redo these parts for nothing.
        for (Collider* part : b.parts_) part->partMoved_ = false;
        return;
    }
    if (partsMoved) {
        btTransform toLocal = objectPose(b.transform()).inverse();
        btVector3 com = toBt(b.centerOfMass_);
        for (Collider* part : b.parts_) {
            if (!part->partMoved_) continue;
            part->partMoved_ = false;
            recordChain(*part, b.transform());
            // The same arithmetic as in rebuildBody, but with the stored centre of mass: moving
            // parts leaves centre and inertia as the last rebuild set them.
            btTransform child = toLocal * transformPose(*part);
            child.setOrigin(child.getOrigin() - com);
            // The false puts off the compound's box, which is worked out once after the loop.
            b.compound_->updateChildTransform(part->childIndex_, child, false);
        }
        b.compound_->recalculateLocalAabb();
    }
    if (!partsMoved && !poseMoved) return;
    // One box for the body whatever moved: its pose, its parts or both.
    world_->updateSingleAabb(b.body_.get());
    index_->update(b.query_);
}

// Carries a transform set from outside into the Bullet body. The transform marks the object's
// origin and Bullet wants the centre of mass: an unrotated object at (5, 0, 0) with its centre at
// (0, 1, 0) puts the body at (5, 1, 0).
void PhysicsWorld::syncBody(Rigidbody& b)
{
    if (b.shapeDirty_) return;  // the rebuild places it
    btRigidBody& body = *b.body_;
    btTransform pose = objectPose(b.transform()) * offset(b.centerOfMass_);
    body.setWorldTransform(pose);
    // A dynamic body whose transform was set is teleported there; a kinematic
    // one keeps its last pose so the step works out its velocity.
    if (!b.isKinematic_) body.setInterpolationWorldTransform(pose);
    body.activate(true);
    // Its box is redone after the drain, with its moved parts.
    b.poseMoved_ = true;
    queueFinish(b);
}

// Sets the transforms only; the sync that follows in fixedStep passes them to Bullet, so this must
// run before it. Each target is used once. A body still pending is not in bodies_ and keeps its
// target for a later step.
void PhysicsWorld::applyMoveTargets()
{
    for (Rigidbody* b : bodies_) {
        if (!b->hasMovePosition_ && !b->hasMoveRotation_) continue;
        Transform& t = b->transform();
        if (b->hasMovePosition_) t.setPosition(b->movePosition_);
        if (b->hasMoveRotation_) t.setRotation(b->moveRotation_);
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
    }
}

// Copies simulated poses to the transforms, taking the centre-of-mass offset out again. Kinematic
// bodies are skipped because their transforms lead, sleeping ones because they have not moved.
void PhysicsWorld::writeBack()
{
    for (Rigidbody* b : bodies_) {
        btRigidBody& body = *b->body_;
        if (b->isKinematic_ || !body.isActive()) continue;
        btTransform pose = body.getWorldTransform() * offset(-b->centerOfMass_);
        Transform& t = b->transform();
        // Setting the transform also queues it as moved, which is how drainMoved(true) finds the
        // colliders that ride on the body.
        t.setPosition(toVec3(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        // The step computed boxes before moving the bodies; casts need the new ones.
        world_->updateSingleAabb(b->body_.get());
        index_->update(b->query_);
    }
}

// Runs on both sides of the step: before it for speeds set from outside, after it for spin gained
// from contacts.
void PhysicsWorld::clampAngularVelocities()
{
    for (Rigidbody* b : bodies_) {
        btRigidBody& body = *b->body_;
        if (b->isKinematic_ || !body.isActive()) continue;
        btScalar limit = glm::radians(b->maxAngularVelocity_);
        btVector3 w = body.getAngularVelocity();
        btScalar len = w.length();
        // Shortens the vector and keeps its axis: a limit of 360 degrees is about 6.28 radians per
        // second, so a spin of 12.56 is halved.
        if (len > limit) body.setAngularVelocity(len > 0 ? w * (limit / len) : btVector3(0, 0, 0));
    }
}

// ---------------------------------------------------------------------------
// Stepping and triggers

void PhysicsWorld::fixedStep()
{
    // With time stopped nothing moves, and move targets stay set until a later step.
    if (engine_.time().timeScale() <= 0.0f) return;
    applyMoveTargets();
    syncTransforms();
    clampAngularVelocities();
    // Zero substeps makes Bullet advance by exactly this length, with no time carried over and no
    // interpolation.
    world_->stepSimulation(btScalar(Time::kFixedStep), 0);
    clampAngularVelocities();
    writeBack();
    drainMoved(true);
    if (structureDirty_) processPending();
    // Comes last, so that handlers see transforms and bodies in their final poses for this step.
    detectTriggerEntries();
}

// Solid pairs need a dynamic side, because nothing else can be pushed; trigger pairs need a side
// that moves. A kinematic body against a wall is dropped, the same body against a trigger is kept.
bool PhysicsWorld::wantsPair(const btCollisionObject& a, const btCollisionObject& b) const
{
    struct Side {
        Rigidbody* body = nullptr;
        bool known = false, trigger = false, moves = false, dynamic = false;
    };
    auto describe = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kBodyTag) {
            auto* body = static_cast<Rigidbody*>(o.getUserPointer());
            s = {body, true, false, true, !body->isKinematic_};
        } else if (o.getUserIndex() == kColliderTag) {
            auto* c = static_cast<Collider*>(o.getUserPointer());
            // A lone collider counts as moving once it has moved or when it rides on a body, but
            // it is not dynamic.
            s = {c->body_, true, c->isTrigger_, c->body_ != nullptr || c->moved_, false};
        }
        return s;
    };
    Side x = describe(a), y = describe(b);
    if (!x.known || !y.known) return false;
    if (x.body && x.body == y.body) return false;  // parts and riders of one body
    if (x.trigger || y.trigger) {
        if (!x.moves && !y.moves) return false;
    } else if (!x.dynamic && !y.dynamic) {
        return false;
    }
    return !objectsIgnore(a, b);
}

// The lists are kept the same on both sides, so an empty one on either settles it without a
// search.
bool PhysicsWorld::ignored(const Collider& a, const Collider& b) const
{
    if (a.ignored_.empty() || b.ignored_.empty()) return false;
    return std::find(a.ignored_.begin(), a.ignored_.end(), &b) != a.ignored_.end();
}

// Bullet pairs whole objects and not parts, so a single ignored pair of parts is enough to drop
// the pair of bodies.
bool PhysicsWorld::objectsIgnore(const btCollisionObject& a, const btCollisionObject& b) const
{
    auto partsOf = [](const btCollisionObject& o, Collider*& single) -> std::span<Collider* const> {
        if (o.getUserIndex() == kBodyTag) {
            const auto& parts = static_cast<const Rigidbody*>(o.getUserPointer())->parts_;
            return {parts.data(), parts.size()};
        }
        single = static_cast<Collider*>(o.getUserPointer());
        // The span points at the caller's variable, which therefore has to outlive it.
        return {&single, 1};
    };
    Collider* singleA = nullptr;
    Collider* singleB = nullptr;
    std::span<Collider* const> pa = partsOf(a, singleA);
    std::span<Collider* const> pb = partsOf(b, singleB);
    for (Collider* ca : pa) {
        if (ca->ignored_.empty()) continue;
        for (Collider* cb : pb)
            if (ignored(*ca, *cb)) return true;
    }
    return false;
}

// Turns a Bullet object and child index into the collider there. The index counts only for bodies,
// where it matches parts_; out of range it gives null.
Collider* PhysicsWorld::colliderOf(const btCollisionObject& object, int part) const
{
    if (object.getUserIndex() == kColliderTag) return static_cast<Collider*>(object.getUserPointer());
    if (object.getUserIndex() == kBodyTag) {
        const auto* b = static_cast<const Rigidbody*>(object.getUserPointer());
        if (part >= 0 && size_t(part) < b->parts_.size()) return b->parts_[size_t(part)];
    }
    return nullptr;
}

// Collects the touching trigger pairs from the step's contacts, lets triggers_ work out the
// entries, then tells both sides of each.
void PhysicsWorld::detectTriggerEntries()
{
    triggers_.begin();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *m->getBody0();
        const btCollisionObject& b = *m->getBody1();
        // Two solid objects cannot make a trigger event.
        if (a.hasContactResponse() && b.hasContactResponse()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Bullet also keeps contact points that are still slightly apart; only touching or
            // overlapping ones count.
            if (p.getDistance() > 0) continue;
            Collider* ca = colliderOf(a, p.m_index0);
            Collider* cb = colliderOf(b, p.m_index1);
            if (!ca || !cb || ca == cb || (!ca->isTrigger_ && !cb->isTrigger_) || ignored(*ca, *cb)) continue;
            triggers_.add(ca->id_, ca, cb->id_, cb);
        }
    }
    triggers_.finish(entered_);
    if (entered_.empty()) return;

    // Handlers may disable or destroy colliders: hold the pairs by handle.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> events;
    events.reserve(entered_.size());
    for (auto& [a, b] : entered_) events.emplace_back(a, b);
    auto stillHere = [this](const Ref<Collider>& c) { return c && c->world_ == this; };
    for (auto& [a, b] : events) {
        if (!stillHere(a) || !stillHere(b)) continue;
        notifyEntry(*a, *b);
        // Checked again because the first handler may have removed either collider.
        if (!stillHere(a) || !stillHere(b)) continue;
        notifyEntry(*b, *a);
    }
}

// Tells the behaviours on the collider's own object, then those on its body's object if that is
// another one, so that no object is told twice.
void PhysicsWorld::notifyEntry(Collider& self, Collider& other)
{
    auto deliver = [&other](GameObject& object) {
        const auto& comps = object.components();
        // The index and the size read anew each round stay valid when the list grows, which
        // iterators would not.
        for (size_t i = 0; i < comps.size(); ++i) {  // handlers may add components
            Component* comp = comps[i].get();
            if (!comp->isBehaviour() || comp->isDestroyed()) continue;
            auto* b = static_cast<Behaviour*>(comp);
            if (b->isActiveAndEnabled()) b->onTriggerEnter(other);
        }
    };
    GameObject& own = self.gameObject();
    Rigidbody* body = self.body_;
    deliver(own);
    if (body && &body->gameObject() != &own) deliver(body->gameObject());
}

// Records or lifts the exception on both colliders and corrects the pairs Bullet already has. Both
// must be registered here; asking for the state already in force changes nothing.
void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore)
{
    if (&a == &b || a.world_ != this || b.world_ != this) return;
    bool has = std::find(a.ignored_.begin(), a.ignored_.end(), &b) != a.ignored_.end();
    if (has == ignore) return;
    btCollisionObject* oa = liveObject(a);
    btCollisionObject* ob = liveObject(b);
    if (ignore) {
        a.ignored_.push_back(&b);
        b.ignored_.push_back(&a);
        // The filter is not asked about existing pairs, so this one has to be removed by hand. An
        // object not yet in Bullet has no pair to remove.
        if (oa && ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
            broadphase_->getOverlappingPairCache()->removeOverlappingPair(oa->getBroadphaseHandle(),
                                                                          ob->getBroadphaseHandle(), dispatcher_.get());
    } else {
        std::erase(a.ignored_, &b);
        std::erase(b.ignored_, &a);
        // Let the broadphase find the pair again.
        if (oa && oa->getBroadphaseHandle()) world_->refreshBroadphaseProxy(oa);
    }
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const
{
    return std::find(a.ignored_.begin(), a.ignored_.end(), &b) != a.ignored_.end();
}

// The Bullet object that stands for the collider, which for a part is its whole body, or null
// while it is not in the world.
btCollisionObject* PhysicsWorld::liveObject(const Collider& c) const
{
    if (c.placement_ == Collider::Placement::Alone) return c.object_.get();
    if (c.placement_ == Collider::Placement::InBody && c.body_ && c.body_->body_ && c.body_->body_->isInWorld())
        return c.body_->body_.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Queries

bool PhysicsWorld::passes(const Collider& c, LayerMask mask, HitTriggers triggers) const
{
    // Triggers are left out only for Ignore; any other setting lets them through to the layer
    // test.
    if (c.isTrigger_ && triggers == HitTriggers::Ignore) return false;
    return mask.contains(c.gameObject().layer());
}

void PhysicsWorld::fillHit(RaycastHit& hit, Collider& c, const Vec3& point, const Vec3& normal, float distance) const
{
    hit.collider = &c;
    // Followers have body_ set too, so a hit on a mesh below a body reports that body.
    if (c.body_) hit.rigidbody = c.body_;
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
}

// Tests the colliders of each broadphase leaf the ray reaches; keeps the
// nearest hit (shortening the ray as it goes) or every hit.
class PhysicsWorld::RayHits : public RayVisitor {
public:
    struct Found {
        Collider* collider;
        ShapeHit hit;
    };

    RayHits(const PhysicsWorld& world, LayerMask mask, HitTriggers triggers, bool all)
        : world_(world), mask_(mask), triggers_(triggers), all_(all)
    {
    }

    void visit(const btCollisionObject& object, float& limit) override
    {
        if (object.getUserIndex() == kColliderTag) {
            auto& c = *static_cast<Collider*>(object.getUserPointer());
            test(c, RayShape::of(*c.shape_, object.getWorldTransform()), limit);
        } else if (object.getUserIndex() == kBodyTag) {
            const auto& body = *static_cast<const Rigidbody*>(object.getUserPointer());
            const btTransform& pose = object.getWorldTransform();
            // Each part is tested by itself, so the hit names the part, and a near hit shortens
            // the ray for the parts after it.
            for (Collider* part : body.parts_)
                test(*part, RayShape::of(*part->shape_, pose * body.compound_->getChildTransform(part->childIndex_)),
                     limit);
        }
    }

    void visitStatic(const RayShape& shape, const void* user, float& limit) override
    {
        // Static leaves are lone colliders: the user data is the collider.
        // Ask for it now so that it arrives while the shape is tested.
        __builtin_prefetch(user);
        test(*static_cast<Collider*>(const_cast<void*>(user)), shape, limit);
    }

    btVector3 origin{0, 0, 0};
    // castRay stores a unit vector here, which makes hit distances world units.
    btVector3 direction{0, 0, 1};
    Found nearest{nullptr, {}};
    std::vector<Found> found;  // every hit, when all are wanted

private:
    void test(Collider& c, const RayShape& shape, float& limit)
    {
        // The shape first: it is at hand, the collider's layer is another
        // cache miss away and most tests miss anyway.
        ShapeHit hit;
        if (!raycastShape(shape, origin, direction, limit, hit)) return;
        if (!world_.passes(c, mask_, triggers_)) return;
        if (all_) {
            found.push_back({&c, hit});
        } else {
            // The limit belongs to the tree walk, so lowering it also spares boxes further away.
            // When all hits are wanted it stays as it was.
            limit = hit.distance;
            nearest = {&c, hit};
        }
    }

    const PhysicsWorld& world_;
    LayerMask mask_;
    HitTriggers triggers_;
    bool all_;
};

// Shared by raycast and raycastAll; returns whether the visitor found anything.
bool PhysicsWorld::castRay(const Vec3& origin, const Vec3& direction, float maxDistance, RayHits& visitor)
{
    syncTransforms();
    float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
    visitor.origin = toBt(origin);
    visitor.direction = toBt(direction / length);
    // Caps an infinite distance at a finite length.
    float limit = std::min(maxDistance, kMaxCastDistance);
    index_->refresh();
    index_->cast(visitor.origin, visitor.direction, limit, visitor);
    return visitor.nearest.collider || !visitor.found.empty();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, HitTriggers triggers)
{
    RayHits visitor(*this, mask, triggers, false);
    std::optional<RaycastHit> result;
    if (!castRay(origin, direction, maxDistance, visitor)) return result;
    const RayHits::Found& f = visitor.nearest;
    Vec3 dir = toVec3(visitor.direction);
    result.emplace();
    // The direction is the normalized one: for (0, 0, 2) and a hit at distance 5, the point lies 5
    // along z and not 10.
    fillHit(*result, *f.collider, origin + dir * f.hit.distance, toVec3(f.hit.normal), f.hit.distance);
    return result;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, HitTriggers triggers)
{
    std::vector<RaycastHit> hits;
    RayHits visitor(*this, mask, triggers, true);
    if (!castRay(origin, direction, maxDistance, visitor)) return hits;
    // Hits arrive in the order of the tree walk, which follows boxes and not surfaces, so they are
    // sorted nearest first.
    std::sort(visitor.found.begin(), visitor.found.end(), [](const RayHits::Found& a, const RayHits::Found& b) {
        return a.hit.distance < b.hit.distance;
    });
    Vec3 dir = toVec3(visitor.direction);
    hits.resize(visitor.found.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        const RayHits::Found& f = visitor.found[i];
        fillHit(hits[i], *f.collider, origin + dir * f.hit.distance, toVec3(f.hit.normal), f.hit.distance);
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::linecast(const Vec3& from, const Vec3& to, LayerMask mask,
                                                 HitTriggers triggers)
{
    Vec3 d = to - from;
    float length = glm::length(d);
    // Two equal points give no direction, so there is no hit.
    if (!(length > 0.0f)) return std::nullopt;
    return raycast(from, d, length, mask, triggers);
}

// The nearest collider a swept sphere touches, resolved to the part of a body.
class PhysicsWorld::SweepHit : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHit(const PhysicsWorld& world, LayerMask mask, HitTriggers triggers)
        : world_(world), mask_(mask), triggers_(triggers)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o) return false;
        if (o->getUserIndex() == kColliderTag)
            return world_.passes(*static_cast<const Collider*>(o->getUserPointer()), mask_, triggers_);
        // A body passes as a whole because its parts can be on different layers; addSingleResult
        // checks the part that was hit.
        return o->getUserIndex() == kBodyTag;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override
    {
        // A sphere that starts in contact does not hit what it touches.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        // For a compound Bullet reports the child index in this field. Lone colliders ignore it,
        // even when it is a real triangle number.
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = world_.colliderOf(*r.m_hitCollisionObject, part);
        if (!c || !world_.passes(*c, mask_, triggers_) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        // Despite its name, this point arrives in world space for sweeps, so it needs no
        // conversion.
        point = r.m_hitPointLocal;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};

private:
    const PhysicsWorld& world_;
    LayerMask mask_;
    HitTriggers triggers_;
};

// Sweeps the shared sphere through Bullet's own broadphase and not through the ray index. The
// distance returned is how far the sphere's centre travelled: a fraction of 0.3 over 10 units
// gives 3.
std::optional<RaycastHit> PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, LayerMask mask, HitTriggers triggers)
{
    syncTransforms();
    float length = glm::length(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    Vec3 dir = direction / length;
    float distance = std::min(maxDistance, kMaxCastDistance);
    querySphere_->setUnscaledRadius(radius);
    btTransform from = offset(origin);
    btTransform to = offset(origin + dir * distance);
    SweepHit sweep(*this, mask, triggers);
    world_->convexSweepTest(querySphere_.get(), from, to, sweep);
    if (!sweep.collider) return std::nullopt;
    std::optional<RaycastHit> result(std::in_place);
    fillHit(*result, *sweep.collider, toVec3(sweep.point), glm::normalize(toVec3(sweep.normal)),
            sweep.m_closestHitFraction * distance);
    return result;
}

// Every collider touching the query sphere.
class PhysicsWorld::Overlaps : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const PhysicsWorld& world, const btCollisionObject& query, LayerMask mask, HitTriggers triggers)
        : world_(world), query_(query), mask_(mask), triggers_(triggers)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o || o == &query_) return false;
        if (o->getUserIndex() == kColliderTag)
            return world_.passes(*static_cast<const Collider*>(o->getUserPointer()), mask_, triggers_);
        return o->getUserIndex() == kBodyTag;
    }

    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override
    {
        if (p.getDistance() > 0) return 0;
        // Bullet may pass the two objects in either order, so the query is picked out by address.
        bool queryIsA = a->getCollisionObject() == &query_;
        const btCollisionObject& other = *(queryIsA ? b : a)->getCollisionObject();
        Collider* c = world_.colliderOf(other, queryIsA ? indexB : indexA);
        // A collider touched at several points is added several times; overlapSphere removes the
        // repeats.
        if (c && world_.passes(*c, mask_, triggers_)) found.push_back(c);
        return 0;
    }

    std::vector<Collider*> found;

private:
    const PhysicsWorld& world_;
    const btCollisionObject& query_;
    LayerMask mask_;
    HitTriggers triggers_;
};

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                       HitTriggers triggers)
{
    syncTransforms();
    std::vector<Ref<Collider>> result;
    if (!(radius > 0.0f)) return result;
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setWorldTransform(offset(center));
    Overlaps overlaps(*this, *queryObject_, mask, triggers);
    world_->contactTest(queryObject_.get(), overlaps);
    // Sorting by id puts repeats next to each other, as unique needs, and returns the colliders in
    // the order they were registered.
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    overlaps.found.erase(std::unique(overlaps.found.begin(), overlaps.found.end()), overlaps.found.end());
    result.reserve(overlaps.found.size());
    for (Collider* c : overlaps.found) result.emplace_back(c);
    return result;
}

} // namespace eng
