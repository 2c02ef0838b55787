/*
 * Adds the mission's component classes to the type registry in one call, one line per class. A new
 * mission component joins the same way, with its header included above and its own add line below.
 */
#include "game/mission/MissionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/BreathGauge.h"
#include "game/mission/EnemyCounterScript.h"
#include "game/mission/EnemyHealthBar.h"
#include "game/mission/GameCompleteScript.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/HoldOverMarks.h"
#include "game/mission/KillCamera.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/mission/MissionKeys.h"
#include "game/mission/MouseCapture.h"
#include "game/mission/RangeFinder.h"
#include "game/mission/SceneManagetScript.h"
#include "game/mission/TextTyper.h"
#include "game/mission/TimeCounterScript.h"
#include "game/mission/WindIndicator.h"
#include "game/mission/failHnadler.h"

void registerMissionTypes(eng::TypeRegistry& types)
{
    // KitGameplay and KitSceneManager come with the kit's registration.
    types.add<EnemyCounterScript>();
    types.add<SceneManagetScript>();
    types.add<GameplayScript>();
    types.add<LocalCharacterDamage>();
    types.add<failHnadler>();
    types.add<AnimationEventCall>();
    types.add<TextTyper>();
    types.add<TimeCounterScript>();
    types.add<GameCompleteScript>();
    types.add<EnemyHealthBar>();
    // DialogKeySet has no line of its own: it is a plain struct, not a component, and is reflected
    // through the dialogs field of MissionKeys.
    types.add<MissionKeys>();
    types.add<MouseCapture>();
    types.add<BreathGauge>();
    types.add<RangeFinder>();
    types.add<WindIndicator>();
    types.add<HoldOverMarks>();
    types.add<KillCamera>();
}
