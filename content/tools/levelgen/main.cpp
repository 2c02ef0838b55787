// levelgen: builds the mission scene "Gameplay" in the engine from the level
// tables and writes it with its prefabs, materials and textures under content/.
//
//   levelgen [--content DIR] [--preview DIR] [--levels DIR] [--briefings DIR] [--only NAME] [--no-write]
//
// --preview also renders the environments offscreen into DIR as PNGs;
// --levels plays a few levels in the real game and renders the player's view;
// --briefings renders every level's briefing over its intro camera.
#include "LevelGenerator.h"
#include "Preview.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentLocator.h"

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    std::filesystem::path content = eng::ContentLibrary::defaultRoot();
    std::filesystem::path preview;
    std::filesystem::path levelShots;
    std::filesystem::path briefings;
    std::string only;
    bool write = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "levelgen: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--content") content = value();
        else if (arg == "--preview") preview = value();
        else if (arg == "--levels") levelShots = value();
        else if (arg == "--briefings") briefings = value();
        else if (arg == "--only") only = value();
        else if (arg == "--no-write") write = false;
        else {
            std::cerr << "usage: levelgen [--content DIR] [--preview DIR] [--levels DIR] [--briefings DIR] [--only NAME] [--no-write]\n";
            return 2;
        }
    }
    if (content.empty()) {
        // Only a build of this tree finds the content by itself; never write into the working folder instead.
        std::cerr << "levelgen: " << eng::ContentLocator::forThisProgram().locate().problem()
                  << "\nName the content folder with --content DIR.\n";
        return 2;
    }
    try {
        if (write) {
            LevelGenerator generator;
            generator.build();
            const int problems = generator.write(content);
            if (problems > 0) {
                std::cerr << "levelgen: " << problems << " problems (see above)\n";
                return 1;
            }
        }
        if (!preview.empty() && !Preview::render(content, preview, 960, 540, only)) return 1;
        if (!levelShots.empty() && !Preview::renderLevels(content, levelShots, 960, 540, only)) return 1;
        if (!briefings.empty() && !Preview::renderBriefings(content, briefings, 640, 360, only)) return 1;
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
