#pragma once
// Lays text out in a rectangle: lines broken at newlines and, when wrapping,
// at spaces; each line aligned; the block aligned vertically. Rectangles and
// quads are in pixels with y up (x, y of the bottom-left corner, width, height).
#include "engine/graphics/FontAtlas.h"

#include <string_view>
#include <vector>

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24.0f;          // pixel height of the font
    FontFace face = FontFace::Regular;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

struct GlyphQuad {
    Vec2 min{0}, max{0};
    Vec2 texelMin{0}, texelMax{0};  // in the font atlas, as FontAtlas::Glyph
};

class TextLayout {
public:
    // penEnd, if given, receives where the next character would go (x, baseline y): the caret.
    static std::vector<GlyphQuad> layout(FontAtlas& font, std::string_view text, const TextStyle& style,
                                         const Vec4& rect, Vec2* penEnd = nullptr);
    // Width of the widest line and total height, wrapping at maxWidth (<= 0: no wrapping).
    static Vec2 measure(FontAtlas& font, std::string_view text, const TextStyle& style, float maxWidth = 0.0f);

private:
    struct Line {
        std::vector<uint32_t> chars;
        float width = 0.0f;
    };
    static std::vector<Line> breakLines(FontAtlas& font, const std::vector<uint32_t>& text, const TextStyle& style,
                                        float maxWidth);
    static float advance(FontAtlas& font, const TextStyle& style, uint32_t c, uint32_t next);
};

} // namespace eng
