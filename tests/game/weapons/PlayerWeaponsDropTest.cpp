// Dropping and picking up weapons: the drop button and its refusals, the
// thrown pick-up, the fallback weapon, the drop on death, the next weapon
// after a drop, and the pick-up rules.
#include "game/weapons/WeaponRig.h"

#include <gtest/gtest.h>

namespace {

using weapontest::WeaponRig;

// The index and the weapon object must agree. Indices are not rifle numbers: rifle 1 sits at index
// 2, rifle 2 at 3 and so on.
bool drawn(WeaponRig& rig, int index)
{
    return rig.inventory().currentWeapon == index && rig.current() == &rig.weapon(index);
}

// The pick-up copies thrown into the world so far.
int thrownPickups(WeaponRig& rig)
{
    int n = 0;
    // Looks at scene roots alone and skips inactive ones, so a pick-up nested under another object
    // or switched off is not counted.
    for (auto& root : rig.engine.activeScene().roots())
        if (root->getComponent<WeaponPickup>() && root->activeSelf()) ++n;
    return n;
}

// Owns only the backup pistol and the given rifles.
void ownOnly(WeaponRig& rig, std::initializer_list<int> rifles)
{
    // Changes the rifles' flags alone; the backup and the grenade keep whatever ownership the rig
    // gave them.
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) rig.rifle(n).haveWeapon = false;
    for (int n : rifles) rig.rifle(n).haveWeapon = true;
    // The total is a stored count, so it has to be taken again after the flags are changed by
    // hand.
    rig.inventory().UpdateTotalWeapons();
}

TEST(PlayerWeaponsDropTest, DropButtonThrowsThePrimaryRifleAndTheNextOneIsDrawn)
{
    WeaponRig rig;
    ASSERT_TRUE(rig.drawRifle(1));
    // The start counts before it hands out every weapon; count them again.
    rig.inventory().UpdateTotalWeapons();
    const int before = rig.inventory().totalWeapons;
    EXPECT_EQ(before, 6) << "the six rifles; the backup and the grenade do not count";
    // Ownership, the count and the thrown copy are checked with no further time run, so the drop
    // itself happens on the press; the change of weapon comes later.
    rig.press(&InputControl::dropPress);
    EXPECT_FALSE(rig.rifle(1).haveWeapon);
    EXPECT_EQ(rig.inventory().totalWeapons, before - 1);
    EXPECT_EQ(thrownPickups(rig), 1);
    rig.seconds(0.5);
    // The search goes upwards from index 2, so rifle 2 at index 3 is next.
    EXPECT_TRUE(drawn(rig, 3));
}

TEST(PlayerWeaponsDropTest, DropButtonIsRefusedInTheseCases)
{
    const struct {
        const char* what;
        std::function<void(WeaponRig&)> setUp;
    } cases[] = {
        {"empty hands", [](WeaponRig& r) { r.inventory().UnarmedCallOnComplete(); r.seconds(1.0); }},
        {"sprinting", [](WeaponRig& r) { r.walker().sprintActive = true; }},
        {"holding a grenade", [](WeaponRig& r) { r.inventory().pullGrenadeState = true; }},
        {"backup pistol", [](WeaponRig& r) { r.inventory().secondaryWeapon(); r.seconds(1.0); }},
        {"taken from a lasting pick-up", [](WeaponRig& r) { r.rifle(1).dropWillDupe = true; }},
    };
    // A new rig for each case keeps one refusal's state from causing the next.
    for (const auto& c : cases) {
        WeaponRig rig;
        ASSERT_TRUE(rig.drawRifle(1));
        c.setUp(rig);
        // Read after the set-up, so a change the set-up makes to the count is not mistaken for a
        // drop.
        const int owned = rig.inventory().totalWeapons;
        rig.press(&InputControl::dropPress);
        rig.seconds(0.5);
        EXPECT_EQ(rig.inventory().totalWeapons, owned) << c.what;
        EXPECT_TRUE(rig.rifle(1).haveWeapon) << c.what;
        EXPECT_EQ(thrownPickups(rig), 0) << c.what;
    }
}

TEST(PlayerWeaponsDropTest, NextWeaponAfterADropIsNeverTheBackup)
{
    WeaponRig rig;
    // Rifles 1 and 2 take indices 2 and 3. Dropping index 3 leaves nothing owned above it, which
    // forces the search to wrap round to the start.
    ownOnly(rig, {1, 2});
    ASSERT_TRUE(rig.drawRifle(2));
    rig.press(&InputControl::dropPress);
    rig.seconds(0.5);
    // Upwards from rifle 2 nothing is owned; from the start the backup is skipped.
    EXPECT_TRUE(drawn(rig, RifleCatalogue::weaponIndex(1)));

    // Cycling backwards by hand may land on it.
    rig.seconds(1.0);
    rig.press(&InputControl::selectPrevPress);
    rig.seconds(0.5);
    EXPECT_TRUE(drawn(rig, WeaponModels::kBackupPistol));
}

struct LastWeaponCase {
    float hitPoints;
    // The weapon index expected in hand once the drop has settled.
    int drawnAfter;
};

class LastWeapon : public ::testing::TestWithParam<LastWeaponCase> {};

TEST_P(LastWeapon, DroppingTheLastCountedWeaponFallsBackToTheBackupWhileHealthy)
{
    const LastWeaponCase c = GetParam();
    WeaponRig rig;
    ownOnly(rig, {1});
    ASSERT_TRUE(rig.drawRifle(1));
    // Set after the draw and before the press, so the drop sees it. Even the low case, 1 point, is
    // above zero and so stays clear of the drop on death.
    rig.fps().hitPoints = c.hitPoints;
    rig.press(&InputControl::dropPress);
    // The backup is still owned but is not counted, so the total reaches zero.
    EXPECT_EQ(rig.inventory().totalWeapons, 0);
    rig.seconds(0.5);
    EXPECT_TRUE(drawn(rig, c.drawnAfter));
    if (c.drawnAfter == WeaponModels::kBackupPistol) {
        EXPECT_EQ(WeaponPickup::weapongpickupNumber, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Health, LastWeapon,
                         ::testing::Values(LastWeaponCase{100.0f, WeaponModels::kBackupPistol},
                                           LastWeaponCase{1.0f, WeaponModels::kEmptyHands}));

TEST(PlayerWeaponsDropTest, DeathDropsTheWeaponInHandOnceUntilTheRestart)
{
    WeaponRig rig;
    ASSERT_TRUE(rig.drawRifle(1));
    rig.rifle(1).dropWillDupe = true;  // the drop button would refuse; death does not
    rig.fps().hitPoints = 0.0f;
    // One frame is enough for the inventory to notice the death and drop the rifle.
    rig.frames(1);
    EXPECT_TRUE(PlayerWeapons::deadDropped);
    EXPECT_FALSE(rig.rifle(1).haveWeapon);
    EXPECT_EQ(thrownPickups(rig), 1);
    // Hit points stay at zero throughout, so deadDropped is what has to hold back a second drop.
    rig.seconds(2.0);
    EXPECT_TRUE(drawn(rig, 0));
    EXPECT_EQ(thrownPickups(rig), 1) << "no second drop";

    // No frame runs before the checks below, so knifeAfterDie must restore all of this itself.
    // deadDropped is static and outlives this rig, so clearing it matters beyond this test.
    rig.inventory().knifeAfterDie();
    EXPECT_FALSE(PlayerWeapons::deadDropped);
    EXPECT_TRUE(rig.rifle(1).haveWeapon);
    EXPECT_TRUE(rig.rifle(1).droppable);
    EXPECT_TRUE(rig.weapon(WeaponModels::kBackupPistol).haveWeapon);
    EXPECT_FALSE(rig.weapon(WeaponModels::kBackupPistol).droppable);
    // weaponval is separate from currentWeapon: here it is 2 while the current index is that of
    // rifle 1.
    EXPECT_EQ(rig.inventory().weaponval, 2);
    EXPECT_EQ(rig.inventory().currentWeapon, RifleCatalogue::weaponIndex(1));
}

TEST(PlayerWeaponsDropTest, PickingUpAThrownRifleTakesItBackAndDrawsIt)
{
    WeaponRig rig;
    ASSERT_TRUE(rig.drawRifle(1));
    rig.press(&InputControl::dropPress);
    rig.seconds(0.5);
    WeaponPickup* pickup = nullptr;
    // Keeps the last root that has a WeaponPickup, whether active or not, so the thrown copy must
    // be the last one in the scene.
    for (auto& root : rig.engine.activeScene().roots())
        if (auto* p = root->getComponent<WeaponPickup>()) pickup = p;
    ASSERT_NE(pickup, nullptr);
    // The pick-up stores the weapon index, 2, not the rifle number, 1.
    EXPECT_EQ(pickup->weaponNumber, 2);

    pickup->PickUpItem();
    EXPECT_TRUE(rig.rifle(1).haveWeapon);
    EXPECT_FALSE(rig.rifle(1).dropWillDupe);
    EXPECT_EQ(WeaponPickup::weapongpickupNumber, 2);
    rig.seconds(0.5);
    EXPECT_TRUE(drawn(rig, 2));
    EXPECT_EQ(thrownPickups(rig), 0) << "a single-use pick-up is gone";
}

TEST(PlayerWeaponsDropTest, PickUpOfAFullOwnedWeaponStaysInPlace)
{
    WeaponRig rig;
    ASSERT_TRUE(rig.drawRifle(1));
    rig.press(&InputControl::dropPress);
    rig.seconds(0.5);
    WeaponPickup* pickup = nullptr;
    for (auto& root : rig.engine.activeScene().roots())
        if (auto* p = root->getComponent<WeaponPickup>()) pickup = p;
    ASSERT_NE(pickup, nullptr);
    // Owning the rifle with a full reserve leaves the pick-up nothing to give, which is the
    // condition for it to stay.
    rig.rifle(1).haveWeapon = true;  // owned again, reserve full
    rig.rifle(1).ammo = rig.rifle(1).maxAmmo;
    pickup->PickUpItem();
    // Frames are run so that a removal that waits for the end of a frame would show in the count.
    rig.frames(2);
    EXPECT_EQ(thrownPickups(rig), 1);

    // Not full: it tops the reserve up by a magazine and goes.
    rig.rifle(1).ammo = 10;
    // The same pointer can be used again because the refused attempt left the object in the scene.
    pickup->PickUpItem();
    rig.frames(2);
    EXPECT_EQ(rig.rifle(1).ammo, 10 + rig.rifle(1).bulletsPerClip);
    EXPECT_EQ(thrownPickups(rig), 0);
}

TEST(PlayerWeaponsDropTest, FullInventoryDropsTheWeaponInHandToMakeRoom)
{
    WeaponRig rig;
    ownOnly(rig, {1});
    ASSERT_TRUE(rig.drawRifle(1));
    // The limit becomes 1, so taking rifle 3 has to push rifle 1 out first.
    rig.inventory().maxWeapons = rig.inventory().totalWeapons;  // one rifle fills it

    eng::GameObject& p = rig.engine.instantiate(*rig.rifle(3).weaponDropObj, eng::Vec3(0, 0, 3), eng::kIdentity);
    p.setActive(true);
    p.getComponent<WeaponPickup>()->PickUpItem();
    // The swap is complete when PickUpItem returns; the half second below is for drawing rifle 3.
    EXPECT_FALSE(rig.rifle(1).haveWeapon);
    EXPECT_TRUE(rig.rifle(3).haveWeapon);
    EXPECT_EQ(WeaponPickup::weapongpickupNumber, RifleCatalogue::weaponIndex(3));
    rig.seconds(0.5);
    EXPECT_TRUE(drawn(rig, RifleCatalogue::weaponIndex(3)));
    // One weapon out and one in leaves the count at the limit of 1.
    EXPECT_EQ(rig.inventory().totalWeapons, 1);
    // Rifle 3's pick-up has been used up and rifle 1's has been thrown, so the count is one rather
    // than two or none.
    EXPECT_EQ(thrownPickups(rig), 1) << "rifle 1 lies where rifle 3 was";
}

} // namespace
