#pragma once
// Where an asset path from content leads on disk. Content names its files by
// paths relative to the content folder ("materials/mission/tex/stone"); a path
// that is absolute, climbs out with "..", or reaches outside through a
// symbolic link is refused, in the game and in `tessmoor validate` alike, so
// content can never make the game open a file elsewhere.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng::ContentPath {

// The file `path` names under `root`, or an empty path with the reason in `error`.
std::filesystem::path resolve(const std::filesystem::path& root, std::string_view path, std::string& error);

// The whole of a regular file of at most maxBytes, in one read; false with the reason (a folder,
// a device, too large, unreadable) in `error`.
bool readBytes(const std::filesystem::path& file, uintmax_t maxBytes, std::vector<uint8_t>& out, std::string& error);

} // namespace eng::ContentPath
