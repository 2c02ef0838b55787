// icongen: paints the application icon in every hicolor size into
// OUT_DIR/hicolor/NxN/apps/tessmoor.png (default: the repository's app/desktop/icons).
//
//   icongen [OUT_DIR]           writes the icons
//   icongen --check [OUT_DIR]   exits non-zero, naming each file, when an icon differs from what it paints
#include "AppIcon.h"

#include "engine/graphics/TextureFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path iconFile(const std::filesystem::path& out, int size)
{
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    return out / "hicolor" / dim / "apps" / "tessmoor.png";
}

// Pixel for pixel, give or take the last bit of rounding another optimisation level may round differently.
bool samePicture(const eng::Texture& a, const eng::Texture& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(),
                      [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 1; });
}

} // namespace

int main(int argc, char** argv)
{
    bool check = false;
    std::filesystem::path out = ICONGEN_DEFAULT_OUT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "usage: icongen [--check] [OUT_DIR]\n");
            return 2;
        } else out = arg;
    }

    int problems = 0;
    for (int size : AppIcon::kSizes) {
        const eng::Texture icon = AppIcon::paint(size);
        const std::filesystem::path file = iconFile(out, size);
        std::string error;
        if (check) {
            const eng::Texture kept = eng::TextureFile::load(file.string(), &error);
            if (kept.empty() || !samePicture(kept, icon)) {
                std::fprintf(stderr, "%s: %s\n", file.c_str(),
                             kept.empty() ? error.c_str() : "differs from what icongen paints; run icongen");
                ++problems;
            }
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec || !eng::TextureFile::savePng(icon, file.string(), &error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), ec ? ec.message().c_str() : error.c_str());
            ++problems;
        }
    }
    if (!check && problems == 0) std::printf("icongen: %zu icons in %s\n", AppIcon::kSizes.size(), out.c_str());
    return problems == 0 ? 0 : 1;
}
