/*
 * Stores colours as rounded bytes, four per pixel, and converts back to floats on reading.
 * Constructor, fill and blendPixel all write through setPixel, so bounds checks and revision bumps
 * happen there. Reads clamp to the edge, except that sample wraps its coordinates first.
 */
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}

Texture::Texture(int width, int height, const Color& fillColor)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_) * 4)
{
    fill(fillColor);
}

Color Texture::pixel(int x, int y) const
{
    if (empty()) return Colors::Clear;
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::setPixel(int x, int y, const Color& c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
    ++revision_;
}

void Texture::blendPixel(int x, int y, const Color& c, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    Color dst = pixel(x, y);
    float outA = a + dst.a * (1.0f - a);
    // Dividing by the resulting alpha keeps the stored colour unpremultiplied: opaque red at
    // coverage 0.5 over a clear pixel stays full red with alpha 0.5.
    Vec3 rgb = outA > 0.0f ? (Vec3(c) * a + Vec3(dst) * dst.a * (1.0f - a)) / outA : Vec3(0);
    setPixel(x, y, Color(rgb, outA));
}

void Texture::fill(const Color& c)
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, c);
}

Color Texture::sample(const Vec2& uv) const
{
    if (empty()) return Colors::Clear;
    // Texel centres sit at half steps, hence the shift. With width 4, u = 0 gives -0.5, so texel 3
    // (wrapped from -1) and texel 0 mix equally.
    float fx = (uv.x - std::floor(uv.x)) * float(width_) - 0.5f;
    float fy = (uv.y - std::floor(uv.y)) * float(height_) - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int x, int y) { return pixel((x + width_) % width_, (y + height_) % height_); };
    Color top = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    Color bottom = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
    return glm::mix(bottom, top, ty);
}

} // namespace eng
