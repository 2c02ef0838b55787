/*
 * Adds the two weapon types to the caller's registry, which must already hold their kit bases.
 */
#include "game/weapons/WeaponTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

void registerWeaponTypes(eng::TypeRegistry& types)
{
    types.add<WeaponBehavior>();
    types.add<PlayerWeapons>();
}
