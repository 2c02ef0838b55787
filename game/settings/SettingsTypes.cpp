/*
 * Registers the two settings panels and the frame-time overlay with the type registry in one call.
 */
#include "game/settings/SettingsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/settings/FrameTimeOverlay.h"
#include "game/settings/chnagequality.h"
#include "game/settings/settingScript.h"

void registerSettingsTypes(eng::TypeRegistry& types)
{
    types.add<settingScript>();
    types.add<chnagequality>();
    types.add<FrameTimeOverlay>();
}
