// The frame logic around a shot: fire-mode cycling, the kick by stance and
// its view climb over a string of shots, shells, and a paused clock.
#include "game/weapons/WeaponRig.h"

#include "game/kit/ObjectPool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using weapontest::WeaponRig;

TEST(WeaponFrameTest, FireModeButtonCyclesSemiBurstAuto)
{
    // Uses the backup pistol and opens up its modes by hand, since the button cycles only when the
    // weapon allows a choice.
    WeaponRig rig;
    WeaponBehavior& gun = rig.weapon(WeaponModels::kBackupPistol);
    rig.inventory().StartSelectWeapon(WeaponModels::kBackupPistol);
    // The mode button is tried only once the pistol is the current weapon and the switch has
    // finished.
    ASSERT_TRUE(rig.runUntil([&] { return rig.current() == &gun && !rig.inventory().switching; }));
    gun.fireModeSelectable = true;
    gun.burstAndAuto = true;
    ASSERT_TRUE(gun.semiAuto);

    auto pressMode = [&] {
        rig.press(&InputControl::fireModePress);
        rig.frames(1);  // released: the button arms again
    };
    pressMode();
    EXPECT_FALSE(gun.semiAuto);
    EXPECT_TRUE(gun.burstFire);
    // The flash fades faster outside semi-automatic: 6.5 alpha a second against 3.5.
    EXPECT_FLOAT_EQ(gun.muzzleFlashReduction, 6.5f);
    pressMode();
    EXPECT_FALSE(gun.semiAuto);
    EXPECT_FALSE(gun.burstFire) << "burst to automatic";
    pressMode();
    EXPECT_TRUE(gun.semiAuto);
    EXPECT_FLOAT_EQ(gun.muzzleFlashReduction, 3.5f);

    // Without a selectable mode the button only resets a running burst.
    gun.fireModeSelectable = false;
    // Sets up a burst that is two shots in and waiting on the trigger, without firing.
    gun.burstState = true;
    gun.burstShotsFired = 2;
    gun.doReleaseFire = true;
    pressMode();
    EXPECT_TRUE(gun.semiAuto);
    EXPECT_FALSE(gun.burstState);
    EXPECT_EQ(gun.burstShotsFired, 0);
    EXPECT_FALSE(gun.doReleaseFire);
}

TEST(WeaponFrameTest, KickIsRawThroughTheScopeAndLargerFromTheHip)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    // Calling WeaponKick directly leaves out the shot, so the amounts come from this call alone.
    // From the hip, up and side grow by 1.75 while roll is halved.
    rifle.WeaponKick();
    EXPECT_FLOAT_EQ(rifle.kickUpAmt, rifle.kickUp * 1.75f);
    EXPECT_FLOAT_EQ(rifle.kickSideAmt, rifle.kickSide * 1.75f);
    EXPECT_FLOAT_EQ(rifle.kickRollAmt, rifle.kickRoll * 0.5f);
    // Through the scope all three factors become 1.
    rig.zoom(true);
    rifle.WeaponKick();
    EXPECT_FLOAT_EQ(rifle.kickUpAmt, rifle.kickUp);
    EXPECT_FLOAT_EQ(rifle.kickSideAmt, rifle.kickSide);
    EXPECT_FLOAT_EQ(rifle.kickRollAmt, rifle.kickRoll);
    // The roll kick is random and may have either sign, so its size is checked: between 0.75 and
    // 1.5 times kickRoll.
    EXPECT_GE(std::fabs(rifle.randZkick), 1.5f * 0.5f * rifle.kickRoll);
    EXPECT_LE(std::fabs(rifle.randZkick), 1.5f * rifle.kickRoll);
}

TEST(WeaponFrameTest, ViewClimbGrowsAfterShotsBeforeRecoil)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.zoom(true);
    // With the sideways climb set to zero, only the vertical part is left to measure.
    rifle.useRecoilIncrease = true;
    rifle.viewClimbSide = 0.0f;
    rifle.viewClimbRight = 0.0f;
    rifle.shotsBeforeRecoil = 4;
    SmoothMouseLook& look = rig.look();
    // up is drawn in [1.5, 2] x kickUp; the climb is g / 6 x up / 8 x viewClimbUp.
    auto climb = [&](int earlierShots) {
        // Pretends that this many shots came before, and clears recoilY so that it holds the climb
        // of a single kick.
        rifle.bulletsJustFired = earlierShots;
        look.recoilY = 0.0f;
        rifle.WeaponKick();
        // Divides out the fixed factors, which leaves g times the random factor between 1.5 and 2.
        return look.recoilY / (rifle.kickUp * 0.125f * rifle.viewClimbUp / 6.0f);
    };
    // Up to and including shotsBeforeRecoil earlier shots, g stays at 1.2, so the result lies
    // between 1.8 and 2.4. The small margin absorbs float rounding.
    for (int earlier : {0, 4}) {
        const float g = climb(earlier);
        EXPECT_GE(g, 1.2f * 1.5f - 1e-4f) << earlier;
        EXPECT_LE(g, 1.2f * 2.0f + 1e-4f) << earlier;
    }
    // Five earlier shots are one past the limit of 4, so g now depends on viewKickIncrease.
    const float sixth = climb(5);
    const float grown = std::pow(2.0f, 1.2f / rifle.viewKickIncrease);
    EXPECT_GE(sixth, grown * 1.5f - 1e-4f);
    EXPECT_LE(sixth, grown * 2.0f + 1e-4f);
}

TEST(WeaponFrameTest, RifleShellLeavesAsTheBoltIsWorked)
{
    WeaponRig rig;
    rig.fit(0);
    ASSERT_TRUE(rig.drawRifle(1));
    ObjectPool& pool = *rig.holder.pool->getComponent<ObjectPool>();
    rig.shoot();
    EXPECT_EQ(pool.activeCount(WeaponModels::kShellPool), 0);
    // The shell comes out between the shot and this moment, which is still before the rifle starts
    // to go down at 1 s.
    rig.seconds(0.9);
    EXPECT_EQ(pool.activeCount(WeaponModels::kShellPool), 1);
}

TEST(WeaponFrameTest, PausedClockTakesNoInputAndFadesNothing)
{
    WeaponRig rig;
    rig.fit(3);
    WeaponBehavior& rifle = rig.rifle(1);
    ASSERT_TRUE(rig.drawRifle(1));
    rig.shoot();
    const float alpha = rifle.muzzleFlashColor.a;
    // Waits for the fire lock to open, so that only the stopped clock can hold back the trigger
    // pulled below.
    rig.runUntil([&] { return rig.fps().CanFire; });
    // Lights the flash again without firing, to give the paused frames something that could fade.
    rifle.MuzzFlash();
    const float lit = rifle.muzzleFlashColor.a;
    rig.engine.time().setTimeScale(0.0f);
    rig.controls().fireHold = true;
    rig.frames(10);
    rig.controls().fireHold = false;
    // One bullet of 30 is gone, the one fired before the pause.
    EXPECT_EQ(rifle.bulletsLeft, 29);
    EXPECT_FLOAT_EQ(rifle.muzzleFlashColor.a, lit);
    EXPECT_FLOAT_EQ(rifle.firefx->pitch, 0.0f) << "pitches follow the time scale";
    EXPECT_GT(alpha, 0.0f);
    rig.engine.time().setTimeScale(1.0f);
}

} // namespace
