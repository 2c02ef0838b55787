#pragma once
// The 2D layer: everything drawn over the 3D view (HUD, dialogs, overlays) is
// collected here as quads and drawn in as few batches as the textures allow.
// Coordinates are screen pixels, origin bottom-left, y up. A batch ends where
// the kind of primitive changes (shapes, images, text) or an image's texture does.
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextLayout.h"
#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class GpuCache;
class GpuTexture;

struct TextDrawStyle {
    TextStyle layout;
    Color color = Colors::White;
    float outlineWidth = 0.0f;           // pixels; 0 for none
    Color outlineColor{0, 0, 0, 0.85f};
    Vec2 shadowOffset{0, 0};             // pixels; zero for none
    Color shadowColor{0, 0, 0, 0.5f};
};

class Painter2D {
public:
    Painter2D(const GlApi& gl, GpuCache& cache, FontAtlas& font);
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    bool ok() const;
    void begin(int width, int height);
    void end();  // draws what is left

    // Clipping for scroll views: nested rectangles intersect.
    void pushClip(const Vec4& rect);
    void popClip();

    void rect(const Vec4& rect, const Color& c);
    void roundedRect(const Vec4& rect, float radius, const Color& c);
    // A rounded frame: the border ring only.
    void roundedFrame(const Vec4& rect, float radius, float width, const Color& c);
    void circle(const Vec2& center, float radius, const Color& c);
    // Everything outside a circle, clipped to rect (the scope's black surround).
    void outsideCircle(const Vec4& rect, const Vec2& center, float radius, const Color& c);
    // The band between two circles, both edges soft.
    void ring(const Vec2& center, float inner, float outer, const Color& c);
    void line(const Vec2& a, const Vec2& b, float width, const Color& c);

    // Sprite images. Sliced sprites keep their borders at sprite pixel size times borderScale.
    void sprite(const Vec4& rect, const Sprite& s, const Color& c, bool preserveAspect = false);
    // The sprite over the rectangle turned about its centre, degrees anticlockwise.
    void rotatedSprite(const Vec4& rect, const Sprite& s, const Color& c, float degrees);
    void slicedSprite(const Vec4& rect, const Sprite& s, const Color& c, float borderScale = 1.0f);
    void filledSprite(const Vec4& rect, const Sprite& s, const Color& c, FillMethod method, float amount,
                      int origin = 0, bool clockwise = true);
    void texture(const Vec4& rect, const std::shared_ptr<const Texture>& tex, const Vec2& uvMin, const Vec2& uvMax,
                 const Color& c);

    // Returns where the next character would go (x, baseline y), for a caret.
    Vec2 text(std::string_view text, const Vec4& rect, const TextDrawStyle& style);
    Vec2 measureText(std::string_view text, const TextStyle& style, float maxWidth = 0.0f);

    FontAtlas& font() { return font_; }
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t color[4];
        float params[4];
    };
    enum class Kind { Shapes, Images, Text };
    static constexpr int kKinds = 3;

    void quad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax, const Color& c,
              const Vec4& params);
    // Triangles between two circles (a fan when inner is 0), n segments, uv the offset from the centre.
    void annulus(const Vec2& center, float inner, float outer, int n, const Color& c, const Vec4& params);
    // Starts a new batch when the primitive's kind (or image texture) differs from the current one.
    void batchFor(float mode);
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    Vertex vertex(const Vec2& p, const Vec2& uv, const Color& c, const Vec4& params) const;
    void useTexture(const GpuTexture* t);
    void flush();
    void uploadFont();
    void applyClip();

    const GlApi& gl_;
    GpuCache& cache_;
    FontAtlas& font_;
    std::unique_ptr<ShaderProgram> shaders_[kKinds];
    std::unique_ptr<GpuTexture> fontTexture_;
    std::shared_ptr<const Texture> white_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    Kind kind_ = Kind::Shapes;
    const GpuTexture* boundTexture_ = nullptr;    // of the current image batch
    const GpuTexture* pendingTexture_ = nullptr;  // the next image primitive's
    std::vector<Vec4> clips_;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
};

} // namespace eng
