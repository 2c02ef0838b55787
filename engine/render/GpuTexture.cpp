/*
 * Owns one GL texture name and keeps its storage, filters and size in step with what was last
 * sent. A texture made from a CPU image goes through upload(), which may be repeated on the same
 * name and records the image's revision so that a holder can tell when it is stale. One made from
 * bare dimensions gets storage only, and update() fills rectangles of it later.
 */
#include "engine/render/GpuTexture.h"

#include <algorithm>
#include <vector>

namespace eng {

GpuTexture::GpuTexture(const GlApi& gl, const Texture& texture) : gl_(gl)
{
    gl_.GenTextures(1, &id_);
    upload(texture);
}

GpuTexture::GpuTexture(const GlApi& gl, int width, int height, bool singleChannel)
    : gl_(gl), width_(width), height_(height), singleChannel_(singleChannel)
{
    gl_.GenTextures(1, &id_);
    gl_.BindTexture(GL_TEXTURE_2D, id_);
    GLenum format = singleChannel ? GL_RED : GL_RGBA;
    // A null pointer allocates the storage and leaves its contents undefined until update() writes
    // them.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, singleChannel ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                   nullptr);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GpuTexture::~GpuTexture()
{
    gl_.DeleteTextures(1, &id_);
}

void GpuTexture::upload(const Texture& texture)
{
    width_ = texture.width();
    height_ = texture.height();
    revision_ = texture.revision();
    gl_.BindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed, while GL assumes by default that each starts on a multiple of four
    // bytes.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   texture.pixels().data());
    // Point-sampled textures get no chain, as their filter reads level 0 only.
    bool mips = texture.mipmaps && texture.smooth;
    if (mips) uploadMipmaps(texture);
    // Bilinear within the nearest mip level: trilinear doubles the sampling cost
    // under a software renderer for a difference hard to see.
    GLint minFilter = !texture.smooth ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.smooth ? GL_LINEAR : GL_NEAREST);
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GpuTexture::uploadMipmaps(const Texture& texture)
{
    // Box-filtered on the CPU: the driver's mipmap generation draws with
    // shaders of its own, which a software renderer must compile first (slow
    // at start-up), and this is a few milliseconds for our sizes.
    std::vector<uint8_t> level(texture.pixels());
    int w = width_, h = height_;
    // Each size is halved, rounded down and kept at 1 or more until both are 1, the full chain GL
    // needs: 8x2 gives 4x1, 2x1, 1x1.
    for (int lod = 1; w > 1 || h > 1; ++lod) {
        int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<uint8_t> next(size_t(nw) * size_t(nh) * 4);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                // The clamps matter once a side has shrunk to 1: both samples then read the same
                // row or column.
                int x0 = std::min(x * 2, w - 1), x1 = std::min(x * 2 + 1, w - 1);
                int y0 = std::min(y * 2, h - 1), y1 = std::min(y * 2 + 1, h - 1);
                for (int c = 0; c < 4; ++c) {
                    int sum = level[(size_t(y0) * size_t(w) + size_t(x0)) * 4 + size_t(c)] +
                              level[(size_t(y0) * size_t(w) + size_t(x1)) * 4 + size_t(c)] +
                              level[(size_t(y1) * size_t(w) + size_t(x0)) * 4 + size_t(c)] +
                              level[(size_t(y1) * size_t(w) + size_t(x1)) * 4 + size_t(c)];
                    // Adding 2 rounds to nearest: a sum of 11 gives 3, where plain division gives
                    // 2.
                    next[(size_t(y) * size_t(nw) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + 2) / 4);
                }
            }
        gl_.TexImage2D(GL_TEXTURE_2D, lod, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level.swap(next);
        w = nw;
        h = nh;
    }
}

// The rectangle must lie within the allocated size. Single-channel textures with odd widths depend
// on the alignment of 1 set here.
void GpuTexture::update(int x, int y, int w, int h, const uint8_t* data)
{
    gl_.BindTexture(GL_TEXTURE_2D, id_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, singleChannel_ ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data);
}

void GpuTexture::bind(int unit) const
{
    gl_.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl_.BindTexture(GL_TEXTURE_2D, id_);
}

} // namespace eng
