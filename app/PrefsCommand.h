#pragma once

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

// `tessmoor prefs list | get KEY | set KEY VALUE [--type int|float|string] | reset [KEY]`,
// with `--prefs PATH` naming the store (default: prefs.sqlite in the data folder).
struct PrefsRequest {
    std::string action;  // "list", "get", "set" or "reset"
    std::string path;    // empty: the data folder's store
    std::string key;     // empty for list, and for reset of every key
    std::string value;
    std::string type;    // empty: the game's type for a known key, else worked out from the value
};

// Carries out one request. Results go to out, problems to err; returns the exit code (0 when done).
int runPrefsCommand(const PrefsRequest& request, std::ostream& out, std::ostream& err);

// Adds the "prefs" subcommand to the app. A failure throws CLI::RuntimeError with the exit code,
// which CLI::App::exit() (as in CLI11_PARSE) turns into the process's exit code.
void addPrefsCommand(CLI::App& app);
