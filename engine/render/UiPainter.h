#pragma once
// Draws the engine's UI: every graphic of the UI system's draw list, back to
// front, images (simple, sliced, filled) and text labels, clipped where a
// scroll view asks.
namespace eng {

class Engine;
class Image;
class Painter2D;
class Text;
class GraphicsAssets;
struct Rect;

class UiPainter {
public:
    void draw(Engine& engine, Painter2D& painter, int width, int height);

private:
    void image(Painter2D& p, GraphicsAssets& assets, const Image& img, const Rect& r, float scale);
    void text(Painter2D& p, const Text& t, const Rect& r, float scale, bool caret);
    // The keyboard and pad selection.
    void focusRing(Painter2D& p, const Rect& r, float scale);
};

} // namespace eng
