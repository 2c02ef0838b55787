/*
 * Paints fifteen square textures pixel by pixel and saves each as a PNG. A painter returns its
 * finished texture by value, and writeAll passes it straight on to save. Nearly all the painting
 * goes through fillRect, which asks a callback for the colour of a pixel; later fills overwrite
 * earlier ones, so facades lay down the wall first and then windows, sills and bars. Colours are
 * built with rgb, shade and mix, which keep alpha at 1, and variation comes from noise with a
 * fixed seed per call.
 */
#include "TexturePainter.h"

#include "engine/graphics/TextureFile.h"
#include "engine/graphics/TextureGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using eng::Color;
using eng::Texture;
namespace gen = eng::TextureGenerator;

namespace {

// Takes channels from 0 to 255, so 255 becomes 1.0; nothing is clamped here.
Color rgb(int r, int g, int b) { return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f}; }

// Alpha is set back to 1 after the scaling, so the result stays opaque for any factor. Factors
// above 1 brighten.
Color shade(const Color& c, float f)
{
    Color o = c * f;
    o.a = 1.0f;
    return o;
}

// The clamp lets callers add streaks or offsets to t without overshooting: a t of -0.16 gives
// exactly a.
Color mix(const Color& a, const Color& b, float t)
{
    Color o = a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    o.a = 1.0f;
    return o;
}

// Spreads period noise cells over size pixels: with size 256 and period 8 a cell is 32 pixels
// wide. Pixel 256 would land on 8, the period itself, which is how the right edge meets the left.
float grain(int x, int y, int size, int period, uint32_t seed)
{
    return gen::fractalNoise(float(x) * float(period) / float(size), float(y) * float(period) / float(size), period, 4,
                             seed);
}

// Fills a pixel rectangle [x0, x1) x [y0, y1), row 0 at the bottom.
template <class F> void fillRect(Texture& t, int x0, int y0, int x1, int y1, F&& colorAt)
{
    // The bounds are cut to the texture, so a rectangle may hang over the edge, and one with x1 <=
    // x0 paints nothing.
    for (int y = std::max(0, y0); y < std::min(t.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(t.width(), x1); ++x) t.setPixel(x, y, colorAt(x, y));
}

// Centres the variation on the base colour: for grain from 0 to 1, an amount of 0.16 gives factors
// from 0.92 to 1.08.
Texture noisy(int size, const Color& base, float amount, int period, uint32_t seed)
{
    Texture t(size, size);
    fillRect(t, 0, 0, size, size,
             [&](int x, int y) { return shade(base, 1.0f - amount * 0.5f + amount * grain(x, y, size, period, seed)); });
    return t;
}

// A window pane: sky reflection darkening downwards, a frame and a mullion.
void window(Texture& t, int x0, int y0, int x1, int y1, const Color& frame, const Color& glassTop,
            const Color& glassBottom, uint32_t seed)
{
    // The grain is scaled to the whole texture, not to the pane.
    const int size = t.width();
    fillRect(t, x0, y0, x1, y1, [&](int, int) { return frame; });
    // The frame is a fourteenth of the window's width but at least 2 pixels; a window 96 wide gets
    // 6.
    const int b = std::max(2, (x1 - x0) / 14);
    // The glass leaves b pixels of the frame fill showing on each side. Row 0 is at the bottom, so
    // v grows upwards towards glassTop, and the streak depends on x + y, which makes it run
    // diagonally.
    fillRect(t, x0 + b, y0 + b, x1 - b, y1 - b, [&](int x, int y) {
        float v = float(y - y0) / float(std::max(1, y1 - y0));
        float streak = 0.08f * std::sin(float(x + y) * 0.35f);
        return shade(mix(glassBottom, glassTop, v + streak), 0.92f + 0.12f * grain(x, y, size, 4, seed));
    });
    // Splitting b into b / 2 and (b + 1) / 2 keeps the full width when b is odd: 7 becomes 3 + 4.
    // The bar must follow the glass, which would cover it.
    const int mx = (x0 + x1) / 2;
    fillRect(t, mx - b / 2, y0 + b, mx + (b + 1) / 2, y1 - b, [&](int, int) { return frame; });
}

Texture facadePlaster()
{
    // One bay: 4 m wide, 3.5 m high; a shuttered window over a sill.
    const int s = 256;
    // At 256 pixels for 4 m, the 96-pixel window below is 1.5 m wide.
    Texture t = noisy(s, rgb(240, 236, 226), 0.16f, 8, 101);
    const Color frame = rgb(245, 242, 232);
    window(t, 80, 70, 176, 210, frame, rgb(150, 180, 205), rgb(40, 52, 66), 102);
    fillRect(t, 72, 60, 184, 70, [&](int, int) { return rgb(200, 196, 186); });             // sill
    // The parity of x / 5 alternates two greens in vertical strips 5 pixels wide. Two pixels of
    // plaster stay visible between shutter and window frame.
    fillRect(t, 48, 70, 78, 210, [&](int x, int) { return (x / 5) % 2 ? rgb(70, 105, 80) : rgb(58, 90, 68); });
    fillRect(t, 178, 70, 208, 210, [&](int x, int) { return (x / 5) % 2 ? rgb(70, 105, 80) : rgb(58, 90, 68); });
    fillRect(t, 0, 0, s, 6, [&](int x, int y) { return shade(rgb(205, 200, 190), 0.9f + 0.1f * grain(x, y, s, 8, 3)); });
    return t;
}

Texture facadeBrick()
{
    const int s = 256;
    // Sill and lintel go on after the window, meet its frame at rows 66 and 214, and reach 8
    // pixels past it on both sides.
    Texture t = gen::bricks(s, rgb(150, 72, 52), rgb(200, 190, 175), 16, 111);
    window(t, 72, 66, 184, 214, rgb(230, 228, 220), rgb(160, 185, 210), rgb(35, 45, 58), 112);
    fillRect(t, 64, 56, 192, 66, [&](int, int) { return rgb(205, 200, 188); });              // stone sill
    fillRect(t, 64, 214, 192, 226, [&](int, int) { return rgb(205, 200, 188); });            // lintel
    return t;
}

Texture facadeOffice()
{
    // Ribbon windows: a concrete band and a tall glass strip per floor.
    const int s = 256;
    Texture t = noisy(s, rgb(196, 196, 190), 0.12f, 8, 121);
    // The glass spans the full width, so the ribbon runs on into the next bay. The 172 is 236 -
    // 64, the strip's height, and has to change with those rows.
    fillRect(t, 0, 64, s, 236, [&](int x, int y) {
        float v = float(y - 64) / 172.0f;
        return shade(mix(rgb(36, 48, 62), rgb(140, 170, 196), v), 0.92f + 0.14f * grain(x, y, s, 4, 122));
    });
    // Bars at 0 and 128 keep an even 128-pixel spacing across repeats.
    for (int x : {0, 128}) fillRect(t, x, 64, x + 8, 236, [&](int, int) { return rgb(90, 94, 100); });
    // Covers the lowest two rows of glass and bars, so it has to come after them.
    fillRect(t, 0, 60, s, 66, [&](int, int) { return rgb(120, 124, 128); });
    return t;
}

Texture facadeGlass()
{
    const int s = 256;
    Texture t(s, s);
    // The 0.8 holds the top below the full light colour: v near 1 plus a wave of at most 0.1 stays
    // under 0.9.
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        float v = float(y) / float(s);
        float sky = 0.1f * std::sin(float(x) * 0.05f + float(y) * 0.02f);
        return shade(mix(rgb(40, 70, 100), rgb(150, 190, 220), v * 0.8f + sky), 0.94f + 0.1f * grain(x, y, s, 4, 131));
    });
    // Only the bottom and left edges get a bar; the neighbouring repeat supplies the other two, so
    // no bar is doubled.
    fillRect(t, 0, 0, s, 10, [&](int, int) { return rgb(70, 76, 84); });
    fillRect(t, 0, 0, 6, s, [&](int, int) { return rgb(70, 76, 84); });
    fillRect(t, 125, 0, 131, s, [&](int, int) { return rgb(70, 76, 84); });
    return t;
}

Texture paving()
{
    // Square slabs, four by four, with dark joints.
    const int s = 128, cell = 32;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        int cx = x / cell, cy = y / cell;
        bool joint = x % cell < 2 || y % cell < 2;
        // Sampling at the slab's centre gives the whole slab one tone, and the period 4 equals the
        // slabs per side.
        float tone = 0.88f + 0.12f * gen::tileableNoise(float(cx) + 0.5f, float(cy) + 0.5f, 4, 141);
        Color c = shade(rgb(186, 180, 170), tone * (0.9f + 0.15f * grain(x, y, s, 8, 142)));
        return joint ? shade(c, 0.6f) : c;
    });
    return t;
}

Texture pavement()
{
    // Sidewalk: long slabs in a running bond.
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        int row = y / 32;
        // Odd rows shift by 32, half of a 64-pixel slab: in row 1, x = 32 gives xs = 64 and so a
        // joint. Four rows and two slabs per row fit 128 exactly, which carries the bond across
        // the edges.
        int xs = (x + (row % 2) * 32) % s;
        bool joint = y % 32 < 2 || xs % 64 < 2;
        Color c = shade(rgb(170, 168, 162), 0.88f + 0.16f * grain(x, y, s, 8, 151));
        return joint ? shade(c, 0.65f) : c;
    });
    return t;
}

Texture stone()
{
    // Irregular ashlar blocks for quays and berms.
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        int row = y / 24;
        // Block width cycles through 40, 48 and 56 by row, and each row slides 17 pixels further,
        // so joints rarely line up. In row 1, x = 31 gives xs = 48, the start of the second block.
        int w = 40 + (row % 3) * 8;
        int xs = (x + row * 17) % s;
        bool joint = y % 24 < 2 || xs % w < 2;
        float tone = 0.85f + 0.2f * gen::tileableNoise(float(xs / w) + 0.3f, float(row) + 0.3f, 8, 161);
        Color c = shade(rgb(150, 146, 136), tone * (0.88f + 0.2f * grain(x, y, s, 8, 162)));
        return joint ? shade(c, 0.55f) : c;
    });
    return t;
}

Texture gravel()
{
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        // One noise cell covers two pixels, so the period must be s / 2 for the pattern to close
        // at the edge.
        float n = gen::tileableNoise(float(x) / 2.0f, float(y) / 2.0f, s / 2, 171);
        float m = grain(x, y, s, 8, 172);
        return shade(rgb(128, 126, 120), 0.7f + 0.35f * n * 0.6f + 0.25f * m);
    });
    return t;
}

Texture roofTiles()
{
    // Overlapping clay tiles in rows; each row darkens towards its lower edge.
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        int row = y / 16;
        // Odd rows are offset by half a tile; column 0 of each tile is darkened by 0.25 as the
        // gap.
        int xs = (x + (row % 2) * 8) % 16;
        float v = float(y % 16) / 16.0f;
        float tone = 0.65f + 0.4f * v - (xs < 1 ? 0.25f : 0.0f);
        // In an odd row, x = 120 gives tile index 8 and x = 0 gives index 0. Under period 8 these
        // are the same point, so the tile cut by the edge keeps one tone.
        float var = 0.9f + 0.2f * gen::tileableNoise(float((x + (row % 2) * 8) / 16) + 0.5f, float(row) + 0.5f, 8, 181);
        return shade(rgb(168, 82, 52), tone * var);
    });
    return t;
}

Texture corrugated()
{
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        // Eight whole waves of 16 pixels, so the ridges join at the edges; the factor runs from
        // 0.6 to 1.
        float ridge = 0.8f + 0.2f * std::cos(float(x) / float(s) * 2.0f * 3.14159265f * 8.0f);
        return shade(rgb(176, 180, 178), ridge * (0.9f + 0.14f * grain(x, y, s, 4, 191)));
    });
    return t;
}

Texture rust()
{
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        float ridge = 0.8f + 0.2f * std::cos(float(x) / float(s) * 2.0f * 3.14159265f * 12.0f);
        float r = grain(x, y, s, 8, 201);
        // Stretching r makes distinct patches: below about 0.21 the clamp in mix leaves bare
        // metal, above about 0.93 full rust.
        return shade(mix(rgb(150, 150, 145), rgb(140, 70, 36), r * 1.4f - 0.3f), ridge);
    });
    return t;
}

Texture sand()
{
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        // One noise step per pixel for fine grain, with the slower grain call on top.
        float n = gen::tileableNoise(float(x), float(y), s, 211);
        return shade(rgb(196, 178, 140), 0.82f + 0.12f * n + 0.16f * grain(x, y, s, 8, 212));
    });
    return t;
}

Texture water()
{
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        // The first layer has cells 16 wide and 8 high, the second the reverse, so the ripples
        // cross.
        float a = gen::fractalNoise(float(x) / 16.0f, float(y) / 8.0f, 8, 4, 221);
        float b = gen::fractalNoise(float(x) / 8.0f + 3.0f, float(y) / 16.0f, 16, 3, 222);
        float w = std::clamp(a * 0.6f + b * 0.6f - 0.2f, 0.0f, 1.0f);
        // Squaring keeps the water mostly dark with few highlights: 0.5 becomes 0.25.
        return mix(rgb(28, 62, 78), rgb(90, 140, 160), w * w);
    });
    return t;
}

Texture sandbag()
{
    // Rows of bags: 1.5 m by 1 m is four bags across and three rows.
    const int s = 128;
    Texture t(s, s);
    fillRect(t, 0, 0, s, s, [&](int x, int y) {
        // Multiplying before dividing fits three rows into 128 pixels: y = 43 gives 129, so row 1
        // with remainder 1.
        int row = y * 3 / s;
        float fy = float(y * 3 % s) / float(s);
        int xs = (x + (row % 2) * 16) % s;
        float fx = float(xs % 32) / 32.0f;
        // Zero along the seams and 1 at the bag's middle; the square root flattens the top, and
        // brightness goes from 0.5 to 1.05 before grain.
        float bulge = std::sin(fy * 3.14159265f) * std::sin(fx * 3.14159265f);
        return shade(rgb(160, 146, 108), (0.5f + 0.55f * std::sqrt(std::max(0.0f, bulge))) *
                                             (0.9f + 0.15f * grain(x, y, s, 8, 231)));
    });
    return t;
}

Texture hazard()
{
    const int s = 64;
    Texture t(s, s);
    // Stripes follow x + y and repeat every 32, which divides 64, so they continue across edges.
    fillRect(t, 0, 0, s, s, [&](int x, int y) { return ((x + y) / 16) % 2 ? rgb(30, 30, 30) : rgb(230, 190, 40); });
    return t;
}

// Throws with the path and the encoder's message, so writeAll stops at the first failure and files
// already written stay.
void save(const Texture& t, const std::filesystem::path& dir, const std::string& name)
{
    std::string error;
    const std::filesystem::path file = dir / (name + ".png");
    if (!eng::TextureFile::savePng(t, file.string(), &error)) throw std::runtime_error(file.string() + ": " + error);
}

} // namespace

void TexturePainter::writeAll(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path dir = contentRoot / "materials" / "mission" / "tex";
    // Must precede the saves; an existing directory is fine, and a failure throws.
    std::filesystem::create_directories(dir);
    save(facadePlaster(), dir, "facade_plaster");
    save(facadeBrick(), dir, "facade_brick");
    save(facadeOffice(), dir, "facade_office");
    save(facadeGlass(), dir, "facade_glass");
    save(paving(), dir, "paving");
    save(pavement(), dir, "pavement");
    save(stone(), dir, "stone");
    save(gravel(), dir, "gravel");
    save(roofTiles(), dir, "rooftiles");
    save(corrugated(), dir, "corrugated");
    save(rust(), dir, "rust");
    save(sand(), dir, "sand");
    save(water(), dir, "water");
    save(sandbag(), dir, "sandbag");
    save(hazard(), dir, "hazard");
}
