#pragma once
// Draws the engine's UI: every graphic of the UI system's draw list, back to
// front, images (simple, sliced, filled) and text labels, clipped where a
// scroll view asks.
#include "engine/math/MathTypes.h"

#include <string>

namespace eng {

class Engine;
class Image;
class InputField;
class Painter2D;
class Text;
class GraphicsAssets;
struct Rect;
struct TextDrawStyle;

class UiPainter {
public:
    void draw(Engine& engine, Painter2D& painter, int width, int height);

private:
    void image(Painter2D& p, GraphicsAssets& assets, const Image& img, const Rect& r, float scale);
    // field: the focused input field this label shows, for its caret and selection.
    void text(Painter2D& p, const Text& t, const Rect& r, float scale, const InputField* field, bool caretOn);
    void editMarks(Painter2D& p, const std::string& text, const Vec4& box, const TextDrawStyle& style,
                   const InputField& field, bool caretOn);
    // The keyboard and pad selection.
    void focusRing(Painter2D& p, const Rect& r, float scale);
};

} // namespace eng
