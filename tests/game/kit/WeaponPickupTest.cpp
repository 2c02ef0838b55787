/*
 * Checks what using a weapon pick-up does to the player's inventory: ammunition for an owned
 * weapon, a new weapon drawn, or a swap when no place is left. The fixture fills four slots whose
 * index equals the weapon number. Each test sets ownership and counts by hand, calls PickUpItem(),
 * then reads the weapon state and whether the pick-up object still exists.
 */
#include "KitFixture.h"

#include "game/kit/WeaponPickup.h"

using namespace kittest;

namespace {

class WeaponPickupTest : public KitFixture {
protected:
    WeaponPickupTest()
    {
        addMission(1);
        weapons->weaponOrder.resize(4);
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& go = scene().createObject("Weapon" + std::to_string(i));
            auto& w = go.addComponent<TestWeapon>();
            w.weaponNumber = i;
            weapons->weaponOrder[static_cast<size_t>(i)] = &go;
        }
        WeaponPickup::weapongpickupNumber = 2;
    }
    // The number is static and would carry over into later tests, so it goes back to 0.
    ~WeaponPickupTest() override { WeaponPickup::weapongpickupNumber = 0; }

    TestWeapon& weapon(int i) { return *weapons->weaponOrder[static_cast<size_t>(i)]->getComponent<TestWeapon>(); }
    WeaponPickup& pickupOf(int i, bool removeOnUse = true)
    {
        auto& p = scene().createObject("Pickup").addComponent<WeaponPickup>();
        p.weaponObj = weapons->weaponOrder[static_cast<size_t>(i)];
        p.weaponNumber = i;
        p.removeOnUse = removeOnUse;
        return p;
    }
    bool gone(WeaponPickup& p)
    {
        // The reference turns false once its object is destroyed, and the short run gives the
        // destruction time to happen. Calling this therefore advances the game.
        eng::Ref<eng::GameObject> r(&p.gameObject());
        run(0.05);
        return !r;
    }
};

TEST_F(WeaponPickupTest, AnOwnedWeaponTakesAMagazineOfAmmunitionUnlessItIsFull)
{
    TestWeapon& w = weapon(3);
    w.haveWeapon = true;
    w.ammo = 95;
    w.maxAmmo = 100;
    w.bulletsPerClip = 10;
    WeaponPickup& p = pickupOf(3);
    p.PickUpItem();
    // 95 plus a magazine of 10 would be 105, so the count is capped at the maximum.
    EXPECT_EQ(w.ammo, 100);
    EXPECT_TRUE(gone(p));

    WeaponPickup& full = pickupOf(3);
    full.PickUpItem();
    EXPECT_EQ(w.ammo, 100);
    EXPECT_FALSE(gone(full));  // full: the pick-up stays
}

TEST_F(WeaponPickupTest, ANewWeaponIsTakenDrawnAndBecomesThePrimaryWeapon)
{
    // One of two places is taken, so nothing has to be dropped.
    weapons->totalWeapons = 1;
    weapons->maxWeapons = 2;
    WeaponPickup& p = pickupOf(3, false);
    p.PickUpItem();
    EXPECT_TRUE(weapon(3).haveWeapon);
    EXPECT_TRUE(weapon(3).dropWillDupe);  // the pick-up stays in the world
    EXPECT_EQ(weapons->selected, 3);
    EXPECT_EQ(WeaponPickup::weapongpickupNumber, 3);
    EXPECT_FALSE(gone(p));
}

TEST_F(WeaponPickupTest, AFullInventoryMakesRoomFromTheCurrentWeaponWhenItCanBeDropped)
{
    // Equal counts mean no free place, and slot 2 is the weapon in hand that has to give way.
    weapons->totalWeapons = weapons->maxWeapons = 2;
    weapons->currentWeapon = 2;
    weapon(2).haveWeapon = true;
    weapon(2).dropWillDupe = true;  // came from a pick-up that stayed: it just leaves the inventory
    WeaponPickup& p = pickupOf(3);
    p.PickUpItem();
    EXPECT_FALSE(weapon(2).haveWeapon);
    EXPECT_FALSE(weapon(2).dropWillDupe);
    EXPECT_TRUE(weapon(3).haveWeapon);
    EXPECT_TRUE(gone(p));
}

} // namespace
