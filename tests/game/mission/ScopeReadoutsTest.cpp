// What the realistic scope tells the shooter: hold-over ticks that are true
// for the fitted rifle's flight, the wind's arrow as the player faces, and
// the labels of the range finder and the wind.
#include "engine/graphics/ScreenOverlay.h"
#include "engine/math/MathUtil.h"
#include "game/mission/HoldOverMarks.h"
#include "game/mission/RangeFinder.h"
#include "game/mission/WindIndicator.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/RifleCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LoadCase {
    int rifle, magazine, muzzle;
    float fieldOfView;  // the scoped view's height, degrees
};

class TrueMarks : public ::testing::TestWithParam<LoadCase> {};

// A level sight line at a target `range` metres north: held on the tick,
// the stepped bullet crosses the sight line's height at the target.
TEST_P(TrueMarks, HoldingATickOnTheTargetLandsTheBulletOnIt)
{
    const LoadCase c = GetParam();
    const BallisticProfile p = Ballistics::profile(RifleCatalogue::rifle(c.rifle), c.magazine, c.muzzle);
    eng::ScreenOverlay scope;
    HoldOverMarks::mark(scope, p, c.fieldOfView);
    ASSERT_EQ(scope.holdMarks.size(), HoldOverMarks::kMarkRanges.size());
    ASSERT_EQ(scope.holdLabels.size(), scope.holdMarks.size());
    const double halfView = std::tan(double(c.fieldOfView) * 0.5 * eng::kDeg2Rad);
    for (size_t i = 0; i < scope.holdMarks.size(); ++i) {
        const float range = float(HoldOverMarks::kMarkRanges[i]);
        EXPECT_EQ(scope.holdLabels[i], std::to_string(HoldOverMarks::kMarkRanges[i] / 100));
        // The tick lies below the centre by this angle: putting it on the
        // target raises the sight line by as much.
        const float raise = float(std::atan(double(scope.holdMarks[i]) * halfView));
        const eng::Vec3 aim(0.0f, std::sin(raise), std::cos(raise));
        BulletState s = Ballistics::launch({0, 0, 0}, aim, p);
        BulletState before = s;
        while (s.position.z < range && s.time < 3.0f) {
            before = s;
            s = Ballistics::step(s, p, {0, 0, 0}, 0.02f);
        }
        const float t = (range - before.position.z) / (s.position.z - before.position.z);
        const float height = before.position.y + (s.position.y - before.position.y) * t;
        EXPECT_NEAR(height, 0.0f, 0.02f) << "rifle " << c.rifle << " at " << range << " m";
    }
    // Ticks further out lie further down.
    for (size_t i = 1; i < scope.holdMarks.size(); ++i) EXPECT_GT(scope.holdMarks[i], scope.holdMarks[i - 1]);
}

INSTANTIATE_TEST_SUITE_P(Loads, TrueMarks,
                         ::testing::Values(LoadCase{1, 0, 0, 12.0f}, LoadCase{1, 0, 1, 8.0f}, LoadCase{2, 3, 0, 4.0f},
                                           LoadCase{6, 0, 0, 3.0f}, LoadCase{6, 3, 2, 30.0f}));

TEST(ScopeReadoutsTest, TheDotsStandAtWholeMilsFarEnoughApartToRead)
{
    // Narrow views spread the angles: one mil a dot once they stand 10 px apart on 720 lines.
    struct Case {
        float fieldOfView;
        int mils;
    };
    // The four scopes (12, 8, 4 and 3 degrees), then wider views.
    for (const Case c : {Case{12.0f, 5}, Case{8.0f, 2}, Case{4.0f, 1}, Case{3.0f, 1}, Case{30.0f, 10}, Case{65.0f, 10}}) {
        EXPECT_EQ(HoldOverMarks::milsPerDot(c.fieldOfView), c.mils) << c.fieldOfView << " degrees";
        eng::ScreenOverlay scope;
        HoldOverMarks::mark(scope, BallisticProfile{}, c.fieldOfView);
        const double angle = std::atan(double(scope.dotSpacing) * std::tan(double(c.fieldOfView) * 0.5 * eng::kDeg2Rad));
        EXPECT_NEAR(angle * 1000.0, double(c.mils), 1e-3) << c.fieldOfView << " degrees";
    }
}

TEST(ScopeReadoutsTest, TheWindArrowPointsTheWayItBlowsAsThePlayerFaces)
{
    // 90: away from the player, 0: left to right, -90: into the face, 180: right to left.
    struct Case {
        eng::Vec3 wind, forward;
        float degrees;
    };
    const eng::Vec3 north(0, 0, 1), east(1, 0, 0);
    for (const Case c : {Case{{0, 0, 4}, north, 90}, Case{{4, 0, 0}, north, 0}, Case{{0, 0, -4}, north, -90},
                         Case{{-4, 0, 0}, north, 180}, Case{{4, 0, 0}, east, 90}, Case{{0, 0, 4}, east, 180},
                         Case{{3, 0, 3}, north, 45},
                         // Looking down a slope changes nothing: the wind is read on the level.
                         Case{{4, 0, 0}, glm::normalize(eng::Vec3(0, -0.5f, 1)), 0}}) {
        float got = WindIndicator::arrowDegrees(c.wind, c.forward);
        if (c.degrees == 180.0f && got < 0.0f) got += 360.0f;
        EXPECT_NEAR(got, c.degrees, 0.01f) << c.wind.x << ", " << c.wind.z;
    }
}

TEST(ScopeReadoutsTest, ReadoutsSayMetresAndMetresPerSecond)
{
    EXPECT_EQ(RangeFinder::rangeLabel(187.4f), "187 m");
    EXPECT_EQ(RangeFinder::rangeLabel(0.6f), "1 m");
    EXPECT_EQ(RangeFinder::rangeLabel(-1.0f), "--- m");
    EXPECT_EQ(WindIndicator::speedLabel(4.0f), "4 m/s");
    EXPECT_EQ(WindIndicator::speedLabel(3.46f), "3.5 m/s");
    EXPECT_EQ(WindIndicator::speedLabel(0.02f), "CALM");
    EXPECT_EQ(WindIndicator::speedLabel(0.0f), "CALM");
}

} // namespace
