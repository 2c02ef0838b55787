#pragma once
// Glyphs of DejaVu Sans (regular and bold) as signed distance fields in one
// single-channel atlas, so text stays sharp at every size and outlines cost
// nothing. Glyphs are rendered on first use, so start-up pays only for the
// characters of the first screen, and the atlas is only as tall as the glyphs
// rendered so far need (it doubles when full), so memory follows the text shown.
// Headless code uses it to measure text; the renderer uploads what changed.
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

enum class FontFace { Regular, Bold };

class FontAtlas {
public:
    static constexpr float kBaseSize = 32.0f;   // pixel height glyphs are rendered at
    static constexpr int kPadding = 5;          // distance field reach, in base pixels
    static constexpr float kEdgeValue = 128.0f / 255.0f;
    // Change of the field value per base pixel away from the edge.
    static constexpr float kValuePerPixel = (128.0f / float(kPadding)) / 255.0f;

    static constexpr int kWidth = 1024;
    static constexpr int kFirstHeight = 128;
    static constexpr int kMaxHeight = 4096;

    struct Glyph {
        // In atlas texels, which keep their place as the atlas grows (its
        // size at drawing time turns them into texture coordinates).
        Vec2 texelMin{0}, texelMax{0};
        Vec2 offset{0};     // from the pen position on the baseline to the quad's bottom-left, base pixels
        Vec2 size{0};       // quad size in base pixels
        float advance = 0;  // base pixels
        bool visible = false;
    };

    static std::string defaultFontPath(FontFace face);

    // maxHeight caps the growth; a glyph that does not fit then shows as a gap.
    explicit FontAtlas(int maxHeight = kMaxHeight);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads both faces; false with the reason when a file is missing or not a font.
    bool load(const std::string& regularPath, const std::string& boldPath, std::string* error = nullptr);
    bool loaded() const { return faces_[0] != nullptr; }

    const Glyph& glyph(FontFace face, uint32_t codepoint);
    float kerning(FontFace face, uint32_t a, uint32_t b) const;  // base pixels
    float ascent(FontFace face) const;   // base pixels above the baseline
    float descent(FontFace face) const;  // base pixels below (negative)
    float lineHeight(FontFace face) const;

    int width() const { return kWidth; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rows changed since the last takeDirtyRows (empty range: y0 >= y1); a
    // grown atlas has every row changed.
    void takeDirtyRows(int& y0, int& y1);
    uint32_t revision() const { return revision_; }

private:
    struct Face;
    Glyph render(int faceIndex, uint32_t codepoint);
    bool makeRoom(int w, int h);

    int maxHeight_, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::unique_ptr<Face> faces_[2];
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    int dirty0_ = 0, dirty1_ = 0;
    uint32_t revision_ = 0;
};

// UTF-8 to code points; malformed bytes come out as U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

} // namespace eng
