/*
 * Hands the menu's component classes to the type registry, one add per class, beginning with the
 * two gun screen bases that MainMenuHandler looks up by type. MenuUtil is absent because it is a
 * set of static helpers and not a component.
 */
#include "game/menus/MenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/ArmoryHooks.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/FadeOverlay.h"
#include "game/menus/FirstLoadingScript.h"
#include "game/menus/FlagSlide.h"
#include "game/menus/HighlightPulse.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/LockMarker.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/MenuSwitch.h"
#include "game/menus/Music.h"
#include "game/menus/OnEnableMusicScript.h"
#include "game/menus/RewardedVideoButton.h"
#include "game/menus/TimeScript.h"
#include "game/menus/TutorialCallout.h"
#include "game/menus/WideViewCamera.h"
#include "game/menus/TutorialScript.h"

void registerMenuTypes(eng::TypeRegistry& types)
{
    // Bases of the gun screen's classes (game/menus/armory).
    types.add<MenuGunScreen>();
    types.add<MenuShowroomCamera>();

    // A new controller needs its header included above and its own line here; declaring it with
    // TM_COMPONENT does not add it to this list.
    types.add<EconomyControllerScript>();
    types.add<TimeScript>();
    types.add<LevelSelectionScript>();
    types.add<MainMenuHandler>();
    types.add<TutorialScript>();
    types.add<TutorialCallout>();
    types.add<WideViewCamera>();
    types.add<LoginPageControllerScript>();
    types.add<FirstLoadingScript>();
    types.add<Music>();
    types.add<OnEnableMusicScript>();
    types.add<HighlightPulse>();
    types.add<LockMarker>();
    types.add<FlagSlide>();
    types.add<FadeOverlay>();
    types.add<MenuSwitch>();
    types.add<RewardedVideoButton>();
}
