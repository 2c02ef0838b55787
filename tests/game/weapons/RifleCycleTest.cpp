// The sniper rifle's cycle by magazine grade: the bolt pause (lowered and
// re-drawn) for grades 0 to 2, the bolt worked in place for grade 3, the ready
// sequence's timings and the automatic reload of grade 3.
#include "game/weapons/WeaponRig.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlack = 3.0f * kFrame;

// Seconds of game time until the condition holds.
float timeUntil(WeaponRig& rig, const std::function<bool()>& done)
{
    const float t0 = rig.now();
    EXPECT_TRUE(rig.runUntil(done));
    return rig.now() - t0;
}

struct BoltPauseCase {
    int grade;
    int magazine;
    float pause;
};

class BoltPause : public ::testing::TestWithParam<BoltPauseCase> {};

TEST_P(BoltPause, ShotLowersTheRifleAndDrawsItAgainAfterThePause)
{
    const BoltPauseCase c = GetParam();
    WeaponRig rig;
    rig.fit(c.grade);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_EQ(rifle.bulletsPerClip, c.magazine);
    ASSERT_EQ(rifle.bulletsToReload, c.magazine);
    ASSERT_FLOAT_EQ(rig.inventory().reloadTime, c.pause);
    ASSERT_TRUE(rig.drawRifle(1));

    rig.shoot();
    EXPECT_EQ(rifle.bulletsLeft, c.magazine - 1);
    EXPECT_FALSE(rig.fps().CanFire);
    const float shotTime = rifle.shootStartTime;

    // 1 s after the shot the rifle goes down to empty hands (0.2 s put-away).
    rig.runUntil([&] { return rig.inventory().currentWeapon == 0; });
    EXPECT_NEAR(rig.now() - shotTime, 1.2f, kSlack);
    EXPECT_FALSE(rig.rig.scope->activeSelf());
    EXPECT_TRUE(rig.rig.zoomCamera->enabled());

    // The pause runs from the lowering's start; then the rifle is drawn again
    // (0.2 s) and runs the 1.8 s ready sequence.
    rig.runUntil([&] { return rig.inventory().currentWeapon == 2 && rig.current() == &rifle; });
    EXPECT_NEAR(rig.now() - shotTime, 1.2f + c.pause, kSlack);
    EXPECT_TRUE(rifle.isRoutineRunning("InitialReady"));
    EXPECT_FALSE(rig.fps().CanFire);
    rig.runUntil([&] { return rig.fps().CanFire; });
    EXPECT_NEAR(rig.now() - shotTime, 1.2f + c.pause + 1.8f, kSlack);
    EXPECT_EQ(rifle.bulletsLeft, c.magazine - 1);
}

TEST_P(BoltPause, LastBulletIsRefilledOnTheRedraw)
{
    const BoltPauseCase c = GetParam();
    WeaponRig rig;
    rig.fit(c.grade);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rifle.bulletsLeft = 1;
    const int reserve = rifle.ammo;

    rig.shoot();
    EXPECT_EQ(rifle.bulletsLeft, 0);
    rig.runUntil([&] { return rig.inventory().currentWeapon == 0; });
    rig.runUntil([&] { return rig.current() == &rifle; });
    // An empty magazine on selection frees the trigger and reloads at once.
    EXPECT_TRUE(rig.fps().CanFire);
    EXPECT_TRUE(rig.sights().reloading);
    const float dt = timeUntil(rig, [&] { return !rig.sights().reloading; });
    EXPECT_NEAR(dt, rifle.reloadTime, kSlack);
    EXPECT_EQ(rifle.bulletsLeft, c.magazine);
    EXPECT_EQ(rifle.ammo, reserve - c.magazine);
}

INSTANTIATE_TEST_SUITE_P(Grades, BoltPause,
                         ::testing::Values(BoltPauseCase{0, 5, 2.0f}, BoltPauseCase{1, 10, 1.0f},
                                           BoltPauseCase{2, 20, 0.5f}));

// The briefing's start button draws the rifle while the lock the player
// starts with is still open: the first ready sequence must hold it too, so a
// trigger pulled all through the draw fires once, as the ready ends.
class FirstDraw : public ::testing::TestWithParam<int> {};

TEST_P(FirstDraw, TriggerPulledThroughTheFirstDrawFiresOnceTheReadyHasEnded)
{
    WeaponRig rig;
    rig.fit(GetParam());
    WeaponBehavior& rifle = rig.rifle(1);
    const int full = rifle.bulletsLeft;
    Keys::GunSelected.set(rig.store(), 1);
    rig.inventory().GunLoadOkClick();
    float raised = -1.0f, shot = -1.0f;
    int shots = 0;
    const float until = rig.now() + 3.2f;
    for (int frame = 0; rig.now() < until; ++frame) {
        rig.controls().fireHold = frame % 2 == 0;
        rig.frames(1);
        if (raised < 0.0f && rig.current() == &rifle) raised = rig.now();
        if (full - rifle.bulletsLeft > shots) {
            if (++shots == 1) shot = rig.now();
        }
    }
    rig.controls().fireHold = false;
    ASSERT_GE(raised, 0.0f);
    EXPECT_EQ(shots, 1) << "one shot per cycle";
    EXPECT_NEAR(shot - raised, 1.8f, kSlack) << "the first shot waits for the whole ready sequence";
}

INSTANTIATE_TEST_SUITE_P(Grades, FirstDraw, ::testing::Values(0, 3));

TEST(RifleCycleTest, GradeThreeWorksTheBoltInPlaceAndRefusesASecondShotUntilThen)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_EQ(rifle.bulletsPerClip, 30);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.zoom(true);
    ASSERT_TRUE(rig.fps().zoomed);

    rig.shoot();
    const float shotTime = rifle.shootStartTime;
    EXPECT_EQ(rifle.bulletsLeft, 29);
    EXPECT_TRUE(rifle.isRoutineRunning("InitialReady"));
    // A second press before the fire lock returns does nothing, whatever the fire rate.
    rig.seconds(1.0);
    rifle.Fire();
    rig.shoot();
    EXPECT_EQ(rifle.bulletsLeft, 29);
    EXPECT_EQ(rig.inventory().currentWeapon, 2) << "the rifle stays up";

    // Halfway the view has left the scope picture; by the end it is back.
    rig.runUntil([&] { return rig.fps().CanFire; });
    EXPECT_NEAR(rig.now() - shotTime, 1.8f, kSlack);
    EXPECT_TRUE(rig.rig.scope->activeSelf());
    EXPECT_FALSE(rig.rig.zoomCamera->enabled());
    EXPECT_FLOAT_EQ(rifle.zoomFOV, 12.0f);
    rig.shoot();
    EXPECT_EQ(rifle.bulletsLeft, 28);
}

TEST(RifleCycleTest, ReadySequenceLeavesTheScopeThenReturnsAtTheScopesFieldOfView)
{
    WeaponRig rig;
    rig.fit(3, /*scope*/ 2);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.zoom(true);
    rig.shoot();
    rig.seconds(0.5 + 2 * kFrame);
    EXPECT_FLOAT_EQ(rifle.zoomFOV, 65.0f);
    EXPECT_FALSE(rig.rig.scope->activeSelf());
    EXPECT_TRUE(rig.rig.zoomCamera->enabled());
    EXPECT_FLOAT_EQ(rifle.readyTimeAmt, rifle.readyTime);

    // Leaving the zoom meanwhile: the scope picture is not shown again.
    rig.zoom(false);
    rig.runUntil([&] { return rig.fps().CanFire; });
    EXPECT_FALSE(rig.rig.scope->activeSelf());
    EXPECT_FLOAT_EQ(rifle.zoomFOV, 4.0f);
}

TEST(RifleCycleTest, ScopeGradeOutsideTheTableLeavesTheWideView)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.manager->scopeNo = 5;
    rig.shoot();
    rig.runUntil([&] { return rig.fps().CanFire; });
    EXPECT_FLOAT_EQ(rifle.zoomFOV, 65.0f);
}

TEST(RifleCycleTest, GradeThreeReloadsAnEmptyMagazineByItselfOnlyAfterTheFireRate)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rifle.bulletsLeft = 1;
    const int reserve = rifle.ammo;

    rig.shoot();
    EXPECT_EQ(rifle.bulletsLeft, 0);
    EXPECT_FALSE(rifle.isRoutineRunning("InitialReady")) << "no ready sequence on an empty magazine";
    EXPECT_FALSE(rig.fps().CanFire);

    const float shotTime = rifle.shootStartTime;
    rig.runUntil([&] { return rig.sights().reloading; });
    EXPECT_NEAR(rig.now() - shotTime, rifle.fireRate, kSlack);
    EXPECT_TRUE(rig.fps().CanFire) << "the automatic reload frees the trigger as it starts";
    rig.runUntil([&] { return !rig.sights().reloading; });
    EXPECT_EQ(rifle.bulletsLeft, 30);
    EXPECT_EQ(rifle.ammo, reserve - 30);
}

TEST(RifleCycleTest, LowerGradesDoNotReloadAnEmptyRifleInPlace)
{
    WeaponRig rig;
    rig.fit(0);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    // Empty in hand without a shot (no bolt pause running).
    rifle.bulletsLeft = 0;
    rig.seconds(2.0);
    EXPECT_FALSE(rig.sights().reloading);
    EXPECT_EQ(rifle.bulletsLeft, 0);
}

TEST(RifleCycleTest, BoltPauseOfTheWinningShotLeavesTheRifleDown)
{
    WeaponRig rig;
    rig.fit(0);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.shoot();
    KitGameplay::count = KitGameplay::enemycount;
    rig.seconds(1.3 + 2.0 + 0.5);
    EXPECT_EQ(rig.inventory().currentWeapon, 0);
}

} // namespace
