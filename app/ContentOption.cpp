/*
 * Adds the content option to a command, reads it back after parsing and turns it into a folder.
 */
#include "app/ContentOption.h"

#include "engine/content/ContentLocator.h"

#include <CLI/CLI.hpp>
#include <ostream>

void addContentOption(CLI::App& cmd)
{
    // Bound to no variable: requestedContent looks the value up by name.
    cmd.add_option("--content", "the game's content folder (default: content/ beside the program, the installed "
                                "share/tessmoor, or a build's source tree)");
}

std::string requestedContent(const CLI::App& cmd)
{
    // Climbs from the command to its parents, so the nearest --content wins.
    for (const CLI::App* app = &cmd; app; app = app->get_parent()) {
        const CLI::Option* option = app->get_option_no_throw("--content");
        if (option && option->count() > 0) return option->as<std::string>();
    }
    return {};
}

std::filesystem::path findContentFolder(const std::string& requested, std::ostream& err)
{
    const eng::ContentLocation found = eng::ContentLocator::forThisProgram(requested).locate();
    if (!found) {
        err << "tessmoor: " << found.problem() << "\n";
        // The hint would be pointless to someone who already named a folder.
        if (requested.empty()) err << "Name the content folder with --content DIR.\n";
    }
    return found.folder;
}
