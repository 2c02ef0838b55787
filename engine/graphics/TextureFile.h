#pragma once
// PNG files in and out of Texture (screenshots, generated content textures).
#include "engine/graphics/Texture.h"

#include <string>

namespace eng::TextureFile {

// Images past these are refused before they are decoded: a hostile header must
// not make the game allocate gigabytes.
inline constexpr int kMaxSide = 4096;
inline constexpr size_t kMaxFileBytes = size_t(64) << 20;

// Empty texture on failure, with the reason in error.
Texture load(const std::string& path, std::string* error = nullptr);
// The same from the bytes of a PNG file.
Texture decode(const unsigned char* bytes, size_t size, std::string* error = nullptr);
bool savePng(const Texture& texture, const std::string& path, std::string* error = nullptr);
// Raw RGBA rows with row 0 at the bottom (as read back from the GPU). A failed
// write (a full disk, a folder that is not there) is reported with its cause.
bool savePng(const uint8_t* rgba, int width, int height, const std::string& path, std::string* error = nullptr);

} // namespace eng::TextureFile
