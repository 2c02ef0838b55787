/*
 * Adds a fixed set of component classes from this folder to the engine's type registry in one
 * call. Each class registers through its template argument alone, so its full header has to be
 * included above.
 */
#include "game/player/PlayerScriptTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/BusRotation.h"
#include "game/player/CamRotateAround.h"
#include "game/player/CarPaintScript.h"
#include "game/player/ChangeSpriteScript.h"
#include "game/player/DanceManagerScript.h"
#include "game/player/EdgeClimbTriggerActivate.h"
#include "game/player/HungerText.h"
#include "game/player/ImageScript.h"
#include "game/player/InputControl.h"
#include "game/player/Rotator.h"
#include "game/player/SpeedMeter.h"
#include "game/player/SpeedUIValScript.h"
#include "game/player/SpeedValuesScript.h"
#include "game/player/ThirstText.h"
#include "game/player/carPaintLoaderScript.h"
#include "game/player/disableimage.h"
#include "game/player/lookAtScript.h"
#include "game/player/rotarRotation.h"

void registerPlayerScriptTypes(eng::TypeRegistry& types)
{
    // A new script of this kind needs both its include and a line here. PlayerWeapons and
    // MobilemaxCamera are not in this list, so calling this function does not register them.
    types.add<InputControl>();
    types.add<ChangeSpriteScript>();
    types.add<Rotator>();
    types.add<BusRotation>();
    types.add<CamRotateAround>();
    types.add<rotarRotation>();
    types.add<lookAtScript>();
    types.add<SpeedMeter>();
    types.add<SpeedUIValScript>();
    types.add<SpeedValuesScript>();
    types.add<CarPaintScript>();
    types.add<carPaintLoaderScript>();
    types.add<DanceManagerScript>();
    types.add<ImageScript>();
    types.add<disableimage>();
    types.add<EdgeClimbTriggerActivate>();
    types.add<HungerText>();
    types.add<ThirstText>();
}
