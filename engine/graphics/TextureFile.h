#pragma once
// PNG files in and out of Texture (screenshots, generated content textures).
#include "engine/graphics/Texture.h"

#include <string>

namespace eng::TextureFile {

// Empty texture on failure, with the reason in error.
Texture load(const std::string& path, std::string* error = nullptr);
bool savePng(const Texture& texture, const std::string& path, std::string* error = nullptr);
// Raw RGBA rows with row 0 at the bottom (as read back from the GPU).
bool savePng(const uint8_t* rgba, int width, int height, const std::string& path, std::string* error = nullptr);

} // namespace eng::TextureFile
