// Choosing the current weapon: ownership, the first 2 s of the level, the
// timed put-away and draw, cycling, direct keys, the rifle/backup toggle,
// lowering at the end, grenades and the paused effects sound.
#include "game/weapons/WeaponRig.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/kit/ObjectPool.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

// Also requires the weapon's object to be active, so an index that has changed without the model
// being shown does not pass.
bool drawn(WeaponRig& rig, int index)
{
    return rig.inventory().currentWeapon == index && rig.current() == &rig.weapon(index) &&
           rig.inventory().weaponOrder[size_t(index)]->activeSelf();
}

TEST(PlayerWeaponsSelectTest, OnlyOwnedWeaponsAreDrawnButEmptyHandsAlwaysAre)
{
    WeaponRig rig;
    PlayerWeapons& inv = rig.inventory();
    // The rig starts with empty hands, so a refused request shows as index 0 still being drawn.
    rig.rifle(2).haveWeapon = false;
    inv.StartSelectWeapon(RifleCatalogue::weaponIndex(2));
    rig.seconds(0.5);
    EXPECT_TRUE(drawn(rig, 0));

    inv.StartSelectWeapon(2);
    // Longer than the 0.2 s put-away, so a granted request has finished by now.
    rig.seconds(0.3);
    EXPECT_TRUE(drawn(rig, 2));
    EXPECT_FALSE(rig.weapon(0).haveWeapon) << "drawing a weapon gives up empty hands";

    inv.StartSelectWeapon(0);
    rig.seconds(0.3);
    EXPECT_TRUE(drawn(rig, 0)) << "empty hands need not be owned";

    // Grenades are not drawn by a plain request, nor while one is held.
    inv.StartSelectWeapon(WeaponModels::kGrenade);
    rig.seconds(0.3);
    EXPECT_TRUE(drawn(rig, 0));
    // Set by hand with no throw under way, so the flag alone must block a request for weapon 2,
    // which was drawn without trouble above.
    inv.pullGrenadeState = true;
    inv.StartSelectWeapon(2);
    rig.seconds(0.3);
    EXPECT_TRUE(drawn(rig, 0));
}

TEST(PlayerWeaponsSelectTest, PutAwayTakesAFifthOfASecondAndLowersTheWeapon)
{
    WeaponRig rig;
    PlayerWeapons& inv = rig.inventory();
    inv.StartSelectWeapon(1);
    // The lowering starts inside the request itself, before a frame has run.
    EXPECT_FLOAT_EQ(rig.sights().switchMove, -2.0f);
    EXPECT_TRUE(drawn(rig, 0)) << "still putting away";
    EXPECT_TRUE(rig.rig.camera->getComponent<eng::Animation>()->isPlaying("CameraSwitch"));
    // One frame beyond the 0.2 s, so that the wait has surely run out when the weapon is checked.
    rig.seconds(0.2 + 1.0 / 60.0);
    EXPECT_TRUE(drawn(rig, 1));
    EXPECT_FLOAT_EQ(rig.sights().switchMove, 0.0f);
    // switching outlasts the draw: it is still set about 0.22 s after the request and must be
    // clear by about 1.12 s.
    EXPECT_TRUE(inv.switching);
    rig.seconds(0.9);
    EXPECT_FALSE(inv.switching);
}

TEST(PlayerWeaponsSelectTest, FirstTwoSecondsDrawAtOnceAndIgnoreButtons)
{
    WeaponRig rig(1, /*pastLevelStart*/ false);
    PlayerWeapons& inv = rig.inventory();
    // A marker value. The ordinary path would overwrite it with -2, so finding 0.5 afterwards
    // shows that the lowering was skipped.
    rig.sights().switchMove = 0.5f;
    inv.StartSelectWeapon(2);
    EXPECT_TRUE(drawn(rig, 2)) << "no put-away wait this early";
    EXPECT_FLOAT_EQ(rig.sights().switchMove, 0.5f);
    EXPECT_FALSE(rig.rig.camera->getComponent<eng::Animation>()->isPlaying("CameraSwitch"))
        << "no switch clip in the first second";

    rig.seconds(1.0);
    rig.press(&InputControl::selectNextPress);
    rig.seconds(0.3);
    EXPECT_TRUE(drawn(rig, 2)) << "buttons wait for the level's first 2 s";

    // With the earlier 1.0 s and 0.3 s this brings the level past 2.3 s, so the same button now
    // counts and moves from index 2 to 3.
    rig.seconds(1.0);
    rig.press(&InputControl::selectNextPress);
    rig.seconds(0.3);
    EXPECT_TRUE(drawn(rig, 3));
}

TEST(PlayerWeaponsSelectTest, DirectKeysSelectExistingIndicesOnly)
{
    WeaponRig rig;
    PlayerWeapons& inv = rig.inventory();
    // The key number is the weapon index, so key 4 draws rifle 3.
    rig.press(&InputControl::selectWeap4Press);
    rig.seconds(1.0);
    EXPECT_TRUE(drawn(rig, 4));
    rig.press(&InputControl::holsterPress);
    rig.seconds(1.0);
    EXPECT_TRUE(drawn(rig, 0));

    // Leaves indices 0 to 4. Key 5 tests the first index past the end, and keys 7 and 9 test ones
    // further out.
    inv.weaponOrder.resize(5);
    for (bool InputControl::*key : {&InputControl::selectWeap5Press, &InputControl::selectWeap7Press,
                                    &InputControl::selectWeap9Press}) {
        rig.press(key);
        rig.seconds(1.0);
        // The holster key left empty hands, so index 0 here means the key press was ignored.
        EXPECT_TRUE(drawn(rig, 0));
    }
}

TEST(PlayerWeaponsSelectTest, ChosenRifleAndBackupToggle)
{
    WeaponRig rig;
    PlayerWeapons& inv = rig.inventory();
    ASSERT_TRUE(rig.drawRifle(3));
    EXPECT_EQ(inv.GunNo, 3);
    // GunNo holds the rifle number, 3, while the pick-up number holds its weapon index, 4.
    EXPECT_EQ(WeaponPickup::weapongpickupNumber, 4);
    EXPECT_EQ(inv.weaponval, 1);

    inv.secondaryWeapon();
    rig.seconds(1.0);
    EXPECT_TRUE(drawn(rig, WeaponModels::kBackupPistol));
    EXPECT_EQ(inv.weaponval, 2);
    // The second call has to go back to the chosen rifle, index 4, and not merely to the nearest
    // weapon in the order.
    inv.secondaryWeapon();
    rig.seconds(1.0);
    EXPECT_TRUE(drawn(rig, 4));
    EXPECT_EQ(inv.weaponval, 1);

    inv.UnarmedCallOnComplete();
    rig.seconds(1.0);
    EXPECT_TRUE(drawn(rig, 0));
}

TEST(PlayerWeaponsSelectTest, OffhandGrenadeIsThrownAndThePreviousWeaponReturns)
{
    WeaponRig rig;
    PlayerWeapons& inv = rig.inventory();
    ASSERT_TRUE(rig.drawRifle(1));
    WeaponBehavior& grenade = rig.weapon(WeaponModels::kGrenade);
    // Kept so that the throw can be recognised as exactly one grenade fewer, whatever the starting
    // stock.
    const int grenades = grenade.ammo;
    ObjectPool& pool = *rig.holder.pool->getComponent<ObjectPool>();

    rig.controls().grenadeHold = true;
    rig.frames(1);
    EXPECT_TRUE(inv.offhandThrowActive);
    EXPECT_TRUE(inv.pullGrenadeState);
    // Waits for the grenade to be in hand and its pull to have begun, because the throw strength
    // measured next builds up during the hold.
    ASSERT_TRUE(rig.runUntil([&] { return rig.current() == &grenade && grenade.pullAnimState; }));
    rig.seconds(0.5);  // a longer hold throws harder
    EXPECT_GT(grenade.fireHoldMult, 0.0f);
    // Letting go is what releases the throw; until then the grenade stays in hand.
    rig.controls().grenadeHold = false;

    ASSERT_TRUE(rig.runUntil([&] { return grenade.ammo == grenades - 1; }, 3.0));
    // Checked as soon as the ammo drops, while the thrown grenade is still active in the pool.
    EXPECT_EQ(pool.activeCount(WeaponModels::kGrenadePool), 1);
    // Index 2 is rifle 1, the weapon held before the throw.
    ASSERT_TRUE(rig.runUntil([&] { return drawn(rig, 2); }, 3.0));
    EXPECT_FALSE(inv.offhandThrowActive);
    EXPECT_FALSE(inv.pullGrenadeState);
}

TEST(PlayerWeaponsSelectTest, PausingHoldsTheEffectsSoundAndResumingRestartsIt)
{
    WeaponRig rig;
    PlayerWeapons& inv = rig.inventory();
    eng::AudioSource& effects = *inv.aSources[1];
    effects.clip = {"audio/reload_mag.ogg"};
    effects.play();
    rig.seconds(0.5);
    // The sound must be well past 0.1 s before the pause, or the last check could not tell a
    // restart from carrying on where it stopped.
    ASSERT_GT(effects.time(), 0.3f);

    rig.engine.time().setTimeScale(0.0f);
    // The inventory picks up the change of time scale while updating, so a frame has to run after
    // each change.
    rig.frames(1);
    EXPECT_TRUE(inv.audioPaused);
    rig.engine.time().setTimeScale(1.0f);
    rig.frames(1);
    EXPECT_FALSE(inv.audioPaused);
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_LT(effects.time(), 0.1f) << "played again from its start";
}

} // namespace
