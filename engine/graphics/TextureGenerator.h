#pragma once
// Procedural textures made at load time, so no image files ship. Each result
// is a pure function of its arguments (the seed included) and tiles seamlessly.
#include "engine/graphics/Texture.h"

#include <cstdint>

namespace eng::TextureGenerator {

// Tileable value noise in 0..1 at (x, y) for a lattice of the given period.
float tileableNoise(float x, float y, int period, uint32_t seed);
// Several octaves of it, normalised to 0..1.
float fractalNoise(float x, float y, int period, int octaves, uint32_t seed);

Texture noise(int size, const Color& dark, const Color& light, int period, uint32_t seed);
Texture checker(int size, int cells, const Color& a, const Color& b);
// Vertical gradient, bottom colour to top colour.
Texture gradient(int width, int height, const Color& bottom, const Color& top);
Texture bricks(int size, const Color& brick, const Color& mortar, int rows, uint32_t seed);
Texture concrete(int size, const Color& base, uint32_t seed);
Texture grass(int size, const Color& base, uint32_t seed);
Texture planks(int size, const Color& wood, int boards, uint32_t seed);
// Blotch camouflage from up to four colours (rifle skins, tarps).
Texture camo(int size, const Color& c0, const Color& c1, const Color& c2, const Color& c3, uint32_t seed);
// A soft round spot, white with alpha falling to the rim (particles, glows).
Texture softDot(int size);

} // namespace eng::TextureGenerator
