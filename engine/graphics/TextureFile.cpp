#include "engine/graphics/TextureFile.h"

#include "engine/content/ContentPath.h"

// Static linkage keeps these private to this file whoever else uses stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace eng::TextureFile {

namespace {

std::string systemError(int code) { return std::error_code(code, std::generic_category()).message(); }

// stb_image reserves a chunk's stated length before it reads the chunk, so a file of a few
// bytes claiming a 2 GiB chunk would take that much memory to be refused: each chunk must fit
// in what is left of the file.
std::string chunkPastTheEnd(const unsigned char* bytes, size_t size)
{
    size_t at = 8;  // after the signature
    while (at + 8 <= size) {
        const uint64_t length = (uint64_t(bytes[at]) << 24) | (uint64_t(bytes[at + 1]) << 16) |
                                (uint64_t(bytes[at + 2]) << 8) | uint64_t(bytes[at + 3]);
        const std::string type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        if (length + 12 > size - at) {
            std::string shown;
            for (const char c : type) shown += (c >= 'A' && c <= 'z') ? c : '?';
            return "its " + shown + " chunk of " + std::to_string(length) + " bytes runs past the end of the file";
        }
        if (type == "IEND") break;
        at += size_t(length) + 12;
    }
    return {};
}

} // namespace

Texture decode(const unsigned char* bytes, size_t size, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return Texture();
    };
    if (size > kMaxFileBytes) return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &n))
        return fail(std::string("not a PNG image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return fail(std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " + std::to_string(kMaxSide) +
                    "x" + std::to_string(kMaxSide));
    if (std::string why = chunkPastTheEnd(bytes, size); !why.empty()) return fail("not a PNG image: " + why);
    stbi_set_flip_vertically_on_load_thread(1);
    unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    if (!data) return fail(std::string("not a PNG image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
    Texture t(w, h);
    std::memcpy(t.mutablePixels().data(), data, size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return t;
}

Texture load(const std::string& path, std::string* error)
{
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ContentPath::readBytes(path, kMaxFileBytes, bytes, why)) {
        if (error) *error = why;
        return {};
    }
    return decode(bytes.data(), bytes.size(), error);
}

bool savePng(const uint8_t* rgba, int width, int height, const std::string& path, std::string* error)
{
    auto fail = [&](std::string why) {
        if (error) *error = "cannot write " + path + ": " + why;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("the picture is empty");
    // PNG rows run top to bottom; ours start at the bottom.
    std::vector<uint8_t> flipped(size_t(width) * size_t(height) * 4);
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(height - 1 - y) * row], rgba + size_t(y) * row, row);
    // Encoded in memory and written here, because stb's own file writer ignores
    // write errors and would report a full disk as success.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), int(row)))
        return fail("the picture could not be encoded");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail(systemError(errno));
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) return fail(systemError(written ? errno : writeErrno));
    return true;
}

bool savePng(const Texture& texture, const std::string& path, std::string* error)
{
    return savePng(texture.pixels().data(), texture.width(), texture.height(), path, error);
}

} // namespace eng::TextureFile
