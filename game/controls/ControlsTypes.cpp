/*
 * Hands InputControl and ChangeSpriteScript to the type registry, one add call for each.
 */
#include "game/controls/ControlsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/controls/ChangeSpriteScript.h"
#include "game/controls/InputControl.h"

void registerControlsTypes(eng::TypeRegistry& types)
{
    types.add<InputControl>();
    types.add<ChangeSpriteScript>();
}
