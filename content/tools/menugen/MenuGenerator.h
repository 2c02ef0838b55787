#pragma once
// Builds both menu-side scenes in an engine of their own and writes them, and
// renders previews of the screens for a look at the layout.
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <filesystem>
#include <memory>

class MenuGenerator {
public:
    MenuGenerator();
    ~MenuGenerator();

    // Writes scenes/Boot.json, scenes/MainMenu.json and the showroom's
    // materials under the content folder; returns the number of problems.
    int write(const std::filesystem::path& contentRoot);

    // Loads the written menu in a full engine and renders each screen into
    // `outDir` as PNG. False if no picture could be made.
    static bool preview(const std::filesystem::path& contentRoot, const std::filesystem::path& outDir, int width,
                        int height);

    static void registerTypes(eng::TypeRegistry& types);

private:
    eng::TypeRegistry types_;
    std::unique_ptr<eng::Engine> engine_;
};
