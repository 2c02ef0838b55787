#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Where the game keeps what it writes: save data, the analytics log.
//
// TESSMOOR_DATA_DIR overrides the location (tests and portable installs use it); otherwise it is
// $XDG_DATA_HOME/tessmoor, or $HOME/.local/share/tessmoor when XDG_DATA_HOME is unset or not an
// absolute path, as the XDG base directory rules ask.
namespace DataFolder {

// The folder for the current environment, created if missing (unless create is false). On
// failure the folder is still returned and error (if given) says why, naming the path in the
// way (XDG_DATA_HOME set to a file, say); opening a file in it will then report the problem too.
std::filesystem::path path(std::string* error = nullptr, bool create = true);

// The default save data file in that folder.
std::filesystem::path prefsFile(std::string* error = nullptr, bool create = true);

// The lookup itself, from the three environment values (empty when unset); no file access.
std::filesystem::path locate(std::string_view overrideDir, std::string_view xdgDataHome, std::string_view home);

}  // namespace DataFolder

}  // namespace eng
