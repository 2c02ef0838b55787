#pragma once

#include <cstdint>

namespace soundgen {

// Small seeded generator (splitmix64): every sound owns one with a fixed seed,
// so regenerating the audio gives the same bytes.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t nextBits();
    double uniform();                      // [0, 1)
    double bipolar();                      // [-1, 1)
    double range(double low, double high); // [low, high)
    int integer(int low, int high);        // [low, high]
    bool chance(double probability);

private:
    std::uint64_t state_;
};

} // namespace soundgen
