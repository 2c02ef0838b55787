/*
 * Makes the gun screen's components known to the engine's type registry, one add call per type; a
 * new armory component needs its own line here.
 */
#include "game/menus/armory/ArmoryTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/armory/BallisticSheet.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/menus/armory/MobilemaxCamera.h"
#include "game/menus/armory/SpeedUIValScript.h"
#include "game/menus/armory/SpeedValuesScript.h"

void registerArmoryTypes(eng::TypeRegistry& types)
{
    types.add<GunSelectionScript>();
    types.add<BallisticSheet>();
    types.add<MobilemaxCamera>();
    types.add<SpeedUIValScript>();
    types.add<SpeedValuesScript>();
}
