#pragma once
// Registers the weapon component and the player's inventory (PlayerWeapons,
// whose base KitPlayerWeapons and WeaponBehavior's base KitWeapon come from
// registerKitTypes, which must run first).
namespace eng {
class TypeRegistry;
}

void registerWeaponTypes(eng::TypeRegistry& types);
