#pragma once
// Where an asset path from content leads on disk. Content names its files by
// paths relative to the content folder ("materials/mission/tex/stone"); a path
// that is absolute, climbs out with "..", or reaches outside through a
// symbolic link is refused, in the game and in `tessmoor validate` alike, so
// content can never make the game open a file elsewhere.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng::ContentPath {

// The file `path` names under `root`, or an empty path with the reason in `error`.
std::filesystem::path resolve(const std::filesystem::path& root, std::string_view path, std::string& error);

} // namespace eng::ContentPath
