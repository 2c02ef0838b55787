/*
 * Gives each of a mission's arrays its own reflected field; the lists pass separately, so nothing
 * here compares their lengths.
 */
#include "game/mission/Levels.h"

void Levels::reflect(eng::Reflector& r)
{
    r.field("Name", Name);
    r.field("levelObjectiveText", levelObjectiveText);
    r.field("PlayerPos", PlayerPos);
    r.field("levels", levels);
    r.field("LevelCamera", LevelCamera);
    r.field("MissionPlayer", MissionPlayer);
    r.field("Helicopter", Helicopter);
    r.field("VoiceOverClip", VoiceOverClip);
    r.field("LevelWind", LevelWind);
}
