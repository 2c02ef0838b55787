#pragma once

#include <cstdint>

#include "dsp/Random.h"

namespace soundgen {

// White, pink (-3 dB/octave) and brown (-6 dB/octave) noise from one seed.
class Noise {
public:
    explicit Noise(std::uint64_t seed);

    float white();
    float pink();
    float brown();

    // The colouring filters on their own, fed with given white samples: a loop
    // runs them twice over the same samples so the colour carries over its end.
    float pinkFrom(float white);
    float brownFrom(float white);

private:
    Random random_;
    float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
    float brown_ = 0;
};

} // namespace soundgen
