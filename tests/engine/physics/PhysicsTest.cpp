/*
 * Builds small scenes in a real engine and measures the physics world from outside, by rays,
 * sweeps, overlaps, body speeds and recorded trigger entries. Queries see transforms, enabled
 * flags and new colliders at once, so many checks run no frame. Motion of bodies, trigger reports
 * and the removal of destroyed objects need frames to run first. Loops that build objects for each
 * case destroy them and run a frame, so that the next case starts empty.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Records the trigger entries its object receives.
class EntryLog : public Behaviour {
    TM_COMPONENT(EntryLog, Behaviour)
public:
    std::vector<std::string> entered;
    void onTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
};

// A mask with one bit set: layer 13 gives 1 << 13 = 8192. The layer must be 0 to 31.
LayerMask only(int layer) { return LayerMask{1u << layer}; }

class PhysicsTest : public ::testing::Test {
protected:
    // The engine and the physics world already exist here, since member initialisers run first;
    // the types are added before a test creates its components.
    PhysicsTest() { registerPhysicsTypes(types); }

    // The position is in world space even under a parent: Head at {0, 5, 5} below Soldier at {0,
    // 5, 0} gets the local offset {0, 0, 5}.
    GameObject& object(const std::string& name, const Vec3& position, Transform* parent = nullptr)
    {
        GameObject& go = engine.activeScene().createObject(name, parent);
        go.transform().setPosition(position);
        return go;
    }
    // The size goes on the collider and the transform's scale is left alone. Returns the collider;
    // callers reach the object through it.
    BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1), int layer = 0)
    {
        GameObject& go = object(name, position);
        go.setLayer(layer);
        auto& c = go.addComponent<BoxCollider>();
        c.setSize(size);
        return c;
    }
    // A miss reads as "none", and so does a hit without a game object, so a failed comparison
    // prints a name instead of reading an empty optional.
    std::string hitName(const std::optional<RaycastHit>& hit) const
    {
        return hit && hit->gameObject() ? hit->gameObject()->name() : std::string("none");
    }

    // These three must stay in this order, as each is built from the one above.
    TypeRegistry types;
    Engine engine{types};
    PhysicsWorld& physics = engine.emplaceSystem<PhysicsWorld>(engine);
};

TEST_F(PhysicsTest, RayHitsTheNearestColliderThatTheMaskAndDistanceAllow)
{
    box("Near", {0, 0, 5});                   // front face at 4.5
    box("Character", {0, 0, 10}, Vec3(1), 13);  // 9.5
    box("Volume", {0, 0, 15}, Vec3(1), 2);      // 14.5, on "Ignore Raycast"
    box("Aside", {3, 0, 2});

    // Layer 2 is not among the default layers. ~1u drops layer 0, so Near is passed over and
    // Character is next at 9.5; a limit of 9.0 ends before that face and 9.6 reaches it. With
    // layers 0 and 13 removed from the default set, nothing on the ray remains.
    struct Case {
        LayerMask mask;
        float maxDistance;
        const char* expected;
        float distance;
    } cases[] = {
        {PhysicsWorld::kDefaultLayers, PhysicsWorld::kInfinity, "Near", 4.5f},
        {LayerMask{~1u}, PhysicsWorld::kInfinity, "Character", 9.5f},
        {only(13), 9.0f, "none", 0},
        {only(13), 9.6f, "Character", 9.5f},
        {LayerMask{PhysicsWorld::kDefaultLayers.bits & ~((1u << 0) | (1u << 13))}, PhysicsWorld::kInfinity, "none", 0},
        {only(2), 100.0f, "Volume", 14.5f},
        {PhysicsWorld::kDefaultLayers, 4.4f, "none", 0},
    };
    for (const Case& c : cases) {
        // The direction has length 2, yet distances are expected in world units and not in
        // multiples of the vector.
        auto hit = physics.raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask);
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(hitName(hit), c.expected);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
        EXPECT_FALSE(hit->rigidbody);
    }

    // Nearest first, and two hits because the default layers leave out Volume.
    auto all = physics.raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name(), "Near");
    EXPECT_EQ(all[1].gameObject()->name(), "Character");
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, PhysicsWorld::kAllLayers).size(), 3u);
}

TEST_F(PhysicsTest, RayMeetsEachShapeAtItsSurface)
{
    // One shape at a time, a ray along +Z from the origin.
    struct Case {
        const char* shape;
        Vec3 euler;
        float distance;
        Vec3 normal;
    } cases[] = {
        {"box", {0, 30, 0}, 10.0f - 0.5f / 0.8660254f, {-0.5f, 0, -0.8660254f}},  // turned right
        {"sphere", {0, 0, 0}, 9.0f, {0, 0, -1}},
        {"capsule-y", {0, 0, 0}, 9.5f, {0, 0, -1}},          // side of the cylinder
        {"capsule-z", {0, 0, 0}, 8.5f, {0, 0, -1}},          // tip of the end sphere
        {"capsule-x-tilted", {0, 90, 0}, 8.5f, {0, 0, -1}},  // along x, turned to lie along z
        {"mesh", {0, 0, 0}, 9.0f, {0, 0, -1}},
    };
    // The box's turned face lies 0.5 / cos 30 = 0.577 before the centre along the ray, giving
    // 9.423. A capsule 3 long shows its side at 10 - 0.5 or its tip at 10 - 1.5, depending on
    // which way its axis runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        GameObject& go = object(c.shape, {0, 0, 10});
        go.transform().setEulerAngles(c.euler);
        std::string s = c.shape;
        if (s == "box") go.addComponent<BoxCollider>();
        if (s == "sphere") go.addComponent<SphereCollider>().setRadius(1.0f);
        if (s.rfind("capsule", 0) == 0) {
            auto& cap = go.addComponent<CapsuleCollider>();
            cap.setHeight(3.0f);
            cap.setDirection(s == "capsule-y" ? CapsuleDirection::Y
                                              : s == "capsule-z" ? CapsuleDirection::Z : CapsuleDirection::X);
        }
        if (s == "mesh") go.addComponent<MeshCollider>().addBox({0, 0, 0}, Vec3(2));

        auto hit = physics.raycast({0, 0, 0}, {0, 0, 1});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
        // From inside, a solid is not hit; a mesh is not hit from behind its faces.
        EXPECT_FALSE(physics.raycast({0, 0, 10}, {0, 0, 1}, 5.0f));
        // Destruction takes effect at the end of a frame; without the run the next shape would
        // stand in the same place as this one.
        engine.destroy(go);
        engine.runFrames(1);
    }
}

TEST_F(PhysicsTest, CastsSeeTriggersUnlessToldNot)
{
    box("Volume", {0, 0, 5}).setIsTrigger(true);
    box("Wall", {0, 0, 8});
    EXPECT_EQ(hitName(physics.raycast({0, 0, 0}, {0, 0, 1})), "Volume");
    EXPECT_EQ(hitName(physics.raycast({0, 0, 0}, {0, 0, 1}, 100, PhysicsWorld::kDefaultLayers, HitTriggers::Ignore)),
              "Wall");
    // The small sphere lies wholly inside the box, and an overlap counts that.
    EXPECT_EQ(physics.overlapSphere({0, 0, 5}, 0.2f).size(), 1u);
    EXPECT_TRUE(physics.overlapSphere({0, 0, 5}, 0.2f, PhysicsWorld::kAllLayers, HitTriggers::Ignore).empty());
}

TEST_F(PhysicsTest, SphereCastHitsWhatTheRayPassesBy)
{
    box("Post", {0.8f, 0, 5});  // spans x 0.3 .. 1.3, front face at z 4.5
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));

    // The edge is 0.3 to the side of a sphere of radius 0.5, so contact comes sqrt(0.25 - 0.09) =
    // 0.4 before the face, at 4.1.
    auto hit = physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_EQ(hitName(hit), "Post");
    // The sphere touches the front edge at x 0.3 when its centre is 0.4 short
    // of the face (Bullet's sweep is good to a few centimetres).
    EXPECT_NEAR(hit->distance, 4.1f, 0.03f);
    EXPECT_NEAR(hit->point.x, 0.3f, 0.03f);
    EXPECT_NEAR(hit->point.z, 4.5f, 0.03f);

    // Three misses: the limit of 4.0 ends before 4.1, a radius of 0.2 does not reach x 0.3, and
    // the last mask drops layer 0.
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100.0f, LayerMask{~1u}));
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOnTheMask)
{
    box("Touching", {1.4f, 0, 0});  // near face at 0.9
    box("Far", {3, 0, 0});
    box("Character", {-1.2f, 0, 0}, Vec3(1), 13);
    // Keeps the order of the result, and the comparisons below depend on it.
    auto names = [](const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (auto& c : found) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Touching", "Character"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 1.0f, only(13))), (std::vector<std::string>{"Character"}));
    EXPECT_TRUE(physics.overlapSphere({0, 0, 0}, 0.5f).empty());
}

// A mover walks through a trigger volume one frame step at a time, moved by
// its transform: with a kinematic body, and as a plain collider.
class TriggerWalkTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerWalkTest, ReportsOneEntryPerPassOnBothObjects)
{
    bool withBody = GetParam();
    // The volume spans z 4 to 6 and the mover reaches 0.5 to each side, so they overlap while the
    // mover's z lies between 3.5 and 6.5.
    BoxCollider& volume = box("Escape", {0, 0, 5}, Vec3(2));
    volume.setIsTrigger(true);
    auto& volumeLog = volume.gameObject().addComponent<EntryLog>();
    // Level geometry already inside the volume does not count.
    box("Floor", {0, -0.5f, 5}, {4, 0.5f, 4});

    BoxCollider& mover = box("Guards", {0, 0, -2});
    if (withBody) mover.gameObject().addComponent<Rigidbody>().setIsKinematic(true);
    auto& moverLog = mover.gameObject().addComponent<EntryLog>();

    auto walkTo = [&](float z) {
        Transform& t = mover.transform();
        while (std::abs(t.position().z - z) > 1e-3f) {
            // At most 0.1 per frame, with the last step shortened so that the mover lands on z
            // instead of stepping back and forth over it.
            float step = std::clamp(z - t.position().z, -0.1f, 0.1f);
            t.setPosition(t.position() + Vec3(0, 0, step));
            engine.runFrames(1);
        }
        // Gives the physics step time to report a contact made by the last move.
        engine.runFrames(3);
    };
    walkTo(2.0f);
    EXPECT_TRUE(volumeLog.entered.empty());
    walkTo(12.0f);
    EXPECT_EQ(volumeLog.entered, (std::vector<std::string>{"Guards"}));
    EXPECT_EQ(moverLog.entered, (std::vector<std::string>{"Escape"}));
    walkTo(-2.0f);
    EXPECT_EQ(volumeLog.entered.size(), 2u);
    EXPECT_EQ(moverLog.entered.size(), 2u);

    // A disabled handler hears nothing; leaving the world and coming back inside is a new entry.
    walkTo(5.0f);
    ASSERT_EQ(volumeLog.entered.size(), 3u);
    moverLog.setEnabled(false);
    // Turning off the collider takes the mover out of the volume, so turning it on again inside
    // makes the fourth entry; its own log is disabled and stays at three.
    mover.setEnabled(false);
    engine.runFrames(3);
    mover.setEnabled(true);
    engine.runFrames(3);
    EXPECT_EQ(volumeLog.entered.size(), 4u);
    EXPECT_EQ(moverLog.entered.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerWalkTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "KinematicBody" : "PlainCollider"; });

TEST_F(PhysicsTest, TriggerEntryNamesThePartOfABodyAndReachesTheBody)
{
    // Covers y -1 to 1 and z 4 to 6. The head, 0.3 in radius and falling at 5 per second from y 5,
    // touches it at y 1.3, after 0.74 s; the root's box stays near z 0, clear of it.
    BoxCollider& volume = box("Volume", {0, 0, 5}, Vec3(2));
    volume.setIsTrigger(true);
    auto& volumeLog = volume.gameObject().addComponent<EntryLog>();
    GameObject& root = object("Soldier", {0, 5, 0});
    root.addComponent<BoxCollider>();
    auto& rb = root.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    auto& rootLog = root.addComponent<EntryLog>();
    GameObject& head = object("Head", {0, 5, 5}, &root.transform());
    head.addComponent<SphereCollider>().setRadius(0.3f);
    auto& headLog = head.addComponent<EntryLog>();

    // The body drops 5 m: the head passes through the volume, the root box beside it.
    rb.setVelocity({0, -5, 0});
    engine.runSeconds(1.0);
    EXPECT_EQ(volumeLog.entered, (std::vector<std::string>{"Head"}));
    EXPECT_EQ(headLog.entered, (std::vector<std::string>{"Volume"}));
    // One contact is told to the part's own object and to the object with the body, under the
    // volume's name both times.
    EXPECT_EQ(rootLog.entered, (std::vector<std::string>{"Volume"}));
}

TEST_F(PhysicsTest, ImpulsesAndVelocityChangesMoveBodiesByTheirMass)
{
    struct Case {
        ForceMode mode;
        float mass;
        float speed;
    } cases[] = {{ForceMode::Impulse, 1, 2}, {ForceMode::Impulse, 4, 0.5f}, {ForceMode::VelocityChange, 4, 2}};
    for (const Case& c : cases) {
        GameObject& go = object("Crate", {0, 0, 0});
        go.addComponent<BoxCollider>();
        auto& rb = go.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setMass(c.mass);
        // An impulse is divided by the mass, 2 / 4 = 0.5, while a velocity change ignores it and
        // gives 2. Without gravity, the distance after one second equals the speed.
        rb.addForce({2, 0, 0}, c.mode);
        engine.runSeconds(1.0);
        EXPECT_NEAR(rb.velocity().x, c.speed, 1e-3f);
        EXPECT_NEAR(go.transform().position().x, c.speed, 0.05f);
        EXPECT_NEAR(go.transform().position().y, 0.0f, 1e-4f);
        engine.destroy(go);
        engine.runFrames(1);
    }
}

TEST_F(PhysicsTest, GravityPullsBodiesUntilTimeStandsStill)
{
    GameObject& go = object("Crate", {0, 10, 0});
    go.addComponent<BoxCollider>();
    auto& rb = go.addComponent<Rigidbody>();
    GameObject& bare = object("Bare", {5, 10, 0});  // a body without colliders falls too
    bare.addComponent<Rigidbody>();
    engine.runSeconds(1.0);
    float y = go.transform().position().y;
    // Free fall gives 10 - 4.905 = 5.095. The tolerance allows for the world moving in fixed
    // steps, which does not quite follow the formula.
    EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.2f);
    EXPECT_NEAR(bare.transform().position().y, y, 1e-4f);

    engine.time().setTimeScale(0.0f);
    // Kept for an exact comparison: with a time scale of zero, no motion at all is allowed.
    Vec3 v = rb.velocity();
    engine.runSeconds(1.0);
    EXPECT_EQ(go.transform().position().y, y);
    EXPECT_EQ(rb.velocity(), v);

    // With time running it lands on the floor and settles there.
    engine.time().setTimeScale(1.0f);
    // Added only now, so the earlier fall was free. Its top is at y 0, so the crate, 1 high, rests
    // with its centre at 0.5.
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    engine.runSeconds(5.0);
    EXPECT_NEAR(go.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(rb.isSleeping());
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
}

TEST_F(PhysicsTest, AKinematicBodyMadeDynamicTakesAnImpulseAtOnce)
{
    GameObject& go = object("Rifle", {0, 0, 0});
    go.addComponent<BoxCollider>();
    auto& rb = go.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setIsKinematic(true);
    engine.runFrames(2);
    rb.setIsKinematic(false);
    // No frame lies between the switch and the push. The body must respond as a dynamic one at
    // once or the impulse is lost; a speed of 3 then gives 3 units in a second.
    rb.addForce({0, 0, 3}, ForceMode::Impulse);
    engine.runSeconds(1.0);
    EXPECT_NEAR(go.transform().position().z, 3.0f, 0.1f);
}

// Slides its kinematic body along +X in every physics step.
class Pusher : public Behaviour {
    TM_COMPONENT(Pusher, Behaviour)
public:
    void fixedUpdate() override
    {
        // Needs a Rigidbody on the same object.
        auto* rb = gameObject().getComponent<Rigidbody>();
        // Each step starts from the body's own position, so the moves add up: 0.05 per step, 100
        // steps in 2 seconds.
        rb->movePosition(rb->position() + Vec3(0.05f, 0, 0));
    }
};

TEST_F(PhysicsTest, KinematicBodyMovedByMovePositionSweepsDynamicOnesAside)
{
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& door = object("Door", {-2, 1, 0});
    door.addComponent<BoxCollider>().setSize({0.5f, 2, 3});
    door.addComponent<Rigidbody>().setIsKinematic(true);
    door.addComponent<Pusher>();
    GameObject& crate = object("Crate", {0, 0.5f, 0});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>();

    engine.runSeconds(2.0);
    float doorX = door.transform().position().x;
    EXPECT_NEAR(doorX, -2.0f + 100 * 0.05f, 0.06f);  // 100 steps
    // When door and crate touch, their centres are 0.25 + 0.5 = 0.75 apart; 0.7 allows a slight
    // overlap.
    EXPECT_GT(crate.transform().position().x, doorX + 0.7f);
}

TEST_F(PhysicsTest, TorquesSpinBodiesUpToTheirLimit)
{
    GameObject& go = object("Barrel", {0, 0, 0});
    go.addComponent<SphereCollider>();
    auto& rb = go.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setAngularDrag(0);
    // High enough that the spin of 90 passes whole; the 1000 further down is cut.
    rb.setMaxAngularVelocity(300);

    // Angular speeds are in degrees per second here: 90 for one second turns the barrel to about
    // 90 degrees. A velocity change does not depend on the body's inertia.
    rb.addTorque({0, 90, 0}, ForceMode::VelocityChange);
    engine.runSeconds(1.0);
    EXPECT_NEAR(rb.angularVelocity().y, 90.0f, 0.5f);
    EXPECT_NEAR(go.transform().eulerAngles().y, 90.0f, 2.0f);

    // About the body's own axes.
    rb.setAngularVelocity({0, 0, 0});
    // The barrel is now turned a quarter about Y, so its own X axis points along world -Z and the
    // spin goes there. It can be read before a step runs.
    rb.addRelativeTorque({50, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(glm::length(rb.angularVelocity() - go.transform().right() * 50.0f), 0.0f, 0.5f);

    rb.addTorque({0, 1000, 0}, ForceMode::VelocityChange);
    engine.runFrames(2);
    EXPECT_LE(glm::length(rb.angularVelocity()), 300.5f);
}

TEST_F(PhysicsTest, DisabledOrDestroyedCollidersAreNoLongerHit)
{
    BoxCollider& wall = box("Wall", {0, 0, 5});
    EXPECT_EQ(hitName(physics.raycast({0, 0, 0}, {0, 0, 1})), "Wall");
    // Switching the collider or its whole object off and on takes effect with no frame in between.
    wall.setEnabled(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    wall.setEnabled(true);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    wall.gameObject().setActive(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    wall.gameObject().setActive(true);

    engine.destroy(wall.gameObject());
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));  // destruction waits for the end of the frame
    engine.runFrames(1);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(physics.colliderCount(), 0);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther)
{
    // A crate dropped on a floor: with the pair ignored it falls through.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "colliding");
        BoxCollider& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        GameObject& crate = object("Crate", {0, 2, 0});
        auto& shape = crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>();
        // Set with the crate first and asked with the floor first: the order of the pair does not
        // matter.
        physics.ignoreCollision(shape, floor, ignore);
        EXPECT_EQ(physics.isIgnoringCollision(floor, shape), ignore);
        // Free fall covers about 11 units in 1.5 s, which takes the ignored crate well below -2.
        // It is then under the floor, so the ray from above meets the floor first; a resting crate
        // is met before it.
        engine.runSeconds(1.5);
        if (ignore) {
            EXPECT_LT(crate.transform().position().y, -2.0f);
        } else {
            EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
        }
        // Casts still see both.
        EXPECT_EQ(hitName(physics.raycast({0, 5, 0}, {0, -1, 0}, 100)), ignore ? "Floor" : "Crate");
        engine.destroy(floor.gameObject());
        engine.destroy(crate);
        engine.runFrames(1);
    }

    // An ignored pair reports no trigger entry either.
    BoxCollider& volume = box("Volume", {0, 0, 5}, Vec3(2));
    volume.setIsTrigger(true);
    auto& log = volume.gameObject().addComponent<EntryLog>();
    BoxCollider& mover = box("Mover", {0, 0, 0});
    physics.ignoreCollision(volume, mover);
    // 60 steps of 0.2 carry the mover from z 0 to 12, right through the volume, and each step is
    // short against its depth of 2.
    for (int i = 0; i < 60; ++i) {
        mover.transform().translate({0, 0, 0.2f}, true);
        engine.runFrames(1);
    }
    EXPECT_TRUE(log.entered.empty());
}

TEST_F(PhysicsTest, CollidersFollowTheirParentsMoveTurnAndScale)
{
    GameObject& parent = object("Building", {0, 0, 0});
    GameObject& wallObject = object("Wall", {0, 0, 5}, &parent.transform());
    wallObject.addComponent<BoxCollider>();
    EXPECT_EQ(hitName(physics.raycast({0, 0, 0}, {0, 0, 1})), "Wall");

    // No frame in between: queries see the move at once.
    parent.transform().setPosition({10, 0, 0});
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    auto hit = physics.raycast({10, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);

    parent.transform().setLocalScale(Vec3(2));  // the wall is now 2 m at z 10
    // Scaling the parent doubles both the offset and the box: centre 10, half depth 1, face at 9.
    hit = physics.raycast({10, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
    ColliderBounds b = wallObject.getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);

    parent.transform().setEulerAngles({0, 90, 0});  // +Z turns to +X
    EXPECT_FALSE(physics.raycast({10, 0, 0}, {0, 0, 1}));
    hit = physics.raycast({10, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyCarriesTheCollidersBelowIt)
{
    GameObject& root = object("Soldier", {0, 0, 0});
    root.addComponent<CapsuleCollider>();
    GameObject& head = object("Head", {0, 1.5f, 0}, &root.transform());
    head.addComponent<SphereCollider>().setRadius(0.25f);
    auto& rb = root.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // The body was added after both colliders and on the parent, yet takes in the one on the
    // child.
    EXPECT_EQ(head.getComponent<SphereCollider>()->attachedRigidbody(), &rb);

    auto hit = physics.raycast({0, 1.5f, -5}, {0, 0, 1});
    ASSERT_EQ(hitName(hit), "Head");
    EXPECT_TRUE(hit->rigidbody == &rb);
    // The hit names the part but its transform is the body's; use the game object to learn which
    // part was struck.
    EXPECT_EQ(hit->transform(), &root.transform());
    EXPECT_NEAR(hit->distance, 4.75f, 1e-4f);

    // A part moved on its own (an animated bone) is hit where it now is.
    head.transform().setLocalPosition({0, 1.5f, 2});
    EXPECT_FALSE(physics.raycast({-5, 1.5f, 0}, {1, 0, 0}));
    EXPECT_EQ(hitName(physics.raycast({-5, 1.5f, 2}, {1, 0, 0})), "Head");
    head.transform().setLocalPosition({0, 1.5f, 0});

    // The whole body moves; the head rides along.
    rb.setVelocity({1, 0, 0});
    engine.runSeconds(1.0);
    EXPECT_NEAR(head.transform().position().x, 1.0f, 0.05f);
    hit = physics.raycast({head.transform().position().x, 1.5f, -5}, {0, 0, 1});
    EXPECT_EQ(hitName(hit), "Head");

    // Without the body the colliders stand alone again.
    rb.setEnabled(false);
    EXPECT_EQ(head.getComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    // The collider is still hit, but the hit carries no body.
    EXPECT_FALSE(physics.raycast({head.transform().position().x, 1.5f, -5}, {0, 0, 1})->rigidbody);
}

TEST_F(PhysicsTest, APartFollowsEveryNodeBetweenItAndItsBodyAfterTheBodyAloneMoved)
{
    // A soldier: the body on the root, a holder node, the part below it. The
    // root's moves leave the part where it is in the body; a move of the
    // holder, of the part or a new parent must still be seen afterwards.
    GameObject& root = object("Soldier", {0, 0, 0});
    auto& rb = root.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    GameObject& holder = object("Zones", {0, 0, 0}, &root.transform());
    GameObject& other = object("Other", {0, 0, 0}, &root.transform());
    GameObject& head = object("Head", {0, 1.5f, 0}, &holder.transform());
    head.addComponent<SphereCollider>().setRadius(0.25f);
    // The ray starts 5 before the point, so a sphere of radius 0.25 centred there is met at 4.75.
    // Checking the distance as well as the name catches a collider that lags behind along the ray.
    // The name is tested first, as an empty hit must not be read.
    auto headAt = [&](const Vec3& p) {
        auto hit = physics.raycast(p + Vec3(0, 0, -5), {0, 0, 1});
        return hitName(hit) == "Head" && std::fabs(hit->distance - 4.75f) < 1e-3f;
    };
    ASSERT_TRUE(headAt({0, 1.5f, 0}));

    // Only the root moves here, so the part's place relative to the body stays the same until the
    // moves below change it.
    for (int step = 1; step <= 3; ++step) {  // the body walks, the head rides along
        root.transform().setPosition({float(step), 0, 0});
        engine.runFrames(1);
        EXPECT_TRUE(headAt({float(step), 1.5f, 0})) << step;
    }
    struct Move {
        const char* what;
        std::function<void()> apply;
        Vec3 rootAt;
        Vec3 headAt;
    };
    // Each row starts from where the one before left off. The quarter turn leaves the head in
    // place, as it sits on the axis; the later local x of 1 then points along world -Z, taking z
    // from -1 to -2. The new parent keeps that local offset, so the head is at 5 + 1 = 6, and at 8
    // once the root is at 7.
    const Move moves[] = {
        {"the holder moves", [&] { holder.transform().setLocalPosition({0, 0, 2}); }, {3, 0, 0}, {3, 1.5f, 2}},
        {"the body and the holder in one frame", [&] {
             root.transform().setPosition({5, 0, 0});
             holder.transform().setLocalPosition({0, 0, -1});
         }, {5, 0, 0}, {5, 1.5f, -1}},
        {"the holder turns", [&] { holder.transform().setLocalRotation(Euler(0, 90, 0)); }, {5, 0, 0}, {5, 1.5f, -1}},
        {"the part itself moves", [&] { head.transform().setLocalPosition({1, 1.5f, 0}); }, {5, 0, 0}, {5, 1.5f, -2}},
        {"a new parent with another offset", [&] { head.transform().setParent(&other.transform(), false); },
         {5, 0, 0}, {6, 1.5f, 0}},
        {"the body walks on", [&] { root.transform().setPosition({7, 0, 0}); }, {7, 0, 0}, {8, 1.5f, 0}},
        {"the old holder moves: no longer the part's", [&] { holder.transform().setLocalPosition({0, 0, 9}); },
         {7, 0, 0}, {8, 1.5f, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.apply();
        engine.runFrames(1);
        // A part moved inside the body must not push the body itself.
        EXPECT_NEAR(glm::length(root.transform().position() - m.rootAt), 0.0f, 1e-4f);
        EXPECT_TRUE(headAt(m.headAt));
        // And straight away, with no step in between.
        root.transform().setPosition(m.rootAt + Vec3(0, 0, 0.5f));
        EXPECT_TRUE(headAt(m.headAt + Vec3(0, 0, 0.5f)));
        root.transform().setPosition(m.rootAt);
    }
}

TEST_F(PhysicsTest, ABodyWhoseOwnerReportsItsPartsMovesThemOnTheReportAndAlwaysCarriesThem)
{
    GameObject& root = object("Soldier", {0, 0, 0});
    auto& rb = root.addComponent<Rigidbody>();
    rb.setIsKinematic(true);
    GameObject& holder = object("Zones", {0, 0, 0}, &root.transform());
    GameObject& head = object("Head", {0, 1.5f, 0}, &holder.transform());
    head.addComponent<SphereCollider>().setRadius(0.25f);
    // From here the code that moves parts must call partsMoved before a query or step relies on
    // them; moves of the root need no report.
    rb.setPartsMovedByOwner(true);
    auto headAt = [&](const Vec3& p) {
        auto hit = physics.raycast(p + Vec3(0, 0, -5), {0, 0, 1});
        return hitName(hit) == "Head" && std::fabs(hit->distance - 4.75f) < 1e-3f;
    };
    ASSERT_TRUE(headAt({0, 1.5f, 0}));

    root.transform().setPosition({2, 0, 0});  // rides with the body, reported or not
    EXPECT_TRUE(headAt({2, 1.5f, 0}));
    holder.transform().setLocalPosition({0, 0, 1});
    rb.partsMoved();
    EXPECT_TRUE(headAt({2, 1.5f, 1}));
    root.transform().setPosition({3, 0, 0});
    head.transform().setLocalPosition({0, 1.5f, 1});
    rb.partsMoved();
    engine.runFrames(1);
    // Root x 3, holder z 1 and the head's own z 1 add up to {3, 1.5, 2}.
    EXPECT_TRUE(headAt({3, 1.5f, 2}));
    head.transform().setLocalScale(Vec3(2));  // a new size is a new shape
    rb.partsMoved();
    // Scale 2 makes the radius 0.5; the ray starts 5 before the centre at z 2, so it hits at 4.5.
    auto hit = physics.raycast({3, 1.5f, -3}, {0, 0, 1});
    ASSERT_EQ(hitName(hit), "Head");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    head.transform().setLocalScale(Vec3(1));
    rb.partsMoved();

    // Back to watching: a part's move is seen with no report.
    rb.setPartsMovedByOwner(false);
    engine.runFrames(1);
    holder.transform().setLocalPosition({0, 0, 0});
    // The holder is back at z 0, leaving the head's own offset of 1.
    EXPECT_TRUE(headAt({3, 1.5f, 1}));
    root.transform().setPosition({4, 0, 0});
    EXPECT_TRUE(headAt({4, 1.5f, 1}));
}

TEST_F(PhysicsTest, BadMeshIndicesAreSkippedWithAMessage)
{
    GameObject& go = object("Terrain", {0, 0, 5});
    auto& mesh = go.addComponent<MeshCollider>();
    mesh.addBox({0, 0, 0}, Vec3(2));
    // Copies of the box's 8 corners and its good triangles, to which one triangle with index 99 is
    // added.
    std::vector<Vec3> vertices = mesh.vertices();
    std::vector<int> triangles = mesh.triangles();
    triangles.insert(triangles.end(), {0, 1, 99});
    LogCapture log;
    mesh.setMesh(vertices, triangles);
    // The bad triangle is dropped alone; the box can still be hit.
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_NE(log.text().find("'Terrain'"), std::string::npos);
    EXPECT_NE(log.text().find("outside 0..7"), std::string::npos);
}

} // namespace
