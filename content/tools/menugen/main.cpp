// menugen: builds the boot and menu scenes and writes them under content/.
//
//   menugen [--content DIR] [--preview DIR] [--no-write] [--size WxH]
//
// --preview renders every menu screen offscreen into DIR as PNGs.
#include "MenuGenerator.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLocator.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path content = eng::ContentLibrary::defaultRoot();
    std::filesystem::path preview;
    bool write = true;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "menugen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--content") content = value();
        else if (arg == "--preview") preview = value();
        else if (arg == "--no-write") write = false;
        else if (arg == "--size") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
                std::cerr << "menugen: --size must be WxH, for example 1280x720\n";
                return 2;
            }
        } else {
            std::cerr << "usage: menugen [--content DIR] [--preview DIR] [--no-write] [--size WxH]\n";
            return 2;
        }
    }
    if (content.empty()) {
        // Only a build of this tree finds the content by itself; never write into the working folder instead.
        std::cerr << "menugen: " << eng::ContentLocator::forThisProgram().locate().problem()
                  << "\nName the content folder with --content DIR.\n";
        return 2;
    }
    try {
        if (write) {
            MenuGenerator generator;
            const int problems = generator.write(content);
            if (problems > 0) {
                std::cerr << "menugen: " << problems << " problems (see above)\n";
                return 1;
            }
        }
        if (!preview.empty() && !MenuGenerator::preview(content, preview, width, height)) return 1;
    } catch (const std::exception& e) {
        std::cerr << "menugen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
