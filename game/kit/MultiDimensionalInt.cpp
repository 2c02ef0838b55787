/*
 * Hands four fields to the reflector by name, without calling a base.
 */
#include "game/kit/MultiDimensionalInt.h"

void MultiDimensionalInt::reflect(eng::Reflector& r)
{
    r.field("NpcCounts", NpcCounts);
    r.field("NpcLoads", NpcLoads);
    r.field("NpcDelay", NpcDelay);
    r.field("NpcTypes", NpcTypes);
}
