#include "AppIcon.h"

#include "engine/graphics/VectorPainter.h"

#include <algorithm>
#include <cmath>

namespace AppIcon {

namespace {

using eng::Color;
using eng::Texture;
using eng::Vec2;
using eng::VectorPainter;

Color rgb(int r, int g, int b, float a = 1.0f) { return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a); }

Color mix(const Color& a, const Color& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Dusk: deep blue overhead, a warm glow at the horizon.
Color sky(float y)
{
    const float horizon = 0.34f;
    if (y < horizon) return rgb(214, 120, 64);
    const float t = (y - horizon) / (1.0f - horizon);
    return mix(mix(rgb(214, 120, 64), rgb(92, 70, 96), t * 2.0f), rgb(24, 38, 66), t * 1.6f - 0.4f);
}

// Draws `src` over `dst`, only where `clip` is opaque.
void over(Texture& dst, const Texture& src, const Texture& clip)
{
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) dst.blendPixel(x, y, src.pixel(x, y), clip.pixel(x, y).a);
}

} // namespace

Texture paint(int size)
{
    const float px = 1.0f / float(size);
    auto atLeast = [px](float width, float pixels) { return std::max(width, pixels * px); };
    const Vec2 centre(0.5f, 0.5f);

    // The tile, coloured by height.
    Texture tile(size, size);
    VectorPainter(tile, 0, 0, size).roundedRect({0.03f, 0.03f}, {0.97f, 0.97f}, 0.2f, eng::Colors::White);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = sky((float(y) + 0.5f) * px);
            c.a = tile.pixel(x, y).a;
            tile.setPixel(x, y, c);
        }

    // The moor's skyline: a long ridge with a tor on the left.
    Texture land(size, size);
    VectorPainter(land, 0, 0, size)
        .polygon({{-0.1f, -0.1f}, {-0.1f, 0.33f}, {0.12f, 0.36f}, {0.2f, 0.44f}, {0.26f, 0.45f}, {0.31f, 0.38f},
                  {0.52f, 0.34f}, {0.74f, 0.37f}, {0.88f, 0.33f}, {1.1f, 0.31f}, {1.1f, -0.1f}},
                 rgb(26, 32, 30));
    over(tile, land, tile);

    // Through the scope the view is brighter.
    Texture lens(size, size);
    VectorPainter(lens, 0, 0, size).circle(centre, 0.33f, rgb(255, 228, 180, 0.22f));
    over(tile, lens, tile);

    VectorPainter p(tile, 0, 0, size);
    const Color steel = rgb(14, 16, 18);
    p.ring(centre, 0.36f, atLeast(0.075f, 1.2f), steel);
    if (size >= 32) p.ring(centre, 0.4f, 0.012f, rgb(150, 156, 160, 0.8f));  // a rim light; only noise when small
    // Heavy posts at the edge, fine hairs to the centre.
    const float post = atLeast(0.045f, 1.4f), hair = atLeast(0.014f, 0.9f);
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * 1.5707964f;
        const Vec2 d(std::cos(a), std::sin(a));
        p.line(centre + d * 0.34f, centre + d * 0.16f, post, steel);
        p.line(centre + d * 0.16f, centre + d * 0.045f, hair, steel);
    }
    p.circle(centre, atLeast(0.032f, 1.1f), rgb(232, 44, 36));
    return tile;
}

} // namespace AppIcon
