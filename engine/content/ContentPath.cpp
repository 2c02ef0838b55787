#include "engine/content/ContentPath.h"

#include "engine/content/JsonConvert.h"

#include <system_error>

namespace eng::ContentPath {

std::filesystem::path resolve(const std::filesystem::path& root, std::string_view path, std::string& error)
{
    namespace fs = std::filesystem;
    const std::string text(path);
    if (text.empty() || !isContentRelativePath(text)) {
        error = "'" + text + "' must be a path relative to the content folder that stays inside it";
        return {};
    }
    const fs::path file = root / fs::path(text);
    // The lexical check above cannot see links: where the file really is must still be inside.
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(root, ec);
    const fs::path realFile = ec ? fs::path() : fs::weakly_canonical(file, ec);
    if (ec) {
        error = "'" + text + "': " + ec.message();
        return {};
    }
    const fs::path inside = realFile.lexically_relative(realRoot);
    if (inside.empty() || *inside.begin() == "..") {
        error = "'" + text + "' leads outside the content folder (to '" + realFile.string() + "')";
        return {};
    }
    return file;
}

} // namespace eng::ContentPath
