#pragma once
// `tessmoor autoplay [--mission M --level L | --event E | --all] [--seed N] [--json] [--prefs PATH]`:
// the bot plays one level, or the whole game from a fresh store, and reports
// per level the outcome, kills, headshots, accuracy, time and rewards paid.
#include "app/AutoplayBot.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace eng {
class PrefStore;
}

struct AutoplayOptions {
    int mission = 0;      // 1 to 4 with level
    int level = 1;        // 1 to 5
    int eventLevel = 0;   // 1 to 5
    bool all = false;
    uint64_t seed = 0x5EED;
    std::string prefsPath = ":memory:";
    double frameTime = 1.0 / 60.0;
    int attempts = 3;     // --all: tries per level before the run stops
    int levels = 25;      // --all: stop after this many levels (20 campaign, then 5 events)
    bool keepGoing = false;  // --all: after a lost level, open the next one in the save data and go on (a survey)
    bool verbose = false; // the bot's decisions on standard error
    bool trace = false;   // with verbose: aim and line tests in detail
    std::filesystem::path contentRoot;  // empty: the folder the program finds by itself
    std::string marksmanship;  // "arcade" or "realistic" as chosen in the settings; empty: as stored
};

struct AutoplayResult {
    std::vector<LevelReport> levels;
    double wallSeconds = 0.0;   // the whole run, on the clock
    double gameSeconds = 0.0;   // time played in the levels
    bool finished = false;      // every level asked for was won
    bool surveyed = false;      // a lost level was skipped by --keep-going: not a new player's run
    std::string stopReason;     // why a run stopped early
};

// The marksmanship the options ask for, written as the settings would.
void chooseMarksmanship(eng::PrefStore& prefs, const AutoplayOptions& options);

// Runs the bot as the options say. `log` gets the bot's decisions when verbose.
AutoplayResult runAutoplay(const AutoplayOptions& options, std::ostream& log);

// One line per level and, for more than one level, the table with the totals.
void printAutoplayTable(const AutoplayResult& result, std::ostream& out);
void printAutoplayJson(const AutoplayResult& result, std::ostream& out);

void addAutoplayCommand(CLI::App& app);
