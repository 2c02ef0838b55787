#pragma once
// A weapon lying in the world. The player's use button sends it "PickUpItem":
// an owned weapon takes its ammunition (or the pick-up says it is full); a new
// one joins the inventory, making room when it is full, is drawn and becomes
// the primary weapon.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class KitPlayerWeapons;

class WeaponPickup : public eng::Behaviour {
    TM_COMPONENT(WeaponPickup, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> weaponObj;  // the weapon model in the player's holder
    int weaponNumber = 0;                 // its weaponOrder index
    int weaponToDrop = 0;                 // run-time: the slot freed to make room
    bool removeOnUse = true;
    eng::AssetPath pickupSound{"audio/weapon_ready.ogg"};
    eng::AssetPath fullSound{"audio/empty_click.ogg"};

    // The player's primary weapon, shared by the whole game.
    static inline int weapongpickupNumber = 0;

    void PickUpItem();
    void RemovePickup();

    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<WeaponPickup>& m);

private:
    KitPlayerWeapons* inventory() const;
};
