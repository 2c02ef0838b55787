#pragma once
// Reads what a condition looks at in the running game, as text, and judges
// it: the save data, labels, shown objects, component fields, positions,
// counts, analytics, opened links, ads, the scene and call results.
#include "app/ScenarioCondition.h"

#include <optional>
#include <string>

class Game;

class ScenarioObserver {
public:
    explicit ScenarioObserver(Game& game) : game_(game) {}

    // The value found, or false with the reason it cannot be read.
    bool observe(const ScenarioCondition& c, std::string& actual, std::string& error);
    // Whether the condition holds; `expected` describes what would have.
    bool holds(const ScenarioCondition& c, std::string& actual, std::string& expected, std::string& error);

    // The save data's value of a key as text (its registered default when never stored).
    std::optional<std::string> prefText(const std::string& key);

private:
    bool observeField(const ScenarioCondition& c, std::string& actual, std::string& error);
    bool observeCall(const ScenarioCondition& c, std::string& actual, std::string& error);
    bool observeEvents(const ScenarioCondition& c, std::string& actual);
    bool observeAd(const std::string& property, std::string& actual, std::string& error);

    Game& game_;
};
