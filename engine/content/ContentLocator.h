#pragma once
// Finds the content folder. A folder named on the command line is the only
// one tried; otherwise a content/ folder beside the executable (a portable
// copy), the installed data folder relative to it, and, for a program that
// lies inside its build folder, the source tree's content/. Where the search
// starts is plain data, so a platform without an executable on disk (the
// browser's packed file system) or a test can feed its own folders.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct ContentLocation {
    struct Tried {
        std::filesystem::path folder;
        std::string reason;   // why it holds no content
    };
    std::filesystem::path folder;   // empty when no candidate holds content
    std::vector<Tried> tried;       // the candidates passed over, in order

    explicit operator bool() const { return !folder.empty(); }
    // Names every folder tried and why each was passed over.
    std::string problem() const;
};

class ContentLocator {
public:
    std::filesystem::path requested;         // --content DIR
    std::filesystem::path executable;        // the running program; empty when unknown
    std::filesystem::path installedContent;  // the installed data folder, relative to the executable's folder
    std::filesystem::path buildDir;          // a program inside this folder also tries sourceDir/content
    std::filesystem::path sourceDir;

    // This program: its executable, the install layout and the build tree it was built in.
    static ContentLocator forThisProgram(std::filesystem::path requested = {});

    // The folders to try, in order, normalised.
    std::vector<std::filesystem::path> candidates() const;
    ContentLocation locate() const { return firstHolding(candidates()); }

    // The first of the folders that holds content.
    static ContentLocation firstHolding(const std::vector<std::filesystem::path>& candidates);
    // Empty when the folder holds content, else why not. Content has a scenes/
    // folder; a build folder's content/ holds only the generator tools.
    static std::string whyNotContent(const std::filesystem::path& folder);
};

} // namespace eng
