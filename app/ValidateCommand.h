#pragma once
// `tessmoor validate [PATH...] [--content DIR] [--dump] [--schema]`: checks
// content files as the game would load them and prints each problem as
// `file: /json/path: reason`, then a summary; exits non-zero on any problem.

#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}
namespace eng {
class TypeRegistry;
}

struct ValidateRequest {
    std::vector<std::string> paths;   // files or folders; none: every .json under the content folder
    std::string contentDir;           // empty: the folder the program finds by itself
    bool dump = false;                // also print each file as built
    bool schema = false;              // print the fields of every registered type instead
    std::vector<std::string> buildList;  // scenes that must be there when all content is checked
    // Other files that must be there then, each with what it is: {"input/InputMap.json", "the input map"}.
    std::vector<std::pair<std::string, std::string>> requiredFiles;
};

int runValidateCommand(const ValidateRequest& request, const eng::TypeRegistry& types, std::ostream& out);

// Checks the given files (all content when empty); returns the exit code.
int validateContent(const std::vector<std::string>& paths, const eng::TypeRegistry& types, std::ostream& out,
                    const std::string& contentDir = "");

// Adds the "validate" subcommand. registerTypes fills the registry with every
// component type the game knows. A failure throws CLI::RuntimeError with the
// exit code.
void addValidateCommand(CLI::App& app, std::function<void(eng::TypeRegistry&)> registerTypes);
