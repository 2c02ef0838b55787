/*
 * Expands a 64-bit seed into four words of state and turns draws into numbers, ranges and points.
 * Results all come from next(), so they depend on the seed and the calls made since.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {

static uint64_t splitmix(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::setSeed(uint64_t seed)
{
    // splitmix advances seed through its reference, so the two calls mix different inputs.
    uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // An all-zero state would yield zeros forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

static uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Random::next()
{
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

// 24 bits fit a float exactly, and the divisor is their largest value, so 1 itself can come up.
float Random::value() { return float(next() >> 8) / float((1u << 24) - 1); }

float Random::range(float minInclusive, float maxInclusive)
{
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive) return minInclusive;
    // 64 bits hold even the widest span. For range(3, 8) the span is 5, and a draw of 0x80000000
    // scales to 2, giving 5.
    uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t((uint64_t(next()) * span) >> 32));
}

Vec3 Random::insideUnitSphere()
{
    for (;;) {
        Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        // Corner points of the cube are redrawn to keep the spread even, so the number of draws
        // varies.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle()
{
    for (;;) {
        Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere()
{
    for (;;) {
        Vec3 p = insideUnitSphere();
        float len = std::sqrt(glm::dot(p, p));
        // Very short vectors are redrawn, since a zero length has no direction to scale.
        if (len > 1e-4f) return p / len;
    }
}

} // namespace eng
