/*
 * Exposes the level's kill target to the reflector as "levelCount".
 */
#include "game/mission/EnemyCounterScript.h"

void EnemyCounterScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("levelCount", levelCount);
}
