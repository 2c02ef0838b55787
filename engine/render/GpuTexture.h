#pragma once
// A texture on the GPU, RGBA8 or single-channel (font distance fields).
#include "engine/graphics/Texture.h"
#include "engine/render/GlApi.h"

namespace eng {

class GpuTexture {
public:
    GpuTexture(const GlApi& gl, const Texture& texture);
    // An empty single-channel texture, filled later with update().
    GpuTexture(const GlApi& gl, int width, int height, bool singleChannel);
    ~GpuTexture();
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    void upload(const Texture& texture);
    // Rows of bytes (one or four per texel, as created), row 0 at the bottom.
    void update(int x, int y, int w, int h, const uint8_t* data);
    void bind(int unit) const;
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    uint32_t revision() const { return revision_; }

private:
    void uploadMipmaps(const Texture& texture);

    const GlApi& gl_;
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
    bool singleChannel_ = false;
    uint32_t revision_ = 0;
};

} // namespace eng
