/*
 * Turns 2D shapes, sprites and text into coloured triangles in one vertex list and sends that list
 * to OpenGL in batches. A draw call works out corners and texture coordinates, settles the batch
 * through batchFor, then appends vertices; flush uploads and draws what has gathered when the kind
 * of primitive, the image texture or the clip changes, and at the end. Every vertex carries a mode
 * and its measurements in params, so shapes of different sizes share one GL draw. Drawing belongs
 * between begin, which sets the GL state and empties the lists, and end.
 */
#include "engine/render/Painter2D.h"

#include "engine/math/MathUtil.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/Shaders.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

// The mode travels as the first component of params. batchFor sends image and text modes to
// programs of their own and any other value to the shapes program, so a new mode needs a branch
// there unless it is a shape.
constexpr float kModeImage = 0, kModeRounded = 1, kModeText = 2, kModeOutsideCircle = 3, kModeSolid = 4, kModeRing = 5;

// Circles at least this large are cut into a solid middle and a thin soft
// edge, so the edge's maths is paid only where it is seen.
constexpr float kTessellateRadius = 12.0f;

// One segment for about two pixels of radius, in multiples of four so that outsideCircle can split
// them evenly into quarters. Radius 100 gives ceil(12.5) * 4 = 52; radius 12 gives 8, raised to
// 16; from radius 512 up it stays at 256.
int segmentsFor(float radius) { return std::clamp(int(std::ceil(radius * 0.5f / 4.0f)) * 4, 16, 256); }

} // namespace

// Needs a current GL context. The GL table, cache and font are held by reference and must outlive
// the painter.
Painter2D::Painter2D(const GlApi& gl, GpuCache& cache, FontAtlas& font) : gl_(gl), cache_(cache), font_(font)
{
    // One program per kind of primitive: a software renderer runs every
    // branch of a shader for every pixel, so shapes must not pay for texture
    // lookups nor images for the font's.
    const char* kinds[kKinds] = {"#define UI_SHAPES 1\n", "#define UI_IMAGES 1\n", "#define UI_TEXT 1\n"};
    // The strings above stand in the order of the Kind enum, because flush picks the program by
    // int(kind_).
    for (int i = 0; i < kKinds; ++i)
        shaders_[i] = std::make_unique<ShaderProgram>(gl, "ui", Shaders::kUiVertex, Shaders::kUiFragment,
                                                      std::vector<std::string>{"aPosition", "aUv", "aColor", "aParams"},
                                                      kinds[i]);
    white_ = std::make_shared<const Texture>(2, 2, Colors::White);

    // The vertex array remembers these attribute settings together with the buffer bound now, so
    // flush only binds the array and refills the buffer.
    gl_.GenVertexArrays(1, &vao_);
    gl_.BindVertexArray(vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl_.EnableVertexAttribArray(2);
    // GL_TRUE scales the four bytes to 0..1, so 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, params)));
    gl_.BindVertexArray(0);
}

// flush asks this before drawing, so one failed program stops every kind of primitive, not just
// its own.
bool Painter2D::ok() const
{
    for (const auto& s : shaders_)
        if (!s || !s->ok()) return false;
    return true;
}

// The GL context must still be current here, for the programs and the font texture freed after
// this body too.
Painter2D::~Painter2D()
{
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteVertexArrays(1, &vao_);
}

void Painter2D::begin(int width, int height)
{
    // A zero size, as from a minimised window, becomes one pixel before it reaches the viewport
    // and uScreen.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = 0;
    // Whatever an unfinished frame left behind is dropped, not drawn.
    vertices_.clear();
    clips_.clear();
    kind_ = Kind::Shapes;
    // Looked up anew for the frame, so no texture pointer is carried over from the last one.
    boundTexture_ = cache_.texture(white_);
    pendingTexture_ = boundTexture_;
    gl_.Viewport(0, 0, width_, height_);
    gl_.Disable(GL_DEPTH_TEST);
    // Quads wind clockwise but radial fills anticlockwise, so culling either side would lose one
    // of them.
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha adds up as coverage: half over half
    // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.DepthMask(GL_FALSE);
}

void Painter2D::end()
{
    flush();
    // glClear obeys both the scissor box and the depth mask, so either left as it is here would
    // spoil the next 3D pass. Blending stays on, and depth testing and culling stay off.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
}

// Called from flush, after the batch's text has been laid out, so the rows changed by several
// strings go up in one update.
void Painter2D::uploadFont()
{
    int y0, y1;
    font_.takeDirtyRows(y0, y1);
    // The atlas grew (or this is the first text): a texture of its new size, filled whole.
    if (!fontTexture_ || fontTexture_->height() != font_.height()) {
        fontTexture_ = std::make_unique<GpuTexture>(gl_, font_.width(), font_.height(), true);
        y0 = 0;
        y1 = font_.height();
    }
    // y1 is exclusive, and whole rows are sent, so the source skips y0 full rows: with a 512 wide
    // atlas, y0 = 64 starts at element 32768.
    if (y1 > y0)
        fontTexture_->update(0, y0, font_.width(), y1 - y0, font_.pixels().data() + size_t(y0) * size_t(font_.width()));
}

void Painter2D::flush()
{
    // With a failed program the vertices are still cleared, or the list would grow with each
    // primitive.
    if (vertices_.empty() || !ok()) {
        vertices_.clear();
        return;
    }
    const ShaderProgram& shader = *shaders_[int(kind_)];
    shader.use();
    shader.set("uScreen", Vec2(float(width_), float(height_)));
    if (kind_ == Kind::Images) {
        shader.set("uTexture", 0);
        if (boundTexture_) boundTexture_->bind(0);
    } else if (kind_ == Kind::Text) {
        uploadFont();
        // Glyph vertices hold texels rather than 0..1 coordinates, and the atlas size is supplied
        // only now, so text queued before the atlas grew needs no rework.
        shader.set("uAtlas", Vec2(float(font_.width()), float(font_.height())));
        shader.set("uFont", 1);
        fontTexture_->bind(1);
    }
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage for each batch lets the driver keep the old one for a draw still in progress
    // instead of waiting for it.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

// Only notes the texture. The queued vertices still belong to boundTexture_, so the switch waits
// until batchFor has drawn them.
void Painter2D::useTexture(const GpuTexture* t)
{
    if (t) pendingTexture_ = t;
}

// Must run before a primitive's first vertex is appended; otherwise that vertex would be drawn
// with the previous program or texture.
void Painter2D::batchFor(float mode)
{
    Kind kind = mode == kModeImage ? Kind::Images : mode == kModeText ? Kind::Text : Kind::Shapes;
    // Textures matter between images only. Two sprites on one texture share a batch, but a rect
    // between them makes three, since the drawing order has to be kept.
    bool textureChange = kind == Kind::Images && pendingTexture_ != boundTexture_;
    if (kind == kind_ && !textureChange) return;
    flush();
    kind_ = kind;
    // Set after the flush, which binds boundTexture_ for the old batch.
    if (kind == Kind::Images) boundTexture_ = pendingTexture_;
}

void Painter2D::applyClip()
{
    // The scissor acts when GL draws, so vertices queued under the old clip have to go out before
    // it changes.
    flush();
    if (clips_.empty()) {
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    const Vec4& r = clips_.back();
    gl_.Enable(GL_SCISSOR_TEST);
    // GL also measures from the bottom left, so y needs no flip. A negative size would be a GL
    // error, hence the floor at 0.
    gl_.Scissor(int(std::floor(r.x)), int(std::floor(r.y)), std::max(0, int(std::ceil(r.z))),
                std::max(0, int(std::ceil(r.w))));
}

// Stores the intersection with the enclosing clip, so the top of the stack is the whole answer.
// (80, 50, 50, 80) inside (0, 0, 100, 100) becomes (80, 50, 20, 50). Rectangles that do not meet
// leave a zero size, which is still pushed: it hides everything and keeps the pops paired.
void Painter2D::pushClip(const Vec4& rect)
{
    Vec4 r = rect;
    if (!clips_.empty()) {
        const Vec4& p = clips_.back();
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.z, p.x + p.z), y1 = std::min(r.y + r.w, p.y + p.w);
        r = Vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(r);
    applyClip();
}

// Brings back the enclosing clip, or turns the scissor off after the last one. One pop belongs to
// each push; with no clip left, the stack is not touched.
void Painter2D::popClip()
{
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

Painter2D::Vertex Painter2D::vertex(const Vec2& p, const Vec2& uv, const Color& c, const Vec4& params) const
{
    Vertex v{};
    v.x = p.x;
    v.y = p.y;
    v.u = uv.x;
    v.v = uv.y;
    // Clamped first, because converting a float beyond a byte's range is undefined. Adding 0.5
    // rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    for (int i = 0; i < 4; ++i) v.color[i] = uint8_t(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    for (int i = 0; i < 4; ++i) v.params[i] = params[i];
    return v;
}

void Painter2D::triangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void Painter2D::quad(const Vec2& mn, const Vec2& mx, const Vec2& uvMin, const Vec2& uvMax, const Color& c,
                     const Vec4& params)
{
    // Tested before batchFor, so an invisible or empty quad cannot break up a batch. Callers rely
    // on this to pass strips that may have no area.
    if (c.a <= 0.0f || mx.x <= mn.x || mx.y <= mn.y) return;
    batchFor(params.x);
    Vertex a = vertex(mn, uvMin, c, params);
    Vertex b = vertex({mn.x, mx.y}, {uvMin.x, uvMax.y}, c, params);
    Vertex d = vertex(mx, uvMax, c, params);
    Vertex e = vertex({mx.x, mn.y}, {uvMax.x, uvMin.y}, c, params);
    triangle(a, b, d);
    triangle(a, d, e);
}

void Painter2D::rect(const Vec4& r, const Color& c)
{
    quad({r.x, r.y}, {r.x + r.z, r.y + r.w}, Vec2(0), Vec2(0), c, Vec4(kModeSolid, 0, 0, 0));
}

void Painter2D::roundedRect(const Vec4& r, float radius, const Color& c)
{
    // The uv of each piece is its pixel offset from the box's centre, and params hold the half
    // size and radius. Pieces cut from one box therefore agree on where the edge lies.
    Vec2 half(r.z * 0.5f, r.w * 0.5f);
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    // A radius beyond half the shorter side would fold the corners over: a 100 x 20 box asked for
    // 50 gets 10 and becomes a capsule.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Vec2 center(r.x + half.x, r.y + half.y);
    Vec4 params(kModeRounded, half.x, half.y, radius);
    // One pixel of margin so the soft edge is not cut off.
    Vec2 m = half + 1.0f;
    // The solid part stops short of the corners and the soft edge. A 200 x 100 box with radius 10
    // has half (100, 50), so inner is (89, 39) and m is (101, 51). With less than 16 either way,
    // one quad does for all.
    Vec2 inner = half - std::max(radius, 1.0f) - 1.0f;
    if (inner.x < 16.0f || inner.y < 16.0f) {
        quad(center - m, center + m, -m, m, c, params);
        return;
    }
    // A large box: the solid middle, then the border all round with the soft edge and corners.
    quad(center - inner, center + inner, Vec2(0), Vec2(0), c, Vec4(kModeSolid, 0, 0, 0));
    // The bottom and top strips run the full width with the corners; the side strips fill only the
    // height between. Nothing overlaps, so a translucent colour is not blended twice.
    quad({center.x - m.x, center.y - m.y}, {center.x + m.x, center.y - inner.y}, {-m.x, -m.y}, {m.x, -inner.y}, c, params);
    quad({center.x - m.x, center.y + inner.y}, {center.x + m.x, center.y + m.y}, {-m.x, inner.y}, {m.x, m.y}, c, params);
    quad({center.x - m.x, center.y - inner.y}, {center.x - inner.x, center.y + inner.y}, {-m.x, -inner.y},
         {-inner.x, inner.y}, c, params);
    quad({center.x + inner.x, center.y - inner.y}, {center.x + m.x, center.y + inner.y}, {inner.x, -inner.y},
         {m.x, inner.y}, c, params);
}

void Painter2D::circle(const Vec2& center, float radius, const Color& c)
{
    // A square whose corner radius is half its side is a circle.
    if (radius < kTessellateRadius) {
        roundedRect(Vec4(center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f), radius, c);
        return;
    }
    int n = segmentsFor(radius);
    // A polygon's sides pass nearer the centre than its corners, by cos(pi / n). At radius 100
    // with 52 segments the corners go out to about 101.18 so that the sides still clear 101 and
    // the soft edge is not shaved.
    float outer = (radius + 1.0f) / std::cos(kPi / float(n));
    annulus(center, 0.0f, radius - 1.0f, n, c, Vec4(kModeSolid, 0, 0, 0));
    // Starts on the same n points where the solid middle ends, so there is neither gap nor
    // overlap.
    annulus(center, radius - 1.0f, outer, n, c, Vec4(kModeRounded, radius, radius, radius));
}

void Painter2D::ring(const Vec2& center, float inner, float outer, const Color& c)
{
    if (outer <= inner) return;
    int n = segmentsFor(outer);
    // The inner side needs no such correction: its chords already run inside the circle. An inner
    // radius of 1 or less becomes 0, which annulus draws as a fan.
    annulus(center, std::max(0.0f, inner - 1.0f), (outer + 1.0f) / std::cos(kPi / float(n)), n, c,
            Vec4(kModeRing, inner, outer, 0));
}

void Painter2D::annulus(const Vec2& center, float inner, float outer, int n, const Color& c, const Vec4& params)
{
    if (c.a <= 0.0f || outer <= inner) return;
    batchFor(params.x);
    // The offset d serves as position and as uv, which gives the shader its distance from the
    // centre.
    auto at = [&](int i, float radius) {
        float a = 2.0f * kPi * float(i) / float(n);
        Vec2 d(std::cos(a) * radius, std::sin(a) * radius);
        return vertex(center + d, d, c, params);
    };
    Vertex mid = vertex(center, Vec2(0), c, params);
    for (int i = 0; i < n; ++i) {
        Vertex o0 = at(i, outer), o1 = at(i + 1, outer);
        // Without an inner circle one triangle per segment reaches the centre; the strip's second
        // would have no area.
        if (inner <= 0.0f) {
            triangle(mid, o1, o0);
            continue;
        }
        Vertex i0 = at(i, inner), i1 = at(i + 1, inner);
        triangle(i0, o1, o0);
        triangle(i0, i1, o1);
    }
}

void Painter2D::outsideCircle(const Vec4& r, const Vec2& center, float radius, const Color& c)
{
    Vec2 mn(r.x, r.y), mx(r.x + r.z, r.y + r.w);
    if (radius < kTessellateRadius) {
        quad(mn, mx, mn - center, mx - center, c, Vec4(kModeOutsideCircle, radius, 0, 0));
        return;
    }
    // The soft edge as a thin ring, then everything beyond it solid: the
    // square around the ring less the ring (a fan in each corner) and the
    // strips of the rectangle outside that square.
    int n = segmentsFor(radius);
    float outer = (radius + 1.0f) / std::cos(kPi / float(n));
    // The ring and corner fans reach outer pixels from the centre whatever the rectangle is. They
    // are clipped only when they would stick out, because a clip costs a flush when set and
    // another when removed.
    bool clip = center.x - outer < mn.x || center.y - outer < mn.y || center.x + outer > mx.x || center.y + outer > mx.y;
    if (clip) pushClip(r);
    annulus(center, std::max(0.0f, radius - 1.0f), outer, n, c, Vec4(kModeOutsideCircle, radius, 0, 0));
    Vec4 solid(kModeSolid, 0, 0, 0);
    batchFor(kModeSolid);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Quarters run anticlockwise from the upper right, as the angles do, so each fan starts
        // from the corner facing its own arc.
        Vec2 corner = center + Vec2(quarter == 0 || quarter == 3 ? outer : -outer, quarter < 2 ? outer : -outer);
        Vertex k = vertex(corner, Vec2(0), c, solid);
        // n is a multiple of four, so each quarter ends where the circle touches the square; 52
        // segments give 13 per corner.
        for (int i = quarter * n / 4; i < (quarter + 1) * n / 4; ++i) {
            float a0 = 2.0f * kPi * float(i) / float(n), a1 = 2.0f * kPi * float(i + 1) / float(n);
            Vertex p0 = vertex(center + Vec2(std::cos(a0), std::sin(a0)) * outer, Vec2(0), c, solid);
            Vertex p1 = vertex(center + Vec2(std::cos(a1), std::sin(a1)) * outer, Vec2(0), c, solid);
            triangle(k, p0, p1);
        }
    }
    // The side strips take the full height and the other two only the width between. In an 800 x
    // 600 rectangle with centre (400, 300) and outer 250, they cover x 0..150 and 650..800, then y
    // 0..50 and 550..600 between those. A strip without area is dropped by quad.
    float sx0 = std::max(mn.x, center.x - outer), sx1 = std::min(mx.x, center.x + outer);
    quad(mn, {sx0, mx.y}, Vec2(0), Vec2(0), c, solid);
    quad({sx1, mn.y}, mx, Vec2(0), Vec2(0), c, solid);
    quad({sx0, mn.y}, {sx1, std::max(mn.y, center.y - outer)}, Vec2(0), Vec2(0), c, solid);
    quad({sx0, std::min(mx.y, center.y + outer)}, {sx1, mx.y}, Vec2(0), Vec2(0), c, solid);
    if (clip) popClip();
}

void Painter2D::line(const Vec2& a, const Vec2& b, float width, const Color& c)
{
    Vec2 d = b - a;
    float len = glm::length(d);
    // A line without length has no direction, and the division below would give NaN.
    if (len <= 0.0f || c.a <= 0.0f) return;
    // Half the width, square to the line: from (0, 0) to (10, 0) at width 2, n is (0, 1). The ends
    // stop at a and b without caps.
    Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
    Vec4 params(kModeSolid, 0, 0, 0);
    batchFor(kModeSolid);
    Vertex v0 = vertex(a - n, Vec2(0), c, params), v1 = vertex(a + n, Vec2(0), c, params);
    Vertex v2 = vertex(b + n, Vec2(0), c, params), v3 = vertex(b - n, Vec2(0), c, params);
    triangle(v0, v1, v2);
    triangle(v0, v2, v3);
}

void Painter2D::texture(const Vec4& r, const std::shared_ptr<const Texture>& tex, const Vec2& uvMin, const Vec2& uvMax,
                        const Color& c)
{
    const GpuTexture* t = cache_.texture(tex);
    if (!t) return;
    // Has to come before quad, whose batchFor compares the pending texture with the bound one.
    useTexture(t);
    quad({r.x, r.y}, {r.x + r.z, r.y + r.w}, uvMin, uvMax, c, Vec4(kModeImage, 0, 0, 0));
}

void Painter2D::sprite(const Vec4& r, const Sprite& s, const Color& c, bool preserveAspect)
{
    Vec4 dst = r;
    if (preserveAspect && s.rect.z > 0.0f && s.rect.w > 0.0f && r.z > 0.0f && r.w > 0.0f) {
        float aspect = s.rect.z / s.rect.w;
        // The sprite is fitted inside and centred. A 200 x 100 sprite in 300 x 100 keeps the
        // height and becomes 200 wide, moved in by 50; in 100 x 100 it becomes 50 high, moved up
        // by 25.
        if (r.z / r.w > aspect) {
            float w = r.w * aspect;
            dst = Vec4(r.x + (r.z - w) * 0.5f, r.y, w, r.w);
        } else {
            float h = r.z / aspect;
            dst = Vec4(r.x, r.y + (r.w - h) * 0.5f, r.z, h);
        }
    }
    texture(dst, s.texture, s.uvMin(), s.uvMax(), c);
}

void Painter2D::rotatedSprite(const Vec4& r, const Sprite& s, const Color& c, float degrees)
{
    if (degrees == 0.0f) {
        sprite(r, s, c);
        return;
    }
    const GpuTexture* t = cache_.texture(s.texture);
    if (!t || c.a <= 0.0f || r.z <= 0.0f || r.w <= 0.0f) return;
    useTexture(t);
    const Vec4 params(kModeImage, 0, 0, 0);
    batchFor(params.x);
    const float a = degrees * 0.017453292519943295f;
    const Vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    // ax and ay are the half width and half height turned by the angle. At 90 degrees ax points up
    // and ay points left, so the corners keep their texture coordinates while the picture turns.
    const Vec2 ax(std::cos(a) * r.z * 0.5f, std::sin(a) * r.z * 0.5f);
    const Vec2 ay(-std::sin(a) * r.w * 0.5f, std::cos(a) * r.w * 0.5f);
    const Vec2 uv0 = s.uvMin(), uv1 = s.uvMax();
    const Vertex v0 = vertex(centre - ax - ay, uv0, c, params);
    const Vertex v1 = vertex(centre - ax + ay, {uv0.x, uv1.y}, c, params);
    const Vertex v2 = vertex(centre + ax + ay, uv1, c, params);
    const Vertex v3 = vertex(centre + ax - ay, {uv1.x, uv0.y}, c, params);
    triangle(v0, v1, v2);
    triangle(v0, v2, v3);
}

void Painter2D::slicedSprite(const Vec4& r, const Sprite& s, const Color& c, float borderScale)
{
    const GpuTexture* t = cache_.texture(s.texture);
    if (!t) return;
    if (!s.isSliced()) {
        sprite(r, s, c);
        return;
    }
    useTexture(t);
    Vec2 uv0 = s.uvMin(), uv1 = s.uvMax();
    Vec2 texSize(float(s.texture->width()), float(s.texture->height()));
    // Borders shrink together when the rectangle is smaller than both of them.
    float l = s.border.x * borderScale, b = s.border.y * borderScale;
    float rt = s.border.z * borderScale, tp = s.border.w * borderScale;
    // Borders of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so each takes 15 and the middle
    // column has no width left.
    float sx = (l + rt) > r.z ? r.z / (l + rt) : 1.0f;
    float sy = (b + tp) > r.w ? r.w / (b + tp) : 1.0f;
    float xs[4] = {r.x, r.x + l * sx, r.x + r.z - rt * sx, r.x + r.z};
    float ys[4] = {r.y, r.y + b * sy, r.y + r.w - tp * sy, r.y + r.w};
    // Texture cuts use the unscaled border, since borderScale changes only the size on screen: 8
    // texels of a 256 wide texture are 0.03125 at any scale.
    float us[4] = {uv0.x, uv0.x + s.border.x / texSize.x, uv1.x - s.border.z / texSize.x, uv1.x};
    float vs[4] = {uv0.y, uv0.y + s.border.y / texSize.y, uv1.y - s.border.w / texSize.y, uv1.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            quad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c,
                 Vec4(kModeImage, 0, 0, 0));
}

void Painter2D::filledSprite(const Vec4& r, const Sprite& s, const Color& c, FillMethod method, float amount,
                             int origin, bool clockwise)
{
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const GpuTexture* t = cache_.texture(s.texture);
    if (!t) return;
    useTexture(t);
    Vec2 uv0 = s.uvMin(), uv1 = s.uvMax();
    Vec4 params(kModeImage, 0, 0, 0);
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Vec2 mn(r.x, r.y), mx(r.x + r.z, r.y + r.w);
        Vec2 tmn = uv0, tmx = uv1;
        int axis = method == FillMethod::Horizontal ? 0 : 1;
        if (origin == 0) {
            // Rectangle and texture are cut by the same fraction, so the picture is uncovered
            // rather than squeezed. At 0.25 a 200 wide bar shows its first 50 pixels and the first
            // quarter of the image.
            mx[axis] = mn[axis] + (mx[axis] - mn[axis]) * amount;
            tmx[axis] = tmn[axis] + (tmx[axis] - tmn[axis]) * amount;
        } else {
            mn[axis] = mx[axis] - (mx[axis] - mn[axis]) * amount;
            tmn[axis] = tmx[axis] - (tmx[axis] - tmn[axis]) * amount;
        }
        quad(mn, mx, tmn, tmx, c, params);
        return;
    }
    // Radial: a fan from the centre; the edge points walk the rectangle's outline.
    Vec2 center(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
    Vec2 half(r.z * 0.5f, r.w * 0.5f);
    auto uvAt = [&](const Vec2& p) {
        // The lower limit avoids dividing by zero for an empty rectangle.
        Vec2 f((p.x - r.x) / std::max(r.z, 1e-6f), (p.y - r.y) / std::max(r.w, 1e-6f));
        return uv0 + (uv1 - uv0) * f;
    };
    // The ray from the centre meets the side lines at tx and the top or bottom line at ty; the
    // nearer one is the outline. With half (100, 50) at 45 degrees, tx is 141.4 and ty 70.7,
    // giving the offset (50, 50).
    auto edgePoint = [&](float deg) {
        Vec2 d(std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad));
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return center + d * std::min(tx, ty);
    };
    // Origin 0 bottom, 1 right, 2 top, 3 left.
    const float startDeg[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    float start = startDeg[std::clamp(origin, 0, 3)];
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    // Steps of at most 9 degrees; a quarter turn takes 10.
    int steps = std::max(2, int(std::ceil(std::abs(sweep) / 9.0f)));
    // Corners must be on the outline exactly; include them where the sweep passes one.
    std::vector<float> angles;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * float(i) / float(steps));
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The factor is the square root of 2 and turns sine and cosine at these angles into 1 or
        // -1, leaving the true direction of the corner: about 26.6 degrees for a 200 x 100
        // rectangle, not 45.
        float cornerDeg = std::atan2(half.y * std::sin(corner * kDeg2Rad) * 1.41421356f,
                                     half.x * std::cos(corner * kDeg2Rad) * 1.41421356f) * kRad2Deg;
        // atan2 answers within -180..180, while a sweep may run anywhere from -360 to 630, so the
        // corner is tried at whole turns either way.
        for (float k = -720.0f; k <= 720.0f; k += 360.0f) {
            float a = cornerDeg + k;
            bool inside = clockwise ? (a < start && a > start + sweep) : (a > start && a < start + sweep);
            if (inside) angles.push_back(a);
        }
    }
    // Corners were appended last and a clockwise sweep runs downwards. Sorting puts neighbours
    // side by side, without which the fan's triangles would overlap.
    std::sort(angles.begin(), angles.end());
    batchFor(kModeImage);
    Vertex vc = vertex(center, uvAt(center), c, params);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 p0 = edgePoint(angles[i]), p1 = edgePoint(angles[i + 1]);
        triangle(vc, vertex(p0, uvAt(p0), c, params), vertex(p1, uvAt(p1), c, params));
    }
}

Vec2 Painter2D::measureText(std::string_view text, const TextStyle& style, float maxWidth)
{
    return TextLayout::measure(font_, text, style, maxWidth);
}

Vec2 Painter2D::text(std::string_view str, const Vec4& rect, const TextDrawStyle& style)
{
    Vec2 pen(rect.x, rect.y);
    // Also guards the division by the size below.
    if (style.layout.size <= 0.0f) return pen;
    std::vector<GlyphQuad> quads = TextLayout::layout(font_, str, style.layout, rect, &pen);
    // Field units per screen pixel at this size.
    float perPixel = FontAtlas::kValuePerPixel * FontAtlas::kBaseSize / style.layout.size;
    float bold = 0.0f;
    auto pass = [&](const Vec2& offset, const Color& c, float bias) {
        // The cap limits how far an outline can spread, so a wide one on small text stops growing
        // at 0.45.
        Vec4 params(kModeText, std::min(bias + bold, 0.45f), 0, perPixel);
        for (const GlyphQuad& q : quads) quad(q.min + offset, q.max + offset, q.texelMin, q.texelMax, c, params);
    };
    // Passes go from back to front: shadow, outline, then the letters. The shadow is widened by
    // the outline so that it matches the outlined shape.
    if (style.shadowOffset != Vec2(0) && style.shadowColor.a > 0.0f)
        pass(style.shadowOffset, style.shadowColor, style.outlineWidth * perPixel);
    if (style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f)
        pass(Vec2(0), style.outlineColor, style.outlineWidth * perPixel);
    pass(Vec2(0), style.color, 0.0f);
    return pen;
}

} // namespace eng
