/*
 * Advances a 64-bit counter by a constant and scrambles it; the other draws each consume one such
 * value, so adding or reordering calls changes everything drawn later.
 */
#include "dsp/Random.h"

namespace soundgen {

Random::Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

std::uint64_t Random::nextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
double Random::uniform() { return static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0); }

double Random::bipolar() { return uniform() * 2.0 - 1.0; }

double Random::range(double low, double high) { return low + (high - low) * uniform(); }

int Random::integer(int low, int high) {
    // The + 1 includes high: 1 to 6 gives a span of 6. low must not exceed high.
    const auto span = static_cast<std::uint64_t>(high - low + 1);
    return low + static_cast<int>(nextBits() % span);
}

bool Random::chance(double probability) { return uniform() < probability; }

} // namespace soundgen
