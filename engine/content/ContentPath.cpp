/*
 * Keeps content paths inside the content folder and reads whole files under a size limit. Both
 * functions report failure through their result and put the reason in `error`; readBytes leaves
 * the file's name out, so its caller adds it.
 */
#include "engine/content/ContentPath.h"

#include "engine/content/JsonConvert.h"

#include <fstream>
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
    // Skipped after a failure, because a second call would overwrite ec. The weak form accepts a
    // file that does not exist, so a missing file is left for whoever opens it.
    const fs::path realFile = ec ? fs::path() : fs::weakly_canonical(file, ec);
    if (ec) {
        error = "'" + text + "': " + ec.message();
        return {};
    }
    const fs::path inside = realFile.lexically_relative(realRoot);
    // With the root /g/content, a link to /g/other/a.png gives "../other/a.png" and is refused.
    if (inside.empty() || *inside.begin() == "..") {
        error = "'" + text + "' leads outside the content folder (to '" + realFile.string() + "')";
        return {};
    }
    return file;
}

bool readBytes(const std::filesystem::path& file, uintmax_t maxBytes, std::vector<uint8_t>& out, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = fs::is_directory(file, ec) ? "a folder, not a file"
                : fs::exists(file, ec)     ? "not a regular file"
                                           : "cannot open the file";
        return false;
    }
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        error = "cannot read the file: " + ec.message();
        return false;
    }
    // The limit is tested before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) {
        error = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.resize(size_t(size));
    if (!in || !in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size))) {
        error = "cannot read the file";
        return false;
    }
    return true;
}

} // namespace eng::ContentPath
