#pragma once
// An offscreen picture: colour texture plus depth buffer. The 3D view is drawn
// into one (at the quality's resolution scale) and then put on the screen,
// through the anti-aliasing pass where the quality asks for it.
#include "engine/render/GlApi.h"

namespace eng {

class RenderTarget {
public:
    explicit RenderTarget(const GlApi& gl) : gl_(gl) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changes; false if incomplete.
    bool ensure(int width, int height);
    void bind() const;
    // The colour texture on unit, filtered (smooth) or read texel by texel.
    void bindColor(int unit, bool smooth);
    GLuint framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    const GlApi& gl_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool smooth_ = true;
};

// Depth-only target the sun's shadows are rendered into.
class ShadowMap {
public:
    explicit ShadowMap(const GlApi& gl) : gl_(gl) {}
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool ensure(int size);
    void bind() const;
    void bindDepth(int unit) const;
    GLuint framebuffer() const { return fbo_; }
    int size() const { return size_; }

private:
    void release();
    const GlApi& gl_;
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

} // namespace eng
