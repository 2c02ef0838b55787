#pragma once
// `--content DIR` on every subcommand, and the content folder a command runs on:
// the one named, or the one the program finds beside itself, in its install
// prefix or, for a build, in the source tree (engine/content/ContentLocator.h).
#include <filesystem>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

void addContentOption(CLI::App& cmd);

// The folder given with --content to `cmd` or before it (`tessmoor --content
// DIR autoplay ...`); empty when none was.
std::string requestedContent(const CLI::App& cmd);

// The content folder for a command; empty after telling `err` why none would
// do, naming every folder tried.
std::filesystem::path findContentFolder(const std::string& requested, std::ostream& err);
