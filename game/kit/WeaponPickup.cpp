/*
 * Carries out the use of a weapon lying in the world. PickUpItem finds the inventory, then either
 * tops up a weapon already owned or adds a new one, first freeing a slot if the inventory is full.
 * Ownership is the haveWeapon flag on the weapon in the holder, so picking up sets flags on that
 * object and doesn't move the pick-up itself. Successful paths end in RemovePickup, which may
 * destroy this object, so nothing may use it afterwards.
 */
#include "game/kit/WeaponPickup.h"

#include "engine/core/Engine.h"
#include "game/kit/CameraControl.h"
#include "game/kit/KitSound.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/ObjectPool.h"

#include <algorithm>

// The first camera whose weapon object carries an inventory wins; otherwise any inventory in the
// game is taken.
KitPlayerWeapons* WeaponPickup::inventory() const
{
    // The inventory sits on the weapon holder the main camera's CameraControl names.
    for (CameraControl* cam : engine().findObjectsOfType<CameraControl>())
        if (cam->weaponObj)
            if (auto* inv = cam->weaponObj->getComponent<KitPlayerWeapons>()) return inv;
    return engine().findObjectOfType<KitPlayerWeapons>();
}

void WeaponPickup::PickUpItem()
{
    KitPlayerWeapons* inv = inventory();
    KitWeapon* w = weaponObj ? weaponObj->getComponent<KitWeapon>() : nullptr;
    if (!inv || !w) return;

    if (w->haveWeapon) {
        // Only a pick-up that is used up gives ammunition, and only to weapons with no melee swing
        // delay; the rest get the full sound.
        if (w->ammo < w->maxAmmo && removeOnUse && w->meleeSwingDelay == 0.0f) {
            // One clip is added, capped at the maximum: 25 + 30 with a limit of 50 gives 50.
            w->ammo = std::min(w->ammo + w->bulletsPerClip, w->maxAmmo);
            RemovePickup();
        } else {
            playSoundAt(engine(), fullSound, transform().position());
        }
        return;
    }

    KitWeapon* current = inv->weaponAt(inv->currentWeapon);
    if (inv->totalWeapons == inv->maxWeapons && w->addsToTotalWeaps && current) {
        if (current->droppable) {
            // A weapon is dropped into the world only if no lasting source is involved; otherwise
            // it is just marked as not owned.
            if (removeOnUse && !w->dropWillDupe && !current->dropWillDupe) {
                inv->DropWeapon(inv->currentWeapon);
                weapongpickupNumber = weaponNumber;
            } else {
                current->haveWeapon = false;
                current->dropWillDupe = false;
            }
        } else {
            const int n = static_cast<int>(inv->weaponOrder.size());
            auto dropOk = [&](int i) {
                const KitWeapon* k = inv->weaponAt(i);
                return k && k->haveWeapon && k->droppable;
            };
            int found = -1;
            // The search runs from the current slot to the end, then from the start: with five
            // slots and the current one at 3, it tries 3, 4, 0, 1, 2.
            for (int i = inv->currentWeapon; i < n && found < 0; ++i)
                if (dropOk(i)) found = i;
            for (int i = 0; i < n && found < 0; ++i)
                if (dropOk(i)) found = i;
            // When nothing may be dropped, found stays -1 and weaponToDrop keeps its earlier
            // value.
            if (found >= 0) weaponToDrop = found;
            if (KitWeapon* victim = inv->weaponAt(weaponToDrop); victim && found >= 0) {
                if (removeOnUse && !w->dropWillDupe) {
                    inv->DropWeapon(weaponToDrop);
                } else {
                    victim->haveWeapon = false;
                    victim->dropWillDupe = false;
                }
            }
        }
    }

    // The flags are set before the inventory calls, so that those already see the weapon as owned.
    w->haveWeapon = true;
    w->dropWillDupe = !removeOnUse;
    inv->StartSelectWeapon(w->weaponNumber);
    weapongpickupNumber = weaponNumber;
    inv->UpdateTotalWeapons();
    RemovePickup();
}

// The sound plays even for a pick-up that stays. Pooled objects are detached before the destroy
// call, while this object still exists.
void WeaponPickup::RemovePickup()
{
    playSoundAt(engine(), pickupSound, transform().position(), 0.75f);
    if (!removeOnUse) return;
    if (auto* pool = engine().findObjectOfType<ObjectPool>()) pool->detachPooledFrom(gameObject());
    engine().destroy(gameObject());
}

void WeaponPickup::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("weaponObj", weaponObj);
    r.field("weaponNumber", weaponNumber);
    r.field("removeOnUse", removeOnUse);
    r.field("pickupSound", pickupSound);
    r.field("fullSound", fullSound);
}

void WeaponPickup::registerMethods(eng::MethodTable<WeaponPickup>& m)
{
    m.addStatic("weapongpickupNumber", &weapongpickupNumber, 0);
    // The use button sends this name as text, so changing the string would cut it off from the
    // method.
    m.add("PickUpItem", &WeaponPickup::PickUpItem);
    m.add("RemovePickup", &WeaponPickup::RemovePickup);
}
