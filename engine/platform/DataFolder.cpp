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

// What stops `folder` from being made: the nearest part of it that exists but is not a folder,
// with the variable that put it there.
std::string obstacle(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        if (fs::exists(p, ec) && !fs::is_directory(p, ec)) {
            std::string by;
            for (const char* name : {"TESSMOOR_DATA_DIR", "XDG_DATA_HOME", "HOME"})
                if (!env(name).empty() && fs::path(env(name)).lexically_normal() == p.lexically_normal()) {
                    by = " (" + std::string(name) + ")";
                    break;
                }
            return "'" + p.string() + "'" + by + " is a file, not a folder";
        }
        if (p == p.parent_path()) break;
    }
    return {};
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

std::filesystem::path path(std::string* error, bool create)
{
    const std::filesystem::path folder = locate(env("TESSMOOR_DATA_DIR"), env("XDG_DATA_HOME"), env("HOME"));
    std::error_code ec;
    if (create) std::filesystem::create_directories(folder, ec);
    if (error) {
        const std::string why = ec || !create ? obstacle(folder) : std::string();
        if (ec || !why.empty())
            *error = "cannot " + std::string(create ? "create" : "use") + " the data folder '" + folder.string() +
                     "': " + (why.empty() ? ec.message() : why);
    }
    return folder;
}

std::filesystem::path prefsFile(std::string* error, bool create)
{
    return path(error, create) / "prefs.sqlite";
}

}  // namespace eng::DataFolder
