#pragma once
// Scenario scripts: one command a line, run headless against the real game at
// a fixed frame time, so a script is deterministic. The whole script is parsed
// before anything runs; a malformed line is reported with its number. A failed
// expectation prints the script, the line, what was expected and what was
// found, and the run carries on to report every failure. The language is
// documented in docs/scenarios.md.
#include "app/ScenarioScript.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

struct ScenarioOptions {
    std::string prefsPath = ":memory:";
    uint64_t seed = 0x5EED;
    double frameTime = 1.0 / 60.0;
    bool testAds = false;
    std::filesystem::path contentRoot;  // empty: the folder the program finds by itself
};

struct ScenarioResult {
    int passed = 0;   // expectations met
    int failed = 0;   // expectations missed, and steps that could not be carried out
    bool brokenContent = false;  // a scene or file did not load: the script stopped there
};

// Parses a script; false with every problem (file:line: reason) written to err.
bool parseScenario(const std::string& path, const std::string& text, ScenarioScript& out, std::ostream& err);

// Runs a parsed script in a fresh game.
ScenarioResult runScenario(const ScenarioScript& script, const ScenarioOptions& options, std::ostream& out);

// `tessmoor run SCRIPT...`: parses every script first, runs them, prints
// "N passed, N failed" and returns 0 only when nothing failed (2 when a
// script could not be read or parsed, 3 when the content did not load).
int runScenarioFiles(const std::vector<std::string>& files, const ScenarioOptions& options, std::ostream& out,
                     std::ostream& err);
