/*
 * Chooses the data folder from environment values and creates it when asked for; locate makes the
 * choice, and path and prefsFile build on it.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace eng::DataFolder {

namespace {

std::string_view env(const char* name)
{
    // getenv gives null for an unset variable, which a string_view must not be built from; locate
    // takes empty as not given.
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path locate(std::string_view overrideDir, std::string_view xdgDataHome, std::string_view home)
{
    namespace fs = std::filesystem;
    if (!overrideDir.empty())
        return fs::path(overrideDir);
    // A relative value such as "data" is passed over and home is tried next.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "tessmoor";
    if (!home.empty())
        return fs::path(home) / ".local" / "share" / "tessmoor";
    // No home at all (a bare service account): keep the data beside where we were started.
    return fs::path("tessmoor-data");
}

std::filesystem::path path(std::string* error)
{
    const std::filesystem::path folder = locate(env("TESSMOOR_DATA_DIR"), env("XDG_DATA_HOME"), env("HOME"));
    std::error_code ec;
    // With an error_code this does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec && error)
        *error = "cannot create data folder '" + folder.string() + "': " + ec.message();
    return folder;
}

std::filesystem::path prefsFile(std::string* error)
{
    return path(error) / "prefs.sqlite";
}

}  // namespace eng::DataFolder
