/*
 * Turns font outlines into distance-field glyphs packed in rows into one growing pixel buffer, and
 * decodes UTF-8 into the code points that glyphs are asked for by. After load(), the first request
 * for a glyph renders it, finds it a place, copies its pixels and widens the range of dirty rows;
 * later requests come from a cache. The pen position, row height and buffer height are shared
 * between rendering and placing, so a place must be found before pixels are written.
 */
#include "engine/graphics/FontAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/content/ContentPath.h"

#include <algorithm>

namespace eng {

namespace {
constexpr uintmax_t kMaxFontBytes = 64u << 20;  // far above any face with the glyphs a game needs
} // namespace

// stb_truetype's info keeps a pointer into data, so data must live unchanged for as long as info
// is used. The metrics are already scaled to base pixels.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
    float ascent = 0, descent = 0, lineGap = 0;
};

std::string FontAtlas::defaultFontPath(FontFace face)
{
    return face == FontFace::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// A cap below kFirstHeight is raised to it, so the buffer starts at its first height whatever is
// asked for.
FontAtlas::FontAtlas(int maxHeight)
    : maxHeight_(std::max(maxHeight, kFirstHeight)), height_(kFirstHeight), pixels_(size_t(kWidth) * size_t(height_), 0)
{
}

// Defined here because the header only declares Face, and unique_ptr needs the whole type to
// delete it.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath, std::string* error)
{
    const std::string paths[2] = {regularPath, boldPath};
    for (int i = 0; i < 2; ++i) {
        auto face = std::make_unique<Face>();
        // One read: a character-by-character copy of the two faces was a visible part of start-up.
        std::string why;
        if (!ContentPath::readBytes(paths[i], kMaxFontBytes, face->data, why) || face->data.empty()) {
            if (error) *error = "cannot read font " + paths[i] + (why.empty() ? std::string() : ": " + why);
            return false;
        }
        int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            if (error) *error = paths[i] + " is not a TrueType font";
            return false;
        }
        // The scale maps the height from ascent to descent onto kBaseSize, and every metric in
        // font units is multiplied by it.
        face->scale = stbtt_ScaleForPixelHeight(&face->info, kBaseSize);
        int a, d, g;
        stbtt_GetFontVMetrics(&face->info, &a, &d, &g);
        face->ascent = float(a) * face->scale;
        face->descent = float(d) * face->scale;
        face->lineGap = float(g) * face->scale;
        faces_[i] = std::move(face);
    }
    return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(FontFace face, uint32_t codepoint)
{
    int fi = face == FontFace::Bold ? 1 : 0;
    // The face goes above the 32 bits of the code point, so regular and bold 'A' get the keys 0x41
    // and 0x100000041.
    uint64_t key = (uint64_t(fi) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // An unloaded face and a glyph that found no room are cached as well, so neither is tried
    // again. References handed out survive later insertions, as unordered_map does not move its
    // elements.
    Glyph g = faces_[fi] ? render(fi, codepoint) : Glyph{};
    return glyphs_.emplace(key, g).first->second;
}

FontAtlas::Glyph FontAtlas::render(int fi, uint32_t codepoint)
{
    Face& face = *faces_[fi];
    Glyph g;
    int index = stbtt_FindGlyphIndex(&face.info, int(codepoint));
    if (index == 0 && codepoint != ' ') {
        // Missing from the font: show the replacement box rather than nothing.
        index = stbtt_FindGlyphIndex(&face.info, 0xFFFD);
    }
    int advance, lsb;
    stbtt_GetGlyphHMetrics(&face.info, index, &advance, &lsb);
    // Set before any early return, so a space or a glyph without room still moves the text along.
    g.advance = float(advance) * face.scale;

    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge has the value 128 and each pixel away from it changes that by 128 / 5 = 25.6, so
    // the field reaches 0 five pixels outside. kEdgeValue and kValuePerPixel in the header
    // describe the same field and must change with these arguments.
    unsigned char* sdf = stbtt_GetGlyphSDF(&face.info, face.scale, index, kPadding, 128,
                                           128.0f / float(kPadding), &w, &h, &xoff, &yoff);
    if (!sdf) return g;  // blank glyph such as a space
    if (!makeRoom(w, h)) {
        stbtt_FreeSDF(sdf, nullptr);
        return g;  // atlas full: the glyph shows as a gap
    }
    // The atlas stores row 0 at the bottom; stb hands rows top-down.
    for (int y = 0; y < h; ++y)
        std::copy(sdf + y * w, sdf + y * w + w, &pixels_[size_t(penY_ + (h - 1 - y)) * size_t(kWidth) + size_t(penX_)]);
    stbtt_FreeSDF(sdf, nullptr);

    g.texelMin = Vec2(float(penX_), float(penY_));
    g.texelMax = Vec2(float(penX_ + w), float(penY_ + h));
    g.size = Vec2(float(w), float(h));
    // stb's yoff is the top edge, downwards; ours is the bottom edge, upwards.
    g.offset = Vec2(float(xoff), -float(yoff + h));
    g.visible = true;

    // An empty range is replaced rather than merged; otherwise its zeros would pull the start down
    // to row 0.
    if (dirty0_ >= dirty1_) { dirty0_ = penY_; dirty1_ = penY_ + h; }
    else { dirty0_ = std::min(dirty0_, penY_); dirty1_ = std::max(dirty1_, penY_ + h); }
    ++revision_;
    // The gap of one texel keeps neighbouring glyphs from touching.
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return g;
}

// Moves the pen to a place for a w x h glyph, growing the atlas upwards
// (rows already filled keep their place); false when it cannot grow enough.
bool FontAtlas::makeRoom(int w, int h)
{
    // The pen starts at 1 and a texel stays free on the right, so a wider glyph would fit in no
    // row.
    if (w + 2 > kWidth) return false;
    if (penX_ + w + 1 > kWidth) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 <= height_) return true;
    // With a height of 128, the pen at row 120 and a glyph 40 high, 161 rows are needed and the
    // height becomes 256. The last step may be less than a doubling, as it stops at maxHeight_.
    int grown = height_;
    while (grown < penY_ + h + 1 && grown < maxHeight_) grown = std::min(grown * 2, maxHeight_);
    if (grown < penY_ + h + 1) return false;
    height_ = grown;
    pixels_.resize(size_t(kWidth) * size_t(height_), 0);
    // render() then merges the new glyph's rows into this range, which leaves it covering the
    // whole atlas.
    dirty0_ = 0;
    dirty1_ = height_;
    return true;
}

float FontAtlas::kerning(FontFace face, uint32_t a, uint32_t b) const
{
    const Face* f = faces_[face == FontFace::Bold ? 1 : 0].get();
    if (!f) return 0.0f;
    return float(stbtt_GetCodepointKernAdvance(&f->info, int(a), int(b))) * f->scale;
}

float FontAtlas::ascent(FontFace face) const
{
    const Face* f = faces_[face == FontFace::Bold ? 1 : 0].get();
    // Without a face, ascent, descent and line height fall back to shares of kBaseSize: 25.6, -6.4
    // and 38.4.
    return f ? f->ascent : kBaseSize * 0.8f;
}

float FontAtlas::descent(FontFace face) const
{
    const Face* f = faces_[face == FontFace::Bold ? 1 : 0].get();
    return f ? f->descent : -kBaseSize * 0.2f;
}

float FontAtlas::lineHeight(FontFace face) const
{
    const Face* f = faces_[face == FontFace::Bold ? 1 : 0].get();
    // Descent is negative, so subtracting it adds the part below the baseline.
    return f ? f->ascent - f->descent + f->lineGap : kBaseSize * 1.2f;
}

// Reading the range also clears it, so a second caller would see no changes.
void FontAtlas::takeDirtyRows(int& y0, int& y1)
{
    y0 = dirty0_;
    y1 = dirty1_;
    dirty0_ = dirty1_ = 0;
}

std::vector<uint32_t> decodeUtf8(std::string_view s)
{
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = c;
        if (c >= 0x80) {
            if ((c >> 5) == 6) { extra = 1; cp = c & 0x1Fu; }
            else if ((c >> 4) == 14) { extra = 2; cp = c & 0x0Fu; }
            else if ((c >> 3) == 30) { extra = 3; cp = c & 0x07u; }
            else { out.push_back(0xFFFD); ++i; continue; }
        }
        // Checks that the last continuation byte exists before the loop reads any of them. E2 82
        // AC then builds up as 0x2, 0x82 and 0x20AC.
        bool ok = i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Only the lead byte is skipped, so the bytes after it are looked at afresh: a text cut
        // off after E2 82 gives two U+FFFD.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

} // namespace eng
