/*
 * Offscreen framebuffers that create, resize and free their own GL objects: one with a colour
 * texture and a depth buffer, one with a depth texture alone for shadow lookups. ensure must
 * succeed before bind; it keeps the storage while the size stays the same and otherwise builds it
 * anew, losing the contents. The result is then read through bindColor or bindDepth.
 */
#include "engine/render/RenderTarget.h"

namespace eng {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release()
{
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    if (color_) gl_.DeleteTextures(1, &color_);
    if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
    // Zero names make a second release do nothing and tell ensure to build again.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::ensure(int width, int height)
{
    if (fbo_ && width == width_ && height == height_) return true;
    release();
    width_ = width;
    height_ = height;
    gl_.GenTextures(1, &color_);
    gl_.BindTexture(GL_TEXTURE_2D, color_);
    // Stored as BGRA where the API allows it (an unsized format given BGRA
    // data): the window's own layout, which Mesa's software renderer copies
    // and scales on its fast path.
    if (gl_.gles) gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // Matches the linear filters set below; bindColor compares against it to skip needless
    // changes.
    smooth_ = true;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.GenRenderbuffers(1, &depth_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves framebuffer 0 bound, not the one bound before, so a caller has to bind its target
    // after this.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Clearing the size as well means that the next call with the same size tries again.
    if (!ok) release();
    return ok;
}

void RenderTarget::bind() const
{
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not part of the framebuffer, so whoever binds another one must set it again.
    gl_.Viewport(0, 0, width_, height_);
}

void RenderTarget::bindColor(int unit, bool smooth)
{
    gl_.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl_.BindTexture(GL_TEXTURE_2D, color_);
    // Filters are stored in the texture itself, so they are touched only when the wish changes.
    if (smooth == smooth_) return;
    smooth_ = smooth;
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release()
{
    if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
    if (depth_) gl_.DeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    size_ = 0;
}

bool ShadowMap::ensure(int size)
{
    // An unchanged size keeps the depth already drawn, so a map can be reused across frames.
    if (fbo_ && size == size_) return true;
    release();
    size_ = size;
    gl_.GenTextures(1, &depth_);
    gl_.BindTexture(GL_TEXTURE_2D, depth_);
    // 16 bits: millimetres over the few hundred metres a map spans, at half the memory.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // Hardware comparison with linear filtering gives four-tap PCF per lookup.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1 where the reference depth is no greater than the stored one, and 0 where
    // something nearer was drawn.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl_.GenFramebuffers(1, &fbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    // With no colour attachment, some desktop drivers call the framebuffer incomplete unless
    // drawing and reading colour are both turned off. The setting stays with this framebuffer.
    gl_.DrawBuffers(1, &none);
    gl_.ReadBuffer(GL_NONE);
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) release();
    return ok;
}

void ShadowMap::bind() const
{
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl_.Viewport(0, 0, size_, size_);
}

void ShadowMap::bindDepth(int unit) const
{
    gl_.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl_.BindTexture(GL_TEXTURE_2D, depth_);
}

} // namespace eng
