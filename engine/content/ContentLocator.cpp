/*
 * Works out which folder holds the game's content. forThisProgram fills in the starting points,
 * candidates turns them into an ordered list, and firstHolding takes the first folder that
 * whyNotContent has no objection to. The folders passed over are kept with their reasons, from
 * which problem() writes its message.
 */
#include "engine/content/ContentLocator.h"

#include <system_error>

namespace fs = std::filesystem;

namespace eng {

namespace {

// The build passes these to this file alone, so moving the source tree
// rebuilds one file and no other object depends on where it was built.
#ifdef TESSMOOR_SOURCE_DIR
constexpr const char* kSourceDir = TESSMOOR_SOURCE_DIR;
constexpr const char* kBuildDir = TESSMOOR_BUILD_DIR;
#else
constexpr const char* kSourceDir = "";
constexpr const char* kBuildDir = "";
#endif
#ifdef TESSMOOR_INSTALLED_CONTENT
constexpr const char* kInstalledContent = TESSMOOR_INSTALLED_CONTENT;
#else
constexpr const char* kInstalledContent = "../share/tessmoor";
#endif

fs::path runningExecutable()
{
    std::error_code ec;
    // On Linux this link names the running program. Where it cannot be read the path stays empty,
    // and candidates then leaves out the folders beside the executable.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

// Normalised, without a trailing separator, so messages and comparisons see one spelling.
fs::path tidy(const fs::path& p)
{
    // "/a/b/" has no file name after normalising, so its parent "/a/b" is taken. A bare "/" has no
    // relative part and stays as it is.
    fs::path n = p.lexically_normal();
    return !n.has_filename() && n.has_relative_path() ? n.parent_path() : n;
}

bool isInside(const fs::path& file, const fs::path& folder)
{
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(folder, ec);
    if (ec || base.empty()) return false;
    const fs::path inner = fs::weakly_canonical(file, ec);
    if (ec || inner.empty()) return false;
    // Both paths have their links resolved first, so the comparison is between real places. For
    // the folder /s/build, /s/build/bin/game gives "bin/game" and is inside, while /s/other/game
    // gives "../other/game" and is not.
    const fs::path rel = inner.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

} // namespace

std::string ContentLocation::problem() const
{
    if (folder.empty() && tried.empty()) return "no content folder to try";
    if (tried.size() == 1) return "no game content in '" + tried[0].folder.string() + "': " + tried[0].reason;
    std::string text = "no game content found; tried:";
    for (const Tried& t : tried) text += "\n  " + t.folder.string() + " (" + t.reason + ")";
    return text;
}

ContentLocator ContentLocator::forThisProgram(fs::path requested)
{
    ContentLocator l;
    l.requested = std::move(requested);
    l.executable = runningExecutable();
    l.installedContent = kInstalledContent;
    l.buildDir = kBuildDir;
    l.sourceDir = kSourceDir;
    return l;
}

std::vector<fs::path> ContentLocator::candidates() const
{
    // A folder asked for by name is the only one: another found instead would hide the mistake.
    if (!requested.empty()) {
        std::error_code ec;
        const fs::path full = fs::absolute(requested, ec);
        return {tidy(ec ? requested : full)};
    }
    std::vector<fs::path> list;
    if (!executable.empty()) {
        const fs::path dir = executable.parent_path();
        list.push_back(tidy(dir / "content"));
        // For /opt/g/bin/game and "../share/tessmoor" this is /opt/g/share/tessmoor. An absolute
        // installed path replaces dir, as the path operator does.
        if (!installedContent.empty()) list.push_back(tidy(dir / installedContent));
    }
    if (!sourceDir.empty() && !buildDir.empty() && isInside(executable, buildDir))
        list.push_back(tidy(sourceDir / "content"));
    return list;
}

std::string ContentLocator::whyNotContent(const fs::path& folder)
{
    std::error_code ec;
    const fs::file_status s = fs::status(folder, ec);
    // A missing folder can set ec as well, so it is tested first to give the plainer reason.
    if (s.type() == fs::file_type::not_found) return "it does not exist";
    if (ec) return "cannot read it: " + ec.message();
    if (!fs::is_directory(s)) return "it is not a folder";
    if (!fs::is_directory(folder / "scenes", ec)) return "it has no scenes/ folder";
    return {};
}

ContentLocation ContentLocator::firstHolding(const std::vector<fs::path>& candidates)
{
    ContentLocation found;
    for (const fs::path& c : candidates) {
        std::string why = whyNotContent(c);
        if (why.empty()) {
            found.folder = c;
            return found;
        }
        found.tried.push_back({c, std::move(why)});
    }
    return found;
}

} // namespace eng
