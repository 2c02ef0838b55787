/*
 * Draws the full-screen overlays (crosshair, scope, x-ray) as 2D shapes over the picture, back to
 * front, since later shapes blend over earlier ones. draw() picks one routine by the overlay's
 * kind, and the scope hands its marks to trueMarks() when a dot spacing is set. Pixel sizes are
 * scaled from a 720-pixel-high screen. seenRect() draws nothing: it tells which part of the screen
 * the overlay leaves visible, and must stay in step with the lens geometry in scope().
 */
#include "engine/render/OverlayPainter.h"

#include "engine/graphics/ScreenOverlay.h"
#include "engine/render/Painter2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

void OverlayPainter::draw(Painter2D& p, const ScreenOverlay& overlay, int width, int height)
{
    float w = float(width), h = float(height);
    switch (overlay.kind) {
    case OverlayKind::Crosshair: crosshair(p, overlay, w, h); break;
    case OverlayKind::Scope: scope(p, overlay, w, h); break;
    case OverlayKind::XRay: xray(p, overlay, w, h); break;
    }
}

// Returns x, y, width and height in pixels. Anything but a scope with an opaque surround leaves
// the whole screen visible. At 1280x720 with lensRadius 0.5, r is 363, giving (277, 0, 726, 720):
// the height is cut to the screen.
Vec4 OverlayPainter::seenRect(const ScreenOverlay& o, int width, int height)
{
    float w = float(width), h = float(height);
    if (o.kind != OverlayKind::Scope || o.surroundColor.a < 0.999f) return Vec4(0, 0, w, h);
    // The lens and the soft rim drawn around it, whole pixels outward.
    float r = std::clamp(o.lensRadius, 0.05f, 1.0f) * h + 3.0f;
    float x0 = std::max(0.0f, std::floor(w * 0.5f - r)), y0 = std::max(0.0f, std::floor(h * 0.5f - r));
    float x1 = std::min(w, std::ceil(w * 0.5f + r)), y1 = std::min(h, std::ceil(h * 0.5f + r));
    return Vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void OverlayPainter::crosshair(Painter2D& p, const ScreenOverlay& o, float w, float h)
{
    float k = h / 720.0f;
    // A centre on whole pixels keeps both arms of the cross equally sharp.
    Vec2 c(std::round(w * 0.5f), std::round(h * 0.5f));
    float gap = o.gap * k, len = o.size * k, t = std::max(1.0f, o.thickness * k);
    Color shade(0, 0, 0, o.color.a * 0.5f);
    const Vec2 dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // A dark rim keeps the cross readable over bright sky and snow.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass is the rim: at 720 high it reaches 2 pixels past the cross on every side,
        // and the second pass covers its middle.
        float extra = pass == 0 ? 1.0f * k + 1.0f : 0.0f;
        for (const Vec2& d : dirs) {
            Vec2 a = c + d * (gap - extra), b = c + d * (gap + len + extra);
            p.line(a, b, t + extra * 2.0f, pass == 0 ? shade : o.color);
        }
        p.circle(c, t * 0.75f + extra, pass == 0 ? shade : o.color);
    }
}

void OverlayPainter::scope(Painter2D& p, const ScreenOverlay& o, float w, float h)
{
    Vec2 c(w * 0.5f, h * 0.5f);
    // The radius is a share of the full height, so 0.5 already touches the top and bottom edges.
    float r = std::clamp(o.lensRadius, 0.05f, 1.0f) * h;
    float k = h / 720.0f;

    p.circle(c, r, o.lensTint);
    // Darkening towards the rim of the lens (under the tube's edge), then the tube itself.
    p.ring(c, r * 0.86f, r + 2.0f, Color(0, 0, 0, 0.12f));
    // The rings overlap, so the darkness adds up in steps towards the rim.
    p.ring(c, r * 0.94f, r + 2.0f, Color(0, 0, 0, 0.22f));
    p.ring(c, r * 0.985f, r + 2.0f, Color(0, 0, 0, 0.45f));
    // The surround: plain bands around the lens's square, the rounded part only inside it.
    Vec4 square(c.x - r - 2.0f, c.y - r - 2.0f, 2.0f * r + 4.0f, 2.0f * r + 4.0f);
    float sx1 = square.x + square.z, sy1 = square.y + square.w;
    // The side bands take the full height and the other two only the square's width, so none
    // overlap and a translucent surround stays even. A band is skipped where the square reaches
    // past the screen.
    if (square.x > 0.0f) p.rect(Vec4(0, 0, square.x, h), o.surroundColor);
    if (sx1 < w) p.rect(Vec4(sx1, 0, w - sx1, h), o.surroundColor);
    if (square.y > 0.0f) p.rect(Vec4(square.x, 0, square.z, square.y), o.surroundColor);
    if (sy1 < h) p.rect(Vec4(square.x, sy1, square.z, h - sy1), o.surroundColor);
    p.outsideCircle(square, c, r, o.surroundColor);

    Color line = o.reticleColor;
    float thin = std::max(1.0f, 1.2f * k), thick = std::max(3.0f, 5.0f * k);
    float post = r * 0.55f;
    // Thin cross hairs in the middle, heavy posts towards the rim.
    p.line({c.x - post, c.y}, {c.x + post, c.y}, thin, line);
    p.line({c.x, c.y - post}, {c.x, c.y + post}, thin, line);
    p.line({c.x - r, c.y}, {c.x - post, c.y}, thick, line);
    p.line({c.x + post, c.y}, {c.x + r, c.y}, thick, line);
    p.line({c.x, c.y - r}, {c.x, c.y - post}, thick, line);
    p.line({c.x, c.y + post}, {c.x, c.y + r}, thick, line);

    // A dot spacing replaces the evenly divided dots and ticks below with marks at given
    // distances.
    if (o.dotSpacing > 0.0f) {
        trueMarks(p, o, c, r, post, h);
        p.circle(c, std::max(1.5f, 2.2f * k), Color(0.95f, 0.15f, 0.1f, 0.95f));
        return;
    }
    int dots = std::clamp(o.milDots, 0, 10);
    // Dividing by dots + 1 keeps the last dot off the heavy post: 4 dots on a 200-pixel arm sit at
    // 40, 80, 120 and 160.
    float spacing = dots > 0 ? post / float(dots + 1) : 0.0f;
    float dotR = std::max(1.5f, 2.6f * k);
    for (int i = 1; i <= dots; ++i) {
        float d = spacing * float(i);
        p.circle({c.x + d, c.y}, dotR, line);
        p.circle({c.x - d, c.y}, dotR, line);
        p.circle({c.x, c.y + d}, dotR, line);
        // The lower arm is left free when the ticks go there.
        if (!o.rangeMarks) p.circle({c.x, c.y - d}, dotR, line);
    }
    if (o.rangeMarks) {
        // Hold-over ticks below the centre: longer for every second one.
        for (int i = 1; i <= std::max(dots, 4); ++i) {
            float y = c.y - spacing * float(i);
            float half = (i % 2 == 0 ? 0.09f : 0.05f) * r * (1.0f - float(i) * 0.06f);
            p.line({c.x - half, y}, {c.x + half, y}, thin, line);
        }
    }
    p.circle(c, std::max(1.5f, 2.2f * k), Color(0.95f, 0.15f, 0.1f, 0.95f));
}

// Spacing and hold marks are shares of half the screen height: 0.05 at 720 high is 18 pixels.
void OverlayPainter::trueMarks(Painter2D& p, const ScreenOverlay& o, Vec2 c, float r, float post, float h)
{
    const float k = h / 720.0f;
    const Color line = o.reticleColor;
    const float thin = std::max(1.0f, 1.2f * k);
    const float dotR = std::max(1.2f, 2.0f * k);
    // Dots out along the thin part of every arm except the lower one, which carries the ticks.
    const float step = o.dotSpacing * h * 0.5f;
    // Dots closer than 3 pixels would merge into a line; the check also bounds the number of loop
    // steps.
    if (step >= 3.0f)
        for (float d = step; d < post - dotR; d += step) {
            p.circle({c.x + d, c.y}, dotR, line);
            p.circle({c.x - d, c.y}, dotR, line);
            p.circle({c.x, c.y + d}, dotR, line);
        }
    // Hold-over ticks, a crowded one left out, each with its label on the right.
    TextDrawStyle label;
    label.layout.size = std::max(8.0f, 11.0f * k);
    label.layout.horizontal = HAlign::Left;
    label.layout.vertical = VAlign::Middle;
    label.layout.wrap = false;
    label.color = line;
    float last = 0.0f;
    for (size_t i = 0; i < o.holdMarks.size(); ++i) {
        const float d = o.holdMarks[i] * h * 0.5f;
        // Stopping at the first mark near the rim relies on holdMarks being in ascending order.
        if (d >= r * 0.95f) break;
        // The gap is measured from the last tick drawn, or from the centre for the first one.
        if (d - last < 4.0f * k) continue;
        // Length follows the mark's index, so leaving out a crowded tick does not change the
        // others.
        const float half = (i % 2 == 0 ? 0.07f : 0.045f) * r;
        p.line({c.x - half, c.y - d}, {c.x + half, c.y - d}, thin, line);
        // A label needs twice the gap a tick does, so a tick 4 to 8 scaled pixels from the last
        // one is drawn without text.
        if (i < o.holdLabels.size() && d - last >= 8.0f * k)
            p.text(o.holdLabels[i], Vec4(c.x + half + 4.0f * k, c.y - d - label.layout.size * 0.5f, 60.0f * k, label.layout.size),
                   label);
        last = d;
    }
}

void OverlayPainter::xray(Painter2D& p, const ScreenOverlay& o, float w, float h)
{
    Vec4 screen(0, 0, w, h);
    Color tint = o.color;
    // The cap keeps the scene visible however strong the overlay's colour is.
    tint.a = std::min(tint.a, 0.12f);
    p.rect(screen, tint);
    Vec2 c(w * 0.5f, h * 0.5f);
    // Based on the longer side, so the vignette mostly darkens the far ends: at 1280x720 it starts
    // 576 pixels from the centre and deepens at about 691, with the corners at about 734.
    float r = std::max(w, h) * 0.6f;
    p.outsideCircle(screen, c, r * 0.75f, Color(0, 0, 0, 0.2f));
    p.outsideCircle(screen, c, r * 0.9f, Color(0, 0, 0, 0.25f));
    // One-pixel scan lines, 4 pixels apart up to 720 high and wider above that: 8 apart at 1440.
    for (float y = 0; y < h; y += 4.0f * std::max(1.0f, h / 720.0f)) p.rect(Vec4(0, y, w, 1.0f), Color(0, 0, 0, 0.06f));
}

} // namespace eng
