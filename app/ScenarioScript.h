#pragma once
// A parsed scenario script: its steps as written, one per command line.
#include <string>
#include <vector>

struct ScenarioStep {
    int line = 0;
    std::string text;                 // the line as written, for messages
    std::string verb;
    std::vector<std::string> args;    // quoted arguments arrive without their quotes
};

struct ScenarioScript {
    std::string path;
    std::vector<ScenarioStep> steps;
};
