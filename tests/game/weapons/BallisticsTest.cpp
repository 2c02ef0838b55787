// The flight model: the stepped flight the game flies against the closed-form
// figures the stat sheet and the scope's hold-over marks show, for every rifle
// and load, and the figures themselves where they have a known limit.
#include "game/weapons/Ballistics.h"
#include "game/weapons/RifleCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Flies a level shot along +Z at the physics step with the wind along +X and
// reads where the path crosses each range: drop below the sight line (the
// shot's own start, y 0) and drift (x).
struct Crossing {
    // Drop counts downwards as positive, the opposite of y, so it compares directly with
    // Ballistics::drop.
    double drop = 0.0, drift = 0.0, time = 0.0;
};

// The loop ends when z reaches the range and has no step limit, so the profile must carry its
// bullet that far or the test hangs.
Crossing flyTo(const BallisticProfile& p, double range, float crosswind)
{
    BulletState s = Ballistics::launch({0, 0, 0}, eng::Axes::Forward, p);
    const eng::Vec3 wind(crosswind, 0, 0);
    while (true) {
        const BulletState next = Ballistics::step(s, p, wind, 0.02f);
        if (next.position.z >= range) {
            // s is still short of the range and next is at or past it, so the divisor is positive
            // and f is at most 1. For a step from z 96 to z 112 and a range of 100, f is 4 / 16 =
            // 0.25, and drop, drift and time are read a quarter of the way through the step.
            const double f = (range - s.position.z) / (next.position.z - s.position.z);
            auto lerp = [f](double a, double b) { return a + (b - a) * f; };
            return {-lerp(s.position.y, next.position.y), lerp(s.position.x, next.position.x), lerp(s.time, next.time)};
        }
        s = next;
    }
}

struct LoadCase {
    int rifle, magazine, muzzle;
};

class BallisticTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(BallisticTable, SteppedFlightMatchesTheClosedFormAtEveryListedRange)
{
    const LoadCase c = GetParam();
    const BallisticProfile p = Ballistics::profile(RifleCatalogue::rifle(c.rifle), c.magazine, c.muzzle);
    EXPECT_NEAR(Ballistics::drop(p, p.zeroRange), 0.0, 1e-9) << "the shot meets the reticle at the zero";
    for (int range : Ballistics::kTableRanges) {
        const Crossing flown = flyTo(p, range, Ballistics::kTableCrosswind);
        const double drop = Ballistics::drop(p, range);
        const double drift = Ballistics::drift(p, range, Ballistics::kTableCrosswind);
        SCOPED_TRACE("rifle " + std::to_string(c.rifle) + " at " + std::to_string(range) + " m");
        // Within 3 mm plus 1 %: a fraction of the smallest head at any listed range.
        EXPECT_NEAR(flown.drop, drop, 0.003 + 0.01 * std::fabs(drop));
        // Drift needs no fabs because it is expected to be positive, as checked below; a drift of
        // 0.5 m is allowed 3 + 5 = 8 mm of error.
        EXPECT_NEAR(flown.drift, drift, 0.003 + 0.01 * drift);
        EXPECT_NEAR(flown.time, Ballistics::flightTime(p, range), 0.002);
        EXPECT_GT(drift, 0.0) << "the wind carries the bullet downwind";
        // Short of the zero the bullet can be above the sight line, which makes the drop negative,
        // so the sign is checked beyond the zero.
        if (range > p.zeroRange) EXPECT_GT(drop, 0.0);
    }
}

// Six cases stand in for the full cross product: rifles 1 to 6 appear once each, and magazine and
// muzzle grades 0 to 3 each appear at least once.
INSTANTIATE_TEST_SUITE_P(RiflesAndLoads, BallisticTable,
                         ::testing::Values(LoadCase{1, 0, 0}, LoadCase{2, 1, 1}, LoadCase{3, 2, 2},
                                           LoadCase{4, 3, 3}, LoadCase{5, 0, 1}, LoadCase{6, 3, 0}));

TEST(BallisticsTest, WithoutDragTheFiguresAreTheVacuumOnes)
{
    BallisticProfile p;
    p.muzzleVelocity = 800.0f;
    // Small enough that the figures must agree with the vacuum formulas within the tolerances
    // below.
    p.drag = 1e-9f;
    p.zeroRange = 100.0f;
    const double g = Ballistics::kGravity;
    auto vacuumBore = [&](double x) { return g * x * x / (2.0 * 800.0 * 800.0); };
    EXPECT_NEAR(Ballistics::boreDrop(p, 300), vacuumBore(300), 1e-4);
    // The bore is tilted up to meet the sight line at 100 m, and that lift grows in proportion to
    // range, so at 300 m it is three times the 100 m bore drop. With g at 9.81 this gives 0.690 -
    // 0.230 = 0.460 m.
    EXPECT_NEAR(Ballistics::drop(p, 300), vacuumBore(300) - 3.0 * vacuumBore(100), 1e-4);
    EXPECT_NEAR(Ballistics::drift(p, 300, 5.0), 0.0, 1e-5) << "no drag, no drift";
    EXPECT_NEAR(Ballistics::flightTime(p, 400), 0.5, 1e-6);
}

TEST(BallisticsTest, BetterLoadsFlyFlatterAndASuppressorSlowsTheBullet)
{
    const RifleSpec& r = RifleCatalogue::rifle(3);
    const BallisticProfile base = Ballistics::profile(r, 0, 0);
    const BallisticProfile match = Ballistics::profile(r, 3, 0);
    const BallisticProfile quiet = Ballistics::profile(r, 0, 1);
    EXPECT_FLOAT_EQ(base.muzzleVelocity, r.muzzleVelocity);
    EXPECT_GT(match.muzzleVelocity, base.muzzleVelocity);
    EXPECT_LT(Ballistics::drop(match, 400), Ballistics::drop(base, 400));
    EXPECT_LT(Ballistics::drift(match, 400, 5), Ballistics::drift(base, 400, 5));
    EXPECT_LT(quiet.muzzleVelocity, base.muzzleVelocity);
    EXPECT_GT(Ballistics::drop(quiet, 400), Ballistics::drop(base, 400));
    // Grades outside 0 to 3 fire the nearest load.
    EXPECT_FLOAT_EQ(Ballistics::profile(r, 9, -2).muzzleVelocity, Ballistics::profile(r, 3, 0).muzzleVelocity);
}

TEST(BallisticsTest, EachRifleFliesFlatterThanTheOneBefore)
{
    // Starts at 2 because rifle n is compared with rifle n - 1; two neighbours with equal figures
    // fail as well.
    for (int n = 2; n <= RifleCatalogue::kRifleCount; ++n) {
        const BallisticProfile a = Ballistics::profile(RifleCatalogue::rifle(n - 1), 0, 0);
        const BallisticProfile b = Ballistics::profile(RifleCatalogue::rifle(n), 0, 0);
        EXPECT_LT(Ballistics::drop(b, 300), Ballistics::drop(a, 300)) << "rifle " << n;
        EXPECT_LT(Ballistics::drift(b, 300, 5), Ballistics::drift(a, 300, 5)) << "rifle " << n;
    }
}

TEST(BallisticsTest, ALaunchRaisesTheBoreInTheAimsVerticalPlane)
{
    const BallisticProfile p = Ballistics::profile(RifleCatalogue::rifle(1), 0, 0);
    // Equal x and z make a sideways turn show up as a difference between the two, while the upward
    // slope proves that the zero angle is added to an aim that is not level.
    const eng::Vec3 aim = glm::normalize(eng::Vec3(1, 0.2f, 1));
    const BulletState s = Ballistics::launch({1, 2, 3}, aim, p);
    EXPECT_NEAR(glm::length(s.velocity), p.muzzleVelocity, 0.01);
    const eng::Vec3 v = glm::normalize(s.velocity);
    EXPECT_NEAR(v.x, v.z, 1e-6) << "no turn to either side";
    // For a unit vector the arcsine of y is its elevation, so the difference is the angle the
    // launch added.
    const double raised = std::asin(v.y) - std::asin(aim.y);
    EXPECT_NEAR(raised, Ballistics::zeroAngle(p), 1e-5);
}

} // namespace
