#pragma once
// The one random source. Every draw in the game goes through it, so a seeded
// run repeats exactly (xoshiro128**, independent of the standard library).
#include "engine/math/MathTypes.h"

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x5EED) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t next();
    float value();                          // [0, 1]
    float range(float minInclusive, float maxInclusive);
    int range(int minInclusive, int maxExclusive);   // min when the range is empty
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    Vec3 onUnitSphere();

private:
    uint32_t s_[4];
};

} // namespace eng
