/*
 * Gives the caller's type registry the component classes of this group, one add call per class.
 * The calls instantiate a template on each class, so the full headers are included here instead of
 * forward declarations. The function keeps no state, and a new prop script takes two changes: its
 * include and its add line.
 */
#include "game/props/PropTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/props/BusRotation.h"
#include "game/props/CamRotateAround.h"
#include "game/props/CarPaintScript.h"
#include "game/props/DanceManagerScript.h"
#include "game/props/EdgeClimbTriggerActivate.h"
#include "game/props/HungerText.h"
#include "game/props/ImageScript.h"
#include "game/props/Rotator.h"
#include "game/props/SpeedMeter.h"
#include "game/props/ThirstText.h"
#include "game/props/carPaintLoaderScript.h"
#include "game/props/disableimage.h"
#include "game/props/lookAtScript.h"
#include "game/props/rotarRotation.h"

void registerPropTypes(eng::TypeRegistry& types)
{
    types.add<Rotator>();
    types.add<BusRotation>();
    types.add<CamRotateAround>();
    types.add<rotarRotation>();
    types.add<lookAtScript>();
    types.add<SpeedMeter>();
    types.add<CarPaintScript>();
    types.add<carPaintLoaderScript>();
    types.add<DanceManagerScript>();
    types.add<ImageScript>();
    types.add<disableimage>();
    types.add<EdgeClimbTriggerActivate>();
    types.add<HungerText>();
    types.add<ThirstText>();
}
