#pragma once
// One wave of the wave spawner: per kind of character, how many in all, how
// many alive at a time, the delay between spawns and the template.
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"

#include <vector>

struct MultiDimensionalInt {
    std::vector<int> NpcCounts;
    std::vector<int> NpcLoads;
    std::vector<float> NpcDelay;
    std::vector<eng::Ref<eng::GameObject>> NpcTypes;

    void reflect(eng::Reflector& r);
};
