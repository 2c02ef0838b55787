#pragma once
// Draws the screen overlays (crosshair, scope picture, X-ray tint) with the 2D painter.
#include "engine/math/MathTypes.h"

namespace eng {

class Painter2D;
class ScreenOverlay;

class OverlayPainter {
public:
    static void draw(Painter2D& p, const ScreenOverlay& overlay, int width, int height);
    // The part of the screen (x, y, w, h in pixels) the overlay leaves to be
    // seen: the scope's lens inside its opaque surround; the whole screen
    // for the others. Nothing outside it needs drawing underneath.
    static Vec4 seenRect(const ScreenOverlay& overlay, int width, int height);

private:
    static void crosshair(Painter2D& p, const ScreenOverlay& o, float w, float h);
    static void scope(Painter2D& p, const ScreenOverlay& o, float w, float h);
    static void xray(Painter2D& p, const ScreenOverlay& o, float w, float h);
    // The scope's dots and hold-over ticks at the true angles the overlay was given.
    static void trueMarks(Painter2D& p, const ScreenOverlay& o, Vec2 centre, float lensRadius, float post, float h);
};

} // namespace eng
