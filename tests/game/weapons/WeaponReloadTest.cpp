// Refilling the magazine: the arithmetic, the sprint cancel either side of
// half the reload, the walker's CheckForReload by grade, the buttons that do
// nothing, and the bullet-by-bullet weapon.
#include "game/weapons/WeaponRig.h"

#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

struct FillCase {
    int left;
    int reserve;
    int leftAfter;
    int reserveAfter;
};

class MagazineFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(MagazineFill, ReloadTopsUpFromTheReserve)
{
    const FillCase c = GetParam();
    WeaponRig rig;
    rig.fit(0);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rifle.bulletsLeft = c.left;
    rifle.ammo = c.reserve;
    rifle.startReload();
    EXPECT_TRUE(rig.sights().reloading);
    rig.runUntil([&] { return !rig.sights().reloading; });
    EXPECT_EQ(rifle.bulletsLeft, c.leftAfter);
    EXPECT_EQ(rifle.ammo, c.reserveAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, MagazineFill,
                         ::testing::Values(FillCase{3, 1, 4, 0}, FillCase{3, 10, 5, 8}, FillCase{0, 5, 5, 0},
                                           FillCase{0, 3, 3, 0}));

TEST(WeaponReloadTest, ReloadInTheLevelsFirstTwoSecondsDoesNothing)
{
    WeaponRig rig(1, /*pastLevelStart*/ false);
    rig.inventory().StartSelectWeapon(WeaponModels::kBackupPistol);  // drawn at once this early
    WeaponBehavior& pistol = rig.weapon(WeaponModels::kBackupPistol);
    ASSERT_EQ(rig.current(), &pistol);
    pistol.bulletsLeft = 3;
    pistol.startReload();
    EXPECT_FALSE(rig.sights().reloading);
    rig.seconds(1.0);
    EXPECT_EQ(pistol.bulletsLeft, 3);
}

struct SprintCase {
    float share;  // of the reload time done before the sprint
    bool completes;
};

class SprintCancel : public ::testing::TestWithParam<SprintCase> {};

TEST_P(SprintCancel, PastHalfwayTheReloadCompletesElseItIsUndone)
{
    const SprintCase c = GetParam();
    WeaponRig rig;
    rig.fit(0);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rifle.bulletsLeft = 2;
    const int reserve = rifle.ammo;
    rifle.startReload();
    rig.seconds(c.share * rifle.reloadTime);
    ASSERT_TRUE(rig.sights().reloading);

    rig.walker().sprintActive = true;
    rig.walker().moving = true;
    rig.frames(1);
    EXPECT_FALSE(rig.sights().reloading);
    EXPECT_FALSE(rifle.isRoutineRunning("Reload"));
    if (c.completes) {
        EXPECT_EQ(rifle.bulletsLeft, 5);
        EXPECT_EQ(rifle.ammo, reserve - 3);
        EXPECT_TRUE(rifle.sprintReloadState);
    } else {
        EXPECT_EQ(rifle.bulletsLeft, 2);
        EXPECT_EQ(rifle.ammo, reserve);
        const eng::AnimationState* clip = rifle.WeaponAnimationComponent->state("Reload");
        ASSERT_NE(clip, nullptr);
        EXPECT_FLOAT_EQ(clip->speed(), rifle.reloadAnimSpeed * -1.5f) << "the reload plays backwards";
    }
    // Nothing finishes it later either way.
    rig.walker().sprintActive = false;
    rig.seconds(rifle.reloadTime);
    EXPECT_EQ(rifle.bulletsLeft, c.completes ? 5 : 2);
}

INSTANTIATE_TEST_SUITE_P(Timing, SprintCancel, ::testing::Values(SprintCase{0.7f, true}, SprintCase{0.3f, false}));

TEST(WeaponReloadTest, CheckForReloadStartsAReloadOnlyWithGradeThree)
{
    for (int grade : {0, 1, 2, 3}) {
        WeaponRig rig;
        rig.fit(grade);
        WeaponBehavior& rifle = rig.rifle(1);
        ASSERT_TRUE(rig.drawRifle(1));
        rifle.bulletsLeft = 1;
        rig.fps().CanFire = false;
        EXPECT_TRUE(rifle.CheckForReload()) << grade;
        EXPECT_TRUE(rifle.sprintReloadState);
        EXPECT_EQ(rig.sights().reloading, grade == 3) << grade;
        EXPECT_EQ(rig.fps().CanFire, grade == 3) << grade;
        // Once a reload runs, the walker's request is refused.
        if (grade == 3) {
            EXPECT_FALSE(rifle.CheckForReload());
        }
    }
}

TEST(WeaponReloadTest, ReloadButtonIsIgnoredWhileTheFireLockIsOff)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.shoot();
    ASSERT_FALSE(rig.fps().CanFire);
    rig.seconds(1.0);  // past the fire rate, still in the ready sequence
    rig.controls().reloadPress = true;
    rig.frames(1);
    rig.controls().reloadPress = false;
    EXPECT_FALSE(rig.sights().reloading);

    rig.runUntil([&] { return rig.fps().CanFire; });
    rig.controls().reloadPress = true;
    rig.frames(1);
    rig.controls().reloadPress = false;
    EXPECT_TRUE(rig.sights().reloading);
    // A second press while it runs changes nothing.
    const float started = rifle.reloadStartTime;
    rig.frames(5);
    rig.controls().reloadPress = true;
    rig.frames(1);
    rig.controls().reloadPress = false;
    EXPECT_FLOAT_EQ(rifle.reloadStartTime, started);
    rig.runUntil([&] { return !rig.sights().reloading; });
    EXPECT_EQ(rifle.bulletsLeft, 30);
}

TEST(WeaponReloadTest, BulletByBulletReloadKeepsStepping)
{
    // The game's rifles reload whole magazines; a weapon that loads one round at
    // a time steps on by itself until it is full or the reserve is out.
    WeaponRig rig;
    rig.fit(0);
    WeaponBehavior& rifle = rig.rifle(1);
    rifle.bulletsToReload = 1;
    ASSERT_TRUE(rig.drawRifle(1));
    rifle.bulletsLeft = 1;
    rifle.ammo = 2;
    rifle.startReload();
    EXPECT_EQ(rifle.bulletsLeft, 2) << "the first round goes in at once";
    EXPECT_TRUE(rig.sights().reloading);
    rig.runUntil([&] { return !rig.sights().reloading; });
    EXPECT_EQ(rifle.bulletsLeft, 3);
    EXPECT_EQ(rifle.ammo, 0);
    rig.frames(1);
    EXPECT_TRUE(rifle.lastReload) << "for reloadLastTime after the last round";
}

} // namespace
