// Realistic shots in the air: the bullet takes its time to arrive, falls and
// drifts, and what it hits is what stands on its path when it gets there.
// Arcade shots stay instant rays along the view.
#include "game/weapons/WeaponRig.h"

#include "game/weapons/BulletFlights.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

// Walks its object at a steady velocity.
class Stroller : public eng::Behaviour {
    TM_COMPONENT(Stroller, eng::Behaviour)
public:
    eng::Vec3 velocity{0, 0, 0};
    void update() override
    {
        transform().setPosition(transform().position() + velocity * engine().time().deltaTime());
    }
};

// Rifle 1 fitted with the base cartridge in the chosen marksmanship, drawn,
// scoped, and with no random spread so every shot goes exactly where it aims.
void ready(WeaponRig& rig, bool realistic)
{
    Keys::Marksmanship.set(rig.store(), realistic ? Keys::kRealistic : Keys::kArcade);
    rig.fit(3);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.zoom(true);
    rig.rifle(1).shotSpread = 0.0f;
    ASSERT_EQ(rig.rifle(1).bulletFlight, realistic);
}

BallisticProfile profileOf(WeaponRig& rig) { return rig.rifle(1).ballistics; }

struct LeadCase {
    const char* what;
    bool realistic;
    bool lead;      // aim where the target will be when the bullet arrives
    bool expectHit;
};

class MovingTarget : public ::testing::TestWithParam<LeadCase> {};

TEST_P(MovingTarget, AWalkerAtLongRangeIsHitOnlyWhenLed)
{
    const LeadCase c = GetParam();
    WeaponRig rig;
    ready(rig, c.realistic);
    const float range = 250.0f;
    eng::GameObject& walker = rig.target("Enemy", {-6, 0, range}, 5000.0f);
    auto& legs = walker.addComponent<Stroller>();
    legs.velocity = {3.0f, 0, 0};  // a brisk walk across the line of fire
    rig.frames(1);

    const BallisticProfile p = profileOf(rig);
    const float frame = rig.engine.time().deltaTime();
    // The aim takes two frames and the trigger one more before the bullet leaves.
    float ahead = 3.0f * frame;
    if (c.lead) ahead += float(Ballistics::flightTime(p, range));
    eng::Vec3 point = WeaponRig::chestOf(walker) + legs.velocity * ahead;
    if (c.realistic) point.y += float(Ballistics::drop(p, range));
    rig.aimAt(point);
    rig.shoot();
    rig.seconds(1.0);
    EXPECT_EQ(WeaponRig::health(walker) < 5000.0f, c.expectHit) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Marksmanship, MovingTarget,
                         ::testing::Values(LeadCase{"realistic, aimed at the walker", true, false, false},
                                           LeadCase{"realistic, led by the flight time", true, true, true},
                                           LeadCase{"arcade, aimed at the walker", false, false, true}));

struct HoldCase {
    const char* what;
    float crosswind;
    bool holdDrop;
    bool holdWind;
    int headShots;
    int bodyShots;
};

class HoldOver : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldOver, AHeadAt300MetresNeedsTheDropAndTheWindHeld)
{
    const HoldCase c = GetParam();
    WeaponRig rig;
    ready(rig, true);
    rig.manager->wind = {c.crosswind, 0, 0};
    const float range = 300.0f;
    eng::GameObject& enemy = rig.target("Enemy", {0, 0, range});
    rig.frames(1);
    const BallisticProfile p = profileOf(rig);
    eng::Vec3 point = WeaponRig::headOf(enemy);
    if (c.holdDrop) point.y += float(Ballistics::drop(p, range));
    if (c.holdWind) point.x -= float(Ballistics::drift(p, range, c.crosswind));
    rig.aimAt(point);
    rig.shoot();
    EXPECT_EQ(rig.gameplay->headShots + rig.gameplay->bodyShots, 0) << "nothing lands at once";
    rig.seconds(1.0);
    EXPECT_EQ(rig.gameplay->headShots, c.headShots) << c.what;
    EXPECT_EQ(rig.gameplay->bodyShots, c.bodyShots) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Figures, HoldOver,
                         ::testing::Values(HoldCase{"still air, aimed at the head: the chest", 0, false, false, 0, 1},
                                           HoldCase{"still air, drop held: the head", 0, true, false, 1, 0},
                                           HoldCase{"8 m/s across, drop held only: past the head", 8, true, false, 0, 0},
                                           HoldCase{"8 m/s across, drop and wind held: the head", 8, true, true, 1, 0}));

TEST(BulletFlightTest, ABulletFliesOnWhenItsRifleIsPutAway)
{
    WeaponRig rig;
    ready(rig, true);
    const float range = 400.0f;
    eng::GameObject& enemy = rig.target("Enemy", {0, 0, range}, 5000.0f);
    rig.frames(1);
    eng::Vec3 point = WeaponRig::chestOf(enemy);
    point.y += float(Ballistics::drop(rig.rifle(1).ballistics, range));
    rig.aimAt(point);
    rig.shoot();
    rig.rifle(1).gameObject().setActive(false);  // as a switch or the bolt pause puts it away
    BulletFlights* flights = rig.rig.weaponHolder->getComponent<BulletFlights>();
    ASSERT_NE(flights, nullptr);
    EXPECT_EQ(flights->inFlight(), 1);
    rig.seconds(0.3);
    EXPECT_EQ(WeaponRig::health(enemy), 5000.0f) << "still on its way";
    rig.seconds(1.0);
    EXPECT_LT(WeaponRig::health(enemy), 5000.0f);
    EXPECT_EQ(flights->inFlight(), 0);
    const auto& trace = rig.rifle(1).lastHit;
    ASSERT_GE(trace.path.size(), 10u) << "one point a physics step";
    EXPECT_NEAR(trace.path.back().z, range, 0.5f);
}

} // namespace
