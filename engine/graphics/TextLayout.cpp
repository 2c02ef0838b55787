/*
 * Turns UTF-8 text into positioned glyph quads, or just into the size it would take. Both paths
 * decode the text, break it into lines and step by the same kerned advance, so measured widths
 * agree with drawn ones. Glyph metrics are kept at the font atlas's base size and scaled to the
 * style's size on use.
 */
#include "engine/graphics/TextLayout.h"

#include <algorithm>

namespace eng {

float TextLayout::advance(FontAtlas& font, const TextStyle& style, uint32_t c, uint32_t next)
{
    // A next of 0 means the line ends here, so no kerning is applied.
    float scale = style.size / FontAtlas::kBaseSize;
    float a = font.glyph(style.face, c).advance;
    if (next) a += font.kerning(style.face, c, next);
    return a * scale;
}

std::vector<TextLayout::Line> TextLayout::breakLines(FontAtlas& font, const std::vector<uint32_t>& text,
                                                     const TextStyle& style, float maxWidth)
{
    // Starting with one line keeps lines.back() valid and gives empty text the height of one line.
    std::vector<Line> lines(1);
    auto width = [&](const std::vector<uint32_t>& chars) {
        float w = 0.0f;
        // The whole line is summed afresh because kerning also acts across the join between two
        // words.
        for (size_t i = 0; i < chars.size(); ++i) w += advance(font, style, chars[i], i + 1 < chars.size() ? chars[i + 1] : 0);
        return w;
    };
    size_t i = 0;
    while (i < text.size()) {
        uint32_t c = text[i];
        if (c == '\n') {
            lines.back().width = width(lines.back().chars);
            // Opened even when nothing follows, so a trailing newline counts as an empty last
            // line.
            lines.emplace_back();
            ++i;
            continue;
        }
        if (c == '\r') { ++i; continue; }
        // Take the next word with the spaces before it.
        size_t end = i;
        while (end < text.size() && text[end] == ' ') ++end;
        while (end < text.size() && text[end] != ' ' && text[end] != '\n') ++end;
        std::vector<uint32_t> word(text.begin() + long(i), text.begin() + long(end));
        Line& line = lines.back();
        std::vector<uint32_t> candidate = line.chars;
        candidate.insert(candidate.end(), word.begin(), word.end());
        // A word too wide for an empty line is placed there anyway and overflows, as words are
        // never split. If "aa bb" is too wide, "aa" is closed and "bb" starts the next line
        // without its space.
        if (style.wrap && maxWidth > 0.0f && !line.chars.empty() && width(candidate) > maxWidth) {
            line.width = width(line.chars);
            // Leading spaces do not start the new line.
            size_t skip = 0;
            while (skip < word.size() && word[skip] == ' ') ++skip;
            lines.emplace_back();
            lines.back().chars.assign(word.begin() + long(skip), word.end());
        } else {
            line.chars = std::move(candidate);
        }
        i = end;
    }
    // The loop measures a line only when a newline or a wrap closes it, so the last one is
    // measured here.
    lines.back().width = width(lines.back().chars);
    return lines;
}

Vec2 TextLayout::measure(FontAtlas& font, std::string_view text, const TextStyle& style, float maxWidth)
{
    auto lines = breakLines(font, decodeUtf8(text), style, maxWidth);
    float w = 0.0f;
    for (auto& l : lines) w = std::max(w, l.width);
    float lineH = font.lineHeight(style.face) * style.size / FontAtlas::kBaseSize * style.lineSpacing;
    return {w, lineH * float(lines.size())};
}

std::vector<GlyphQuad> TextLayout::layout(FontAtlas& font, std::string_view text, const TextStyle& style,
                                          const Vec4& rect, Vec2* penEnd)
{
    std::vector<GlyphQuad> quads;
    auto lines = breakLines(font, decodeUtf8(text), style, rect.z);
    float scale = style.size / FontAtlas::kBaseSize;
    float lineH = font.lineHeight(style.face) * scale * style.lineSpacing;
    float ascent = font.ascent(style.face) * scale;
    float blockH = lineH * float(lines.size());
    // With y up, a 40 pixel block in a 100 pixel rectangle at y 0 has its top at 100, 70 or 40 for
    // top, middle or bottom.
    float top = rect.y + rect.w;  // y of the block's top edge
    if (style.vertical == VAlign::Middle) top = rect.y + rect.w * 0.5f + blockH * 0.5f;
    else if (style.vertical == VAlign::Bottom) top = rect.y + blockH;
    // Centre the cap height rather than the full line box: reads as centred.
    float baselineShift = (lineH - ascent) * 0.5f * (style.vertical == VAlign::Middle ? 0.6f : 0.0f);

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = rect.x;
        if (style.horizontal == HAlign::Center) x = rect.x + (rect.z - line.width) * 0.5f;
        else if (style.horizontal == HAlign::Right) x = rect.x + rect.z - line.width;
        float baseline = top - ascent - float(li) * lineH - baselineShift;
        for (size_t i = 0; i < line.chars.size(); ++i) {
            uint32_t c = line.chars[i];
            const FontAtlas::Glyph& g = font.glyph(style.face, c);
            if (g.visible) {
                GlyphQuad q;
                q.min = Vec2(x, baseline) + g.offset * scale;
                q.max = q.min + g.size * scale;
                q.texelMin = g.texelMin;
                q.texelMax = g.texelMax;
                quads.push_back(q);
            }
            // The pen moves past invisible glyphs too, which is how spaces take up room.
            x += advance(font, style, c, i + 1 < line.chars.size() ? line.chars[i + 1] : 0);
        }
        // Each line overwrites this, so the caret ends after the last line, or at the start of an
        // empty one.
        if (penEnd) *penEnd = Vec2(x, baseline);
    }
    return quads;
}

} // namespace eng
