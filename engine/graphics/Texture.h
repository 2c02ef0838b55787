#pragma once
// RGBA8 pixels in memory, row 0 at the bottom (the way the GPU samples them).
// Textures are generated at load time; the renderer uploads each once and
// again whenever its revision changes.
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, const Color& fill = Colors::Clear);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& mutablePixels() { ++revision_; return pixels_; }

    Color pixel(int x, int y) const;            // clamped to the edges
    void setPixel(int x, int y, const Color& c); // ignored outside
    // Source-over blend of a colour with the given coverage (0..1).
    void blendPixel(int x, int y, const Color& c, float coverage);
    void fill(const Color& c);
    // Bilinear sample at uv in 0..1 with repeat.
    Color sample(const Vec2& uv) const;

    // Sampler state the renderer honours.
    bool repeat = true;
    bool smooth = true;       // bilinear; false for crisp pixel art
    bool mipmaps = true;

    uint32_t revision() const { return revision_; }
    void touch() { ++revision_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint32_t revision_ = 1;
};

} // namespace eng
