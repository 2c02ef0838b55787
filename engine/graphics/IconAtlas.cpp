/*
 * Draws the UI's built-in sprites from code and packs them into one texture of square cells. Each
 * paint function takes a VectorPainter and draws in a unit square where y grows upward, laying
 * later shapes over earlier ones. The constructor pairs these functions with names and cell
 * numbers, then sizes the texture once the number of entries is known. registerSprites hands out
 * sprites that all share that texture while their cells are still clear, and ensurePainted later
 * runs a sprite's paint function once, on demand. A new icon therefore needs a paint function and
 * an add call in the constructor.
 */
#include "engine/graphics/IconAtlas.h"

#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/VectorPainter.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace eng {

namespace {

using Paint = std::function<void(VectorPainter&)>;

// Channels run 0 to 255 but alpha stays 0 to 1, so a half-clear black is rgb(0, 0, 0, 0.5f).
// Nothing is clamped here.
Color rgb(int r, int g, int b, float a = 1.0f) { return Color(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a); }

const Color kWhite = Colors::White;
// The gold shapes below get their outline by drawing a shape in kGoldDark and then a slightly
// smaller one in kGold over it.
const Color kGold = rgb(245, 190, 50);
const Color kGoldDark = rgb(180, 120, 20);
// Light enough to read on the dark panels the UI puts icons on.
const Color kSteel = rgb(128, 134, 146);
const Color kSteelLight = rgb(196, 202, 212);
const Color kSteelDark = rgb(72, 76, 86);

// Turns the points about the cell's centre (0.5, 0.5), counter-clockwise for positive degrees. At
// 90 degrees the arrow tip (0.9, 0.5) has offset (0.4, 0), which becomes (0, 0.4), so the tip
// lands at (0.5, 0.9) and points up. The list is taken by value, so the caller's points stay as
// they were.
std::vector<Vec2> rotated(std::vector<Vec2> pts, float degrees)
{
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    for (Vec2& p : pts) {
        Vec2 d = p - Vec2(0.5f);
        p = Vec2(0.5f) + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    return pts;
}

// Gives steps + 1 points, both ends included, for polyline to join. Angle 0 points right and
// growing angles turn counter-clockwise; toDeg may be less than fromDeg to run the other way.
// steps must be at least 1, because it is the divisor.
std::vector<Vec2> arc(const Vec2& c, float r, float fromDeg, float toDeg, int steps)
{
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * kDeg2Rad;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

// ---- icons

void cash(VectorPainter& p)
{
    Color dark = rgb(30, 105, 50), mid = rgb(70, 160, 80), light = rgb(150, 215, 140);
    p.roundedRect({0.14f, 0.3f}, {0.96f, 0.8f}, 0.05f, dark);
    p.roundedRect({0.04f, 0.2f}, {0.86f, 0.7f}, 0.05f, dark);
    p.roundedRect({0.08f, 0.24f}, {0.82f, 0.66f}, 0.035f, mid);
    p.circle({0.45f, 0.45f}, 0.14f, light);
    // Two arcs make the S of a dollar sign. The upper one goes from its right side over the top
    // and round to its lowest point, (0.45, 0.45); the lower one starts at that same point and
    // swings right, down and round to its left side. Moving one centre without the other breaks
    // the join.
    p.polyline(arc({0.45f, 0.5f}, 0.05f, 0.0f, 270.0f, 10), 0.03f, dark);
    p.polyline(arc({0.45f, 0.4f}, 0.05f, 90.0f, -180.0f, 10), 0.03f, dark);
    p.line({0.45f, 0.3f}, {0.45f, 0.6f}, 0.025f, dark);
    p.circle({0.16f, 0.45f}, 0.03f, light);
    p.circle({0.74f, 0.45f}, 0.03f, light);
}

// x and y are the bar's lower left corner, and the bar is 0.44 wide and 0.22 high, narrowing
// towards the top. Callers space their bars by these sizes.
void goldBar(VectorPainter& p, float x, float y)
{
    p.polygon({{x, y}, {x + 0.44f, y}, {x + 0.36f, y + 0.22f}, {x + 0.08f, y + 0.22f}}, kGoldDark);
    p.polygon({{x + 0.035f, y + 0.025f}, {x + 0.405f, y + 0.025f}, {x + 0.34f, y + 0.195f}, {x + 0.1f, y + 0.195f}}, kGold);
    p.line({x + 0.12f, y + 0.15f}, {x + 0.25f, y + 0.15f}, 0.025f, rgb(255, 235, 150));
}

void gold(VectorPainter& p)
{
    // The lower bars cover x from 0.05 to 0.49 and from 0.51 to 0.95, and their tops reach 0.34.
    // The third sits centred at y = 0.36, which leaves the same 0.02 gap above them as between
    // them.
    goldBar(p, 0.05f, 0.12f);
    goldBar(p, 0.51f, 0.12f);
    goldBar(p, 0.28f, 0.36f);
    p.star({0.8f, 0.78f}, 0.1f, 0.04f, rgb(255, 250, 220));
}

void energy(VectorPainter& p)
{
    std::vector<Vec2> bolt = {{0.6f, 0.95f}, {0.24f, 0.46f}, {0.47f, 0.46f}, {0.38f, 0.05f},
                              {0.77f, 0.57f}, {0.54f, 0.57f}, {0.7f, 0.95f}};
    // The closed outline is stroked first and the fill then covers its inner half, so only about
    // 0.035 of the 0.07 width shows as a border.
    p.polyline(bolt, 0.07f, rgb(215, 110, 10), true);
    p.polygon(bolt, rgb(255, 215, 40));
    p.line({0.58f, 0.85f}, {0.38f, 0.52f}, 0.03f, rgb(255, 245, 170));
}

void healthkit(VectorPainter& p)
{
    // The handle goes first so that the case, whose top edge is at 0.8, hides its two ends at
    // 0.78.
    p.polyline({{0.36f, 0.78f}, {0.36f, 0.9f}, {0.64f, 0.9f}, {0.64f, 0.78f}}, 0.06f, rgb(150, 150, 150));
    p.roundedRect({0.08f, 0.14f}, {0.92f, 0.8f}, 0.1f, rgb(170, 20, 25));
    p.roundedRect({0.12f, 0.18f}, {0.88f, 0.76f}, 0.08f, rgb(245, 245, 245));
    p.rect({0.42f, 0.27f}, {0.58f, 0.67f}, rgb(210, 30, 35));
    p.rect({0.3f, 0.39f}, {0.7f, 0.55f}, rgb(210, 30, 35));
}

void scanner(VectorPainter& p)
{
    Vec2 c(0.5f);
    Color green = rgb(60, 230, 110);
    p.circle(c, 0.46f, rgb(10, 40, 22));
    p.pie(c, 0.42f, 20.0f, 80.0f, Color(0.3f, 1.0f, 0.5f, 0.45f));
    for (float r : {0.42f, 0.28f, 0.14f}) p.ring(c, r, 0.025f, green);
    p.line({0.08f, 0.5f}, {0.92f, 0.5f}, 0.015f, green);
    p.line({0.5f, 0.08f}, {0.5f, 0.92f}, 0.015f, green);
    // Lies on the leading edge of the pie above: the 80 degrees and the 0.42 length must match
    // that pie's end angle and radius.
    p.line(c, c + Vec2(std::cos(80.0f * kDeg2Rad), std::sin(80.0f * kDeg2Rad)) * 0.42f, 0.03f, rgb(190, 255, 200));
    p.circle({0.66f, 0.7f}, 0.04f, rgb(255, 80, 60));
    p.circle({0.33f, 0.36f}, 0.035f, rgb(255, 80, 60));
}

void grip(VectorPainter& p)
{
    p.rect({0.14f, 0.74f}, {0.86f, 0.86f}, kSteel);
    // Six teeth, 0.06 wide with 0.06 gaps, from x = 0.19 to 0.85, which keeps them within the
    // rail's 0.14 to 0.86.
    for (int i = 0; i < 6; ++i) {
        float x = 0.19f + float(i) * 0.12f;
        p.rect({x, 0.83f}, {x + 0.06f, 0.9f}, kSteelLight);
    }
    p.polygon({{0.36f, 0.76f}, {0.64f, 0.76f}, {0.6f, 0.1f}, {0.4f, 0.1f}}, kSteel);
    for (int i = 0; i < 5; ++i) {
        float y = 0.2f + float(i) * 0.1f;
        p.line({0.41f, y}, {0.59f, y}, 0.025f, kSteelDark);
    }
}

void scope(VectorPainter& p)
{
    p.rect({0.3f, 0.28f}, {0.38f, 0.42f}, kSteel);
    p.rect({0.62f, 0.28f}, {0.7f, 0.42f}, kSteel);
    p.rect({0.18f, 0.24f}, {0.82f, 0.3f}, kSteelLight);
    p.roundedRect({0.12f, 0.42f}, {0.88f, 0.58f}, 0.04f, kSteel);
    p.polygon({{0.66f, 0.42f}, {0.95f, 0.36f}, {0.95f, 0.64f}, {0.66f, 0.58f}}, kSteel);
    p.polygon({{0.05f, 0.38f}, {0.22f, 0.42f}, {0.22f, 0.58f}, {0.05f, 0.62f}}, kSteel);
    p.rect({0.44f, 0.58f}, {0.56f, 0.7f}, kSteel);
    p.line({0.2f, 0.54f}, {0.66f, 0.54f}, 0.02f, kSteelLight);
    p.line({0.14f, 0.45f}, {0.86f, 0.45f}, 0.02f, kSteelDark);
    p.rect({0.93f, 0.38f}, {0.96f, 0.62f}, rgb(90, 160, 230));
}

void magazine(VectorPainter& p)
{
    p.circle({0.47f, 0.86f}, 0.05f, rgb(200, 120, 60));
    p.rect({0.4f, 0.78f}, {0.6f, 0.86f}, kGold);
    p.circle({0.53f, 0.84f}, 0.05f, rgb(200, 120, 60));
    // Painted after the rounds so that its top edge at 0.8 covers the lower part of the cartridge
    // and leaves the rest sticking out.
    std::vector<Vec2> body = {{0.34f, 0.8f}, {0.66f, 0.8f}, {0.72f, 0.12f}, {0.44f, 0.08f}};
    p.polygon(body, kSteel);
    p.polygon({{0.38f, 0.74f}, {0.62f, 0.74f}, {0.66f, 0.2f}, {0.46f, 0.17f}}, kSteelDark);
    p.line({0.42f, 0.62f}, {0.58f, 0.62f}, 0.02f, kSteelLight);
    p.line({0.44f, 0.45f}, {0.6f, 0.46f}, 0.02f, kSteelLight);
    p.line({0.46f, 0.28f}, {0.62f, 0.3f}, 0.02f, kSteelLight);
}

void muzzle(VectorPainter& p)
{
    p.roundedRect({0.06f, 0.46f}, {0.2f, 0.54f}, 0.01f, kSteelLight);
    p.roundedRect({0.18f, 0.36f}, {0.92f, 0.64f}, 0.08f, kSteel);
    for (int i = 0; i < 5; ++i) {
        float x = 0.32f + float(i) * 0.11f;
        p.line({x, 0.39f}, {x, 0.61f}, 0.025f, kSteelDark);
    }
    p.line({0.24f, 0.58f}, {0.86f, 0.58f}, 0.02f, kSteelLight);
}

void lock(VectorPainter& p)
{
    // The half circle ends at x = 0.69 and 0.31 (0.5 plus and minus 0.19), where the two straight
    // legs below take over. The legs run down to 0.5, under the body's top edge at 0.54, so the
    // body must be painted after them.
    p.polyline(arc({0.5f, 0.56f}, 0.19f, 0.0f, 180.0f, 16), 0.08f, rgb(170, 175, 185));
    p.line({0.31f, 0.56f}, {0.31f, 0.5f}, 0.08f, rgb(170, 175, 185));
    p.line({0.69f, 0.56f}, {0.69f, 0.5f}, 0.08f, rgb(170, 175, 185));
    p.roundedRect({0.2f, 0.1f}, {0.8f, 0.54f}, 0.06f, kGoldDark);
    p.roundedRect({0.23f, 0.13f}, {0.77f, 0.51f}, 0.05f, kGold);
    p.circle({0.5f, 0.37f}, 0.06f, rgb(70, 45, 10));
    p.polygon({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.56f, 0.2f}, {0.44f, 0.2f}}, rgb(70, 45, 10));
}

void star(VectorPainter& p)
{
    p.star({0.5f, 0.47f}, 0.47f, 0.2f, kGoldDark);
    p.star({0.5f, 0.47f}, 0.4f, 0.16f, rgb(255, 215, 60));
    p.star({0.5f, 0.53f}, 0.16f, 0.07f, rgb(255, 240, 160));
}

void starEmpty(VectorPainter& p)
{
    // Uses the same centre and radii as the two larger stars in star(), so swapping one sprite for
    // the other does not shift the outline.
    p.star({0.5f, 0.47f}, 0.47f, 0.2f, rgb(70, 70, 78));
    p.star({0.5f, 0.47f}, 0.4f, 0.16f, rgb(125, 125, 135));
}

void trophy(VectorPainter& p)
{
    // The handle rings are centred on the cup's side edges, and the cup painted over them hides
    // their inner halves.
    p.ring({0.24f, 0.66f}, 0.12f, 0.05f, kGoldDark);
    p.ring({0.76f, 0.66f}, 0.12f, 0.05f, kGoldDark);
    // Angles 180 to 360 give the lower half of a disc, the rounded bottom of the cup. The
    // rectangle that starts at the same height with the same width continues it upward.
    p.pie({0.5f, 0.68f}, 0.26f, 180.0f, 360.0f, kGoldDark);
    p.rect({0.24f, 0.68f}, {0.76f, 0.9f}, kGoldDark);
    p.pie({0.5f, 0.69f}, 0.22f, 180.0f, 360.0f, kGold);
    p.rect({0.28f, 0.69f}, {0.72f, 0.87f}, kGold);
    p.rect({0.45f, 0.22f}, {0.55f, 0.44f}, kGoldDark);
    p.roundedRect({0.28f, 0.08f}, {0.72f, 0.22f}, 0.03f, kGoldDark);
    p.rect({0.33f, 0.12f}, {0.67f, 0.18f}, kGold);
    p.star({0.5f, 0.7f}, 0.1f, 0.04f, rgb(255, 245, 190));
}

// Points right; the constructor makes the left, up and down arrows by rotating these points, so a
// change here reaches all four sprites.
std::vector<Vec2> arrowShape()
{
    return {{0.1f, 0.4f}, {0.52f, 0.4f}, {0.52f, 0.2f}, {0.9f, 0.5f}, {0.52f, 0.8f}, {0.52f, 0.6f}, {0.1f, 0.6f}};
}

void play(VectorPainter& p) { p.polygon({{0.25f, 0.12f}, {0.85f, 0.5f}, {0.25f, 0.88f}}, kWhite); }

void pause(VectorPainter& p)
{
    p.roundedRect({0.22f, 0.14f}, {0.42f, 0.86f}, 0.04f, kWhite);
    p.roundedRect({0.58f, 0.14f}, {0.78f, 0.86f}, 0.04f, kWhite);
}

void gear(VectorPainter& p)
{
    std::vector<Vec2> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        float a = (float(i) / float(teeth * 4)) * 2.0f * kPi;
        // Each tooth takes four points, two on the outer radius and then two on the inner one.
        // With 8 teeth that is 32 points, 11.25 degrees apart: points 0 and 1 are at 0.46, 2 and 3
        // at 0.34, and point 4 starts the next tooth.
        float r = (i % 4 < 2) ? 0.46f : 0.34f;
        pts.push_back(Vec2(0.5f) + Vec2(std::cos(a), std::sin(a)) * r);
    }
    p.polygon(pts, kWhite);
    // Erase mode cuts the hub out of the gear, so whatever lies behind the icon shows through. The
    // mode stays on in the painter until it is reset, so every switch on needs its switch off
    // before further drawing.
    p.setErase(true);
    p.circle(Vec2(0.5f), 0.14f, kWhite);
    p.setErase(false);
}

void close(VectorPainter& p)
{
    p.line({0.2f, 0.2f}, {0.8f, 0.8f}, 0.14f, kWhite);
    p.line({0.2f, 0.8f}, {0.8f, 0.2f}, 0.14f, kWhite);
}

void check(VectorPainter& p) { p.polyline({{0.15f, 0.5f}, {0.4f, 0.24f}, {0.86f, 0.78f}}, 0.13f, kWhite); }
void plus(VectorPainter& p)
{
    p.line({0.5f, 0.15f}, {0.5f, 0.85f}, 0.14f, kWhite);
    p.line({0.15f, 0.5f}, {0.85f, 0.5f}, 0.14f, kWhite);
}
void minus(VectorPainter& p) { p.line({0.15f, 0.5f}, {0.85f, 0.5f}, 0.14f, kWhite); }

void heart(VectorPainter& p)
{
    p.circle({0.32f, 0.62f}, 0.2f, rgb(225, 40, 60));
    p.circle({0.68f, 0.62f}, 0.2f, rgb(225, 40, 60));
    p.polygon({{0.13f, 0.56f}, {0.87f, 0.56f}, {0.5f, 0.12f}}, rgb(225, 40, 60));
    p.circle({0.27f, 0.68f}, 0.06f, rgb(255, 150, 160));
}

void home(VectorPainter& p)
{
    p.polygon({{0.08f, 0.52f}, {0.5f, 0.9f}, {0.92f, 0.52f}}, kWhite);
    p.rect({0.2f, 0.1f}, {0.8f, 0.54f}, kWhite);
    p.setErase(true);
    p.rect({0.42f, 0.1f}, {0.58f, 0.34f}, kWhite);
    p.setErase(false);
}

void clock(VectorPainter& p)
{
    p.ring(Vec2(0.5f), 0.38f, 0.08f, kWhite);
    p.line(Vec2(0.5f), {0.5f, 0.76f}, 0.07f, kWhite);
    p.line(Vec2(0.5f), {0.68f, 0.44f}, 0.07f, kWhite);
}

void info(VectorPainter& p)
{
    p.circle(Vec2(0.5f), 0.45f, kWhite);
    p.circle({0.5f, 0.72f}, 0.06f, rgb(30, 60, 120));
    p.roundedRect({0.44f, 0.2f}, {0.56f, 0.58f}, 0.03f, rgb(30, 60, 120));
}

// The speaker body shared by soundOn and soundOff, kept to the left half of the cell (x up to 0.5)
// so that each can add its own mark on the right.
void speaker(VectorPainter& p)
{
    p.rect({0.1f, 0.36f}, {0.3f, 0.64f}, kWhite);
    p.polygon({{0.26f, 0.36f}, {0.5f, 0.14f}, {0.5f, 0.86f}, {0.26f, 0.64f}}, kWhite);
}

void soundOn(VectorPainter& p)
{
    speaker(p);
    p.polyline(arc({0.5f, 0.5f}, 0.17f, -50.0f, 50.0f, 10), 0.06f, kWhite);
    p.polyline(arc({0.5f, 0.5f}, 0.32f, -50.0f, 50.0f, 14), 0.06f, kWhite);
}

void soundOff(VectorPainter& p)
{
    speaker(p);
    p.line({0.62f, 0.34f}, {0.9f, 0.66f}, 0.08f, kWhite);
    p.line({0.62f, 0.66f}, {0.9f, 0.34f}, 0.08f, kWhite);
}

void bullet(VectorPainter& p)
{
    p.roundedRect({0.38f, 0.08f}, {0.62f, 0.6f}, 0.02f, kGoldDark);
    p.rect({0.4f, 0.1f}, {0.6f, 0.58f}, kGold);
    p.rect({0.36f, 0.08f}, {0.64f, 0.13f}, kGoldDark);
    p.polygon({{0.4f, 0.6f}, {0.6f, 0.6f}, {0.56f, 0.78f}, {0.5f, 0.92f}, {0.44f, 0.78f}}, rgb(190, 110, 60));
    p.line({0.45f, 0.2f}, {0.45f, 0.52f}, 0.025f, rgb(255, 235, 150));
}

void target(VectorPainter& p)
{
    Vec2 c(0.5f);
    // The discs must go from largest to smallest; each covers the middle of the one before and
    // leaves a ring of it showing.
    p.circle(c, 0.46f, rgb(220, 40, 40));
    p.circle(c, 0.36f, kWhite);
    p.circle(c, 0.26f, rgb(220, 40, 40));
    p.circle(c, 0.16f, kWhite);
    p.circle(c, 0.07f, rgb(220, 40, 40));
}

void cart(VectorPainter& p)
{
    p.polyline({{0.05f, 0.82f}, {0.2f, 0.82f}, {0.3f, 0.32f}, {0.82f, 0.32f}}, 0.07f, kWhite);
    p.polygon({{0.22f, 0.72f}, {0.92f, 0.72f}, {0.84f, 0.42f}, {0.28f, 0.42f}}, kWhite);
    p.circle({0.36f, 0.18f}, 0.07f, kWhite);
    p.circle({0.76f, 0.18f}, 0.07f, kWhite);
}

void calendar(VectorPainter& p)
{
    p.roundedRect({0.1f, 0.1f}, {0.9f, 0.82f}, 0.06f, kWhite);
    // Cuts a clear strip between the header and the days. Erase mode must be off again before the
    // day boxes, which are painted in colour on the white page.
    p.setErase(true);
    p.rect({0.1f, 0.64f}, {0.9f, 0.7f}, kWhite);
    p.setErase(false);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // The boxes fill x from 0.17 to 0.83 and y from 0.17 to 0.57, which stays below the
            // strip cut at 0.64.
            Vec2 mn(0.17f + float(c) * 0.18f, 0.17f + float(r) * 0.15f);
            p.rect(mn, mn + Vec2(0.12f, 0.1f), rgb(60, 70, 90));
        }
    p.line({0.3f, 0.78f}, {0.3f, 0.92f}, 0.07f, kWhite);
    p.line({0.7f, 0.78f}, {0.7f, 0.92f}, 0.07f, kWhite);
}

// ---- flags

void flagFrame(VectorPainter& p) { p.rect({0.04f, 0.18f}, {0.96f, 0.82f}, rgb(30, 30, 30, 0.8f)); }

// Stripes a, b and c run from left to right inside the frame, in the area 0.06 to 0.94 by 0.2 to
// 0.8 that the other flags use too. The last stripe ends at the literal 0.94, so rounding in w
// cannot leave a sliver at the right edge.
void vertical3(VectorPainter& p, Color a, Color b, Color c)
{
    flagFrame(p);
    float w = 0.88f / 3.0f;
    p.rect({0.06f, 0.2f}, {0.06f + w, 0.8f}, a);
    p.rect({0.06f + w, 0.2f}, {0.06f + 2 * w, 0.8f}, b);
    p.rect({0.06f + 2 * w, 0.2f}, {0.94f, 0.8f}, c);
}

// Bands are listed from top to bottom. Leave weights empty for equal bands, or give one for each
// band, since they are read by the same index. With {1, 2, 1} the total is 4 and the heights are
// 0.15, 0.3 and 0.15 of the 0.6 available. With no bands only the frame is drawn.
void horizontal(VectorPainter& p, const std::vector<Color>& bands, const std::vector<float>& weights = {})
{
    flagFrame(p);
    float total = 0.0f;
    for (size_t i = 0; i < bands.size(); ++i) total += weights.empty() ? 1.0f : weights[i];
    float y = 0.8f;
    for (size_t i = 0; i < bands.size(); ++i) {
        float h = 0.6f * (weights.empty() ? 1.0f : weights[i]) / total;
        p.rect({0.06f, y - h}, {0.94f, y}, bands[i]);
        y -= h;
    }
}

void nordic(VectorPainter& p, Color field, Color cross)
{
    flagFrame(p);
    p.rect({0.06f, 0.2f}, {0.94f, 0.8f}, field);
    // The upright bar sits left of the middle, while the crossbar is centred on y = 0.5.
    p.rect({0.3f, 0.2f}, {0.42f, 0.8f}, cross);
    p.rect({0.06f, 0.44f}, {0.94f, 0.56f}, cross);
}

// A flag's place in this list is its sprite number, so the first is flags/0; inserting or
// reordering renumbers the rest. The list has 16 entries to match kFlagCount, but the constructor
// loops over the list itself, so keep the two in step. The lambdas copy the colours because they
// run long after this function has returned.
std::vector<Paint> flagPainters()
{
    Color red = rgb(206, 32, 41), white = rgb(245, 245, 245), blue = rgb(0, 57, 166), green = rgb(0, 140, 69);
    Color yellow = rgb(255, 206, 0), black = rgb(20, 20, 20);
    return {
        [=](VectorPainter& p) { vertical3(p, blue, white, red); },
        [=](VectorPainter& p) { horizontal(p, {black, red, yellow}); },
        [=](VectorPainter& p) { vertical3(p, green, white, red); },
        [=](VectorPainter& p) { horizontal(p, {white, blue, red}); },
        [=](VectorPainter& p) {
            horizontal(p, {white});
            p.circle({0.5f, 0.5f}, 0.17f, red);
        },
        [=](VectorPainter& p) { horizontal(p, {rgb(0, 87, 183), yellow}); },
        [=](VectorPainter& p) { nordic(p, rgb(0, 106, 167), yellow); },
        [=](VectorPainter& p) { nordic(p, red, white); },
        [=](VectorPainter& p) { horizontal(p, {red, white, rgb(33, 70, 139)}); },
        [=](VectorPainter& p) { horizontal(p, {white, red}); },
        [=](VectorPainter& p) {
            std::vector<Color> stripes;
            for (int i = 0; i < 7; ++i) stripes.push_back(i % 2 ? white : red);
            horizontal(p, stripes);
            // Seven stripes of 0.6 / 7 are about 0.086 high each, so this corner from 0.46 to 0.8
            // covers roughly the top four.
            p.rect({0.06f, 0.46f}, {0.46f, 0.8f}, rgb(40, 50, 120));
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) p.circle({0.11f + float(c) * 0.1f, 0.52f + float(r) * 0.1f}, 0.018f, white);
        },
        [=](VectorPainter& p) {
            horizontal(p, {rgb(1, 33, 105)});
            // Order matters here: both white diagonals, then the thinner red ones, then the white
            // upright cross and its red core, which cover the point where the diagonals meet.
            p.line({0.06f, 0.2f}, {0.94f, 0.8f}, 0.1f, white);
            p.line({0.06f, 0.8f}, {0.94f, 0.2f}, 0.1f, white);
            p.line({0.06f, 0.2f}, {0.94f, 0.8f}, 0.035f, red);
            p.line({0.06f, 0.8f}, {0.94f, 0.2f}, 0.035f, red);
            p.rect({0.42f, 0.2f}, {0.58f, 0.8f}, white);
            p.rect({0.06f, 0.42f}, {0.94f, 0.58f}, white);
            p.rect({0.455f, 0.2f}, {0.545f, 0.8f}, red);
            p.rect({0.06f, 0.455f}, {0.94f, 0.545f}, red);
        },
        [=](VectorPainter& p) {
            flagFrame(p);
            p.rect({0.06f, 0.2f}, {0.28f, 0.8f}, red);
            p.rect({0.28f, 0.2f}, {0.72f, 0.8f}, white);
            p.rect({0.72f, 0.2f}, {0.94f, 0.8f}, red);
            p.star({0.5f, 0.49f}, 0.15f, 0.07f, red);
        },
        [=](VectorPainter& p) {
            horizontal(p, {green});
            p.polygon({{0.12f, 0.5f}, {0.5f, 0.75f}, {0.88f, 0.5f}, {0.5f, 0.25f}}, yellow);
            p.circle({0.5f, 0.5f}, 0.14f, rgb(0, 39, 118));
        },
        [=](VectorPainter& p) { horizontal(p, {rgb(170, 21, 27), rgb(241, 191, 0), rgb(170, 21, 27)}, {1, 2, 1}); },
        [=](VectorPainter& p) {
            horizontal(p, {rgb(222, 41, 16)});
            p.star({0.22f, 0.63f}, 0.1f, 0.04f, yellow);
            p.star({0.38f, 0.74f}, 0.035f, 0.015f, yellow);
            p.star({0.43f, 0.65f}, 0.035f, 0.015f, yellow);
            p.star({0.43f, 0.55f}, 0.035f, 0.015f, yellow);
            p.star({0.38f, 0.47f}, 0.035f, 0.015f, yellow);
        },
    };
}

// ---- ranks: chevrons, then stars, on a shield

void shield(VectorPainter& p)
{
    std::vector<Vec2> s = {{0.12f, 0.92f}, {0.88f, 0.92f}, {0.88f, 0.42f}, {0.5f, 0.05f}, {0.12f, 0.42f}};
    p.polygon(s, kGoldDark);
    std::vector<Vec2> inner = {{0.17f, 0.87f}, {0.83f, 0.87f}, {0.83f, 0.44f}, {0.5f, 0.12f}, {0.17f, 0.44f}};
    p.polygon(inner, rgb(30, 45, 80));
}

// Draws ranks 0 to 9. Ranks 0 to 2 have one to three chevrons, 3 and 4 keep three chevrons and add
// one or two bars, and 5 to 9 have one to five stars.
void rank(VectorPainter& p, int index)
{
    shield(p);
    if (index < 5) {
        int chevrons = index < 3 ? index + 1 : 3;
        for (int i = 0; i < chevrons; ++i) {
            float y = 0.34f + float(i) * 0.15f;
            p.polyline({{0.27f, y + 0.12f}, {0.5f, y}, {0.73f, y + 0.12f}}, 0.07f, kGold);
        }
        // Runs no times for index 0 to 2, where index - 2 is zero or less. Index 4 draws two bars,
        // the second 0.06 below the first.
        for (int i = 0; i < index - 2; ++i) p.rect({0.3f, 0.8f - float(i) * 0.06f}, {0.7f, 0.83f - float(i) * 0.06f}, kGold);
    } else {
        int stars = index - 4;  // 1..5
        for (int i = 0; i < stars; ++i) {
            // Up to three stars share one row, and the rest go to a second row below. With five
            // stars, the first row has x = 0.29, 0.5 and 0.71, and the second has two stars at
            // 0.395 and 0.605, each row centred on 0.5.
            int row = stars > 3 ? (i < 3 ? 0 : 1) : 0;
            int inRow = row == 0 ? std::min(stars, 3) : stars - 3;
            int col = row == 0 ? i : i - 3;
            float x = 0.5f + (float(col) - float(inRow - 1) * 0.5f) * 0.21f;
            float y = row == 0 ? 0.62f : 0.36f;
            p.star({x, y}, 0.1f, 0.04f, kGold);
        }
    }
}

// ---- UI shapes (white, tinted by the widget)

void rounded(VectorPainter& p, float radius) { p.roundedRect({0, 0}, {1, 1}, radius, kWhite); }

// The outer shape is white and the inner one 0.8 grey, so after tinting the rim stays brighter
// than the face.
void panel(VectorPainter& p)
{
    p.roundedRect({0, 0}, {1, 1}, 0.22f, Color(1, 1, 1, 1));
    p.roundedRect({0.04f, 0.04f}, {0.96f, 0.96f}, 0.19f, Color(0.8f, 0.8f, 0.8f, 1));
}

void button(VectorPainter& p)
{
    // The white face starts 0.06 higher than this grey shape, which leaves a darker lip along the
    // bottom edge.
    p.roundedRect({0, 0}, {1, 1}, 0.25f, Color(0.75f, 0.75f, 0.75f, 1));
    p.roundedRect({0, 0.06f}, {1, 1}, 0.25f, kWhite);
    p.roundedRect({0.06f, 0.5f}, {0.94f, 0.92f}, 0.18f, Color(1, 1, 1, 0.25f));
}

void glow(VectorPainter& p)
{
    // The faint discs pile up towards the centre: one layer at the rim, radius 0.48, and all 12
    // within radius 0.084. The sum of the layers makes the soft falloff.
    for (int i = 0; i < 12; ++i) p.circle(Vec2(0.5f), 0.48f - float(i) * 0.036f, Color(1, 1, 1, 0.09f));
}

void gradient(VectorPainter& p)
{
    for (int i = 0; i < 24; ++i) {
        // Opacity climbs in 24 steps, from 0.25 in the bottom strip to about 0.97 in the top one.
        float y = float(i) / 24.0f;
        p.rect({0, y}, {1, y + 1.0f / 24.0f}, Color(1, 1, 1, 0.25f + 0.75f * y));
    }
}

} // namespace

// The cell number is the count of entries so far, so cells follow the order of the add calls, not
// the map's sorted order. Names must be unique: a repeated name replaces its entry without growing
// the map, and the next add would then get the same cell.
void IconAtlas::add(const std::string& name, Paint paint, float sliceBorder)
{
    int cell = int(entries_.size());
    entries_["sprites/" + name] = Entry{cell, std::move(paint), sliceBorder, false};
}

void IconAtlas::registerSprites(GraphicsAssets& assets) const
{
    for (const auto& [name, e] : entries_) {
        // Cells fill rows of kPerRow. Cell 37 is column 7 of row 3, so it starts at pixel (672,
        // 288) and its sprite rect is (673, 289, 94, 94).
        int cx = (e.cell % kPerRow) * kCell, cy = (e.cell / kPerRow) * kCell;
        Sprite s;
        s.name = name;
        s.texture = atlas_;
        // One pixel of padding keeps bilinear filtering from bleeding neighbours in.
        s.rect = Vec4(float(cx) + 1, float(cy) + 1, float(kCell - 2), float(kCell - 2));
        s.border = Vec4(e.border);
        assets.registerSprite(std::move(s));
    }
}

// Expects the full name with its "sprites/" prefix, as stored in the map. Unknown names and cells
// already painted return at once, so it can be called at each lookup.
void IconAtlas::ensurePainted(std::string_view spriteName)
{
    auto it = entries_.find(spriteName);
    if (it == entries_.end() || it->second.painted) return;
    Entry& e = it->second;
    // The pixel origin must use the same cell arithmetic as registerSprites, or a sprite would
    // show another cell's picture.
    VectorPainter painter(*atlas_, (e.cell % kPerRow) * kCell, (e.cell / kPerRow) * kCell, kCell);
    e.paint(painter);
    e.painted = true;
}

IconAtlas::IconAtlas()
{
    // Overshoots the cell on each side so that the shape's own edges lie outside it and the sprite
    // is solid to its border.
    add("white", [](VectorPainter& p) { p.rect({-0.1f, -0.1f}, {1.1f, 1.1f}, kWhite); });
    add("circle", [](VectorPainter& p) { p.circle(Vec2(0.5f), 0.48f, kWhite); });
    add("ring", [](VectorPainter& p) { p.ring(Vec2(0.5f), 0.43f, 0.08f, kWhite); });
    // The last argument is the nine-slice border. It has to cover the rounded corner so that
    // stretching leaves the corner alone: a radius of 0.25 in a 96-pixel cell is 24 pixels, under
    // the 30 given.
    add("rounded", [](VectorPainter& p) { rounded(p, 0.25f); }, 30.0f);
    add("rounded_small", [](VectorPainter& p) { rounded(p, 0.1f); }, 12.0f);
    add("panel", panel, 30.0f);
    add("button", button, 30.0f);
    add("glow", glow);
    add("gradient", gradient);
    add("shadow", [](VectorPainter& p) {
        // Ten faint rectangles, each inset 0.02 further than the last, build up from a light edge
        // to a darker middle.
        for (int i = 0; i < 10; ++i) p.roundedRect(Vec2(float(i) * 0.02f), Vec2(1.0f - float(i) * 0.02f), 0.3f, Color(0, 0, 0, 0.1f));
    }, 30.0f);

    add("cash", cash);
    add("gold", gold);
    add("energy", energy);
    add("healthkit", healthkit);
    add("scanner", scanner);
    add("grip", grip);
    add("scope", scope);
    add("magazine", magazine);
    add("muzzle", muzzle);
    add("lock", lock);
    add("star", star);
    add("star_empty", starEmpty);
    add("trophy", trophy);
    add("arrow", [](VectorPainter& p) { p.polygon(arrowShape(), kWhite); });
    add("arrow_left", [](VectorPainter& p) { p.polygon(rotated(arrowShape(), 180.0f), kWhite); });
    add("arrow_up", [](VectorPainter& p) { p.polygon(rotated(arrowShape(), 90.0f), kWhite); });
    add("arrow_down", [](VectorPainter& p) { p.polygon(rotated(arrowShape(), -90.0f), kWhite); });
    add("play", play);
    add("pause", pause);
    add("gear", gear);
    add("close", close);
    add("check", check);
    add("plus", plus);
    add("minus", minus);
    add("heart", heart);
    add("home", home);
    add("clock", clock);
    add("info", info);
    add("sound_on", soundOn);
    add("sound_off", soundOff);
    add("bullet", bullet);
    add("target", target);
    add("cart", cart);
    add("calendar", calendar);

    std::vector<Paint> flags = flagPainters();
    for (size_t i = 0; i < flags.size(); ++i) add("flags/" + std::to_string(i), flags[i]);
    // i is captured by value because the lambda runs after the loop has ended.
    for (int i = 0; i < kRankCount; ++i) add("ranks/" + std::to_string(i), [i](VectorPainter& p) { rank(p, i); });

    // Rounds up to whole rows, and so has to come after the last add. The 70 entries here give (70
    // + 9) / 10 = 7 rows, a texture of 960 by 672 pixels.
    const int rows = (int(entries_.size()) + kPerRow - 1) / kPerRow;
    atlas_ = std::make_shared<Texture>(kPerRow * kCell, rows * kCell, Colors::Clear);
    atlas_->repeat = false;
    // Smaller mip levels would average neighbouring cells together, and the one-pixel padding is
    // too thin to prevent that.
    atlas_->mipmaps = false;
}

} // namespace eng
