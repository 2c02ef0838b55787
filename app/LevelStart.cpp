/*
 * Writes a level choice to the save data and sets the event flag to match; numbers out of range
 * are clamped, so mission 9, level 7 becomes mission 4, level 4.
 */
#include "app/LevelStart.h"

#include "engine/math/MathUtil.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/progress/ProgressKeys.h"

void startCampaignLevel(eng::PrefStore& prefs, int mission, int level)
{
    mission = eng::Clamp(mission, 1, 4);
    level = eng::Clamp(level, 0, 4);
    Keys::MissionSelected.set(prefs, mission);
    Keys::MissionCurrentLevel(mission).set(prefs, level);
    LevelSelectionScript::isevnt = false;
}

void startEventLevel(eng::PrefStore& prefs, int eventLevel)
{
    Keys::EventLevels.set(prefs, eng::Clamp(eventLevel, 0, 4));
    LevelSelectionScript::isevnt = true;
}
