/*
 * Builds textures pixel by pixel from hashed value noise and simple geometry. hash turns whole
 * coordinates and a seed into repeatable bits, lattice wraps them on a period, tileableNoise
 * interpolates between lattice corners, and fractalNoise layers octaves of that. The material
 * functions scale pixel positions into this noise and use it to shade or choose their colours.
 */
#include "engine/graphics/TextureGenerator.h"

#include <algorithm>
#include <cmath>

namespace eng::TextureGenerator {

namespace {

// The shifts fold high bits into the low ones, which matters because callers keep only the lowest
// 8 or 16 bits.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float lattice(int x, int y, int period, uint32_t seed)
{
    // The second modulo handles negatives, since % keeps the sign: x = -1 with period 4 gives -1,
    // then 3.
    int px = ((x % period) + period) % period, py = ((y % period) + period) % period;
    return float(hash(uint32_t(px), uint32_t(py), seed) & 0xffffu) / 65535.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a visible crease.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

float tileableNoise(float x, float y, int period, uint32_t seed)
{
    period = std::max(period, 1);
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float tx = smooth(x - float(x0)), ty = smooth(y - float(y0));
    float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    // A weighted average of four corner values, so the result stays within their 0..1 range.
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

// octaves must be at least 1, because the sum is divided by the total amplitude.
float fractalNoise(float x, float y, int period, int octaves, uint32_t seed)
{
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += tileableNoise(x, y, period, seed + uint32_t(o) * 977u) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        // Doubling the period along with the coordinates makes each octave repeat over the same
        // original span: period 4 becomes 8 cells, which x still crosses in 4 units.
        period *= 2;
    }
    return sum / norm;
}

Texture noise(int size, const Color& dark, const Color& light, int period, uint32_t seed)
{
    Texture t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The full width spans exactly period cells, so the right edge leads back into the
            // left.
            float n = fractalNoise(float(x) * float(period) / float(size), float(y) * float(period) / float(size),
                                   period, 4, seed);
            t.setPixel(x, y, glm::mix(dark, light, n));
        }
    return t;
}

Texture checker(int size, int cells, const Color& a, const Color& b)
{
    Texture t(size, size);
    int cell = std::max(1, size / std::max(cells, 1));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) t.setPixel(x, y, ((x / cell + y / cell) & 1) ? b : a);
    return t;
}

Texture gradient(int width, int height, const Color& bottom, const Color& top)
{
    Texture t(width, height);
    for (int y = 0; y < height; ++y) {
        // A single-row texture takes the bottom colour, avoiding a division by zero.
        Color c = glm::mix(bottom, top, height > 1 ? float(y) / float(height - 1) : 0.0f);
        for (int x = 0; x < width; ++x) t.setPixel(x, y, c);
    }
    t.repeat = false;
    return t;
}

Texture bricks(int size, const Color& brick, const Color& mortar, int rows, uint32_t seed)
{
    Texture t(size, size);
    rows = std::max(rows, 1);
    float rowH = float(size) / float(rows);
    float brickW = rowH * 2.0f;
    // Bricks start at twice the row height and are then resized so a whole number fits: size 256
    // with 8 rows gives 32 by 64 pixels, 4 per row.
    int perRow = std::max(1, int(std::round(float(size) / brickW)));
    brickW = float(size) / float(perRow);
    float joint = std::max(1.0f, rowH * 0.09f);
    for (int y = 0; y < size; ++y) {
        int row = int(float(y) / rowH);
        float inRowY = float(y) - float(row) * rowH;
        float shift = (row & 1) ? brickW * 0.5f : 0.0f;
        for (int x = 0; x < size; ++x) {
            // Wrapping lets a brick cut by the right edge continue on the left. At size 256 with
            // shift 32, x = 240 becomes 16 and x = 0 becomes 32, both in brick 0 and equally
            // shaded.
            float bx = std::fmod(float(x) + shift, float(size));
            int col = int(bx / brickW);
            float inX = bx - float(col) * brickW;
            bool isJoint = inRowY < joint || inX < joint;
            float grain = fractalNoise(float(x) / 8.0f, float(y) / 8.0f, size / 8, 3, seed);
            if (isJoint) {
                Color m = mortar * (0.85f + 0.3f * grain);
                m.a = 1.0f;
                t.setPixel(x, y, m);
            } else {
                // Hashing column and row gives each brick one fixed shade between 0.8 and 1.15.
                float shade = 0.8f + 0.35f * float(hash(uint32_t(col), uint32_t(row), seed) & 0xff) / 255.0f;
                Color c = brick * shade * (0.85f + 0.25f * grain);
                c.a = 1.0f;
                t.setPixel(x, y, c);
            }
        }
    }
    return t;
}

Texture concrete(int size, const Color& base, uint32_t seed)
{
    Texture t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float n = fractalNoise(float(x) / 8.0f, float(y) / 8.0f, std::max(1, size / 8), 4, seed);
            float speck = (hash(uint32_t(x), uint32_t(y), seed ^ 0xabcdu) & 0xff) / 255.0f;
            // Specks appear for hash bytes of 245 and above, about 4% of pixels, and darken the
            // noise-driven 0.78..1.08 brightness by 0.12.
            float v = 0.78f + 0.3f * n + (speck > 0.96f ? -0.12f : 0.0f);
            Color c = base * v;
            c.a = 1.0f;
            t.setPixel(x, y, c);
        }
    return t;
}

Texture grass(int size, const Color& base, uint32_t seed)
{
    Texture t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float broad = fractalNoise(float(x) / 16.0f, float(y) / 16.0f, std::max(1, size / 16), 3, seed);
            float fine = (hash(uint32_t(x), uint32_t(y), seed) & 0xff) / 255.0f;
            Color c = base * (0.7f + 0.45f * broad + 0.15f * (fine - 0.5f));
            // Moves red by up to 0.04 either way, so broad patches differ in hue as well as
            // brightness.
            c.r += (broad - 0.5f) * 0.08f;
            c.a = 1.0f;
            t.setPixel(x, y, c);
        }
    return t;
}

Texture planks(int size, const Color& wood, int boards, uint32_t seed)
{
    Texture t(size, size);
    boards = std::max(boards, 1);
    float boardH = float(size) / float(boards);
    for (int y = 0; y < size; ++y) {
        int board = int(float(y) / boardH);
        float inY = float(y) - float(board) * boardH;
        float tone = 0.85f + 0.25f * float(hash(uint32_t(board), 7u, seed) & 0xff) / 255.0f;
        for (int x = 0; x < size; ++x) {
            // Noise runs four times faster in y than in x, stretching the grain along the board.
            // Adding the board number to the seed stops grain from carrying over into the next
            // board.
            float grain = fractalNoise(float(x) / 12.0f, float(y) / 3.0f, std::max(1, size / 12), 3, seed + uint32_t(board));
            Color c = wood * tone * (0.75f + 0.4f * grain);
            // The lowest rows of each board are darkened to form the seam.
            if (inY < 1.5f) c *= 0.55f;
            c.a = 1.0f;
            t.setPixel(x, y, c);
        }
    }
    return t;
}

Texture camo(int size, const Color& c0, const Color& c1, const Color& c2, const Color& c3, uint32_t seed)
{
    Texture t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = float(x) / float(size) * 4.0f, v = float(y) / float(size) * 4.0f;
            float a = fractalNoise(u, v, 4, 3, seed);
            float b = fractalNoise(u + 0.5f, v + 0.5f, 4, 3, seed + 31u);
            Color c = c0;
            // Order matters between the first two tests: a = 0.6 with b = 0.6 ends as c2. The last
            // cannot overlap either, so c3 only replaces c0.
            if (a > 0.55f) c = c1;
            if (b > 0.58f) c = c2;
            if (a < 0.36f && b < 0.45f) c = c3;
            t.setPixel(x, y, c);
        }
    return t;
}

Texture softDot(int size)
{
    Texture t(size, size);
    float r = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f - r) / r, dy = (float(y) + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // Clamping leaves the corners, which lie beyond the radius, fully transparent; halfway
            // to the rim the alpha is 0.5.
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            t.setPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)));
        }
    t.repeat = false;
    return t;
}

} // namespace eng::TextureGenerator
