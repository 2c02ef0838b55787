/*
 * Moves PNG images between disk and Texture through stb, reversing the row order both ways because
 * Texture keeps row 0 at the bottom. Failure shows as an empty texture or false, with a reason
 * written only when the caller passes error.
 */
#include "engine/graphics/TextureFile.h"

// Static linkage keeps these private to this file whoever else uses stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>
#include <vector>

namespace eng::TextureFile {

Texture load(const std::string& path, std::string* error)
{
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load_thread(1);
    // Asking for 4 channels makes stb expand the image to RGBA, which the w * h * 4 copy below
    // relies on; n merely receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "cannot read image";
        return {};
    }
    Texture t(w, h);
    std::memcpy(t.mutablePixels().data(), data, size_t(w) * size_t(h) * 4);
    // The pixels were copied into the texture, so stb's buffer must be released here.
    stbi_image_free(data);
    return t;
}

bool savePng(const uint8_t* rgba, int width, int height, const std::string& path, std::string* error)
{
    // PNG rows run top to bottom; ours start at the bottom.
    std::vector<uint8_t> flipped(size_t(width) * size_t(height) * 4);
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(height - 1 - y) * row], rgba + size_t(y) * row, row);
    if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool savePng(const Texture& texture, const std::string& path, std::string* error)
{
    return savePng(texture.pixels().data(), texture.width(), texture.height(), path, error);
}

} // namespace eng::TextureFile
