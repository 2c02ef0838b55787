#pragma once
// Sets one authored field of a live component by name, with the same rules
// as content files (engine/content/JsonConvert.h): "hitPoints" 250,
// "aim.range" 80 (a field of a nested record), "color" "#FF0000". Tests and
// scripts use it to set up a case the shipped content never shows.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

class Component;

// Returns an empty string, or why the value was not set (an unknown field, a
// value of the wrong type). Array elements and references are not set this way.
std::string assignField(Component& component, std::string_view path, const nlohmann::json& value);

// A script's word as a JSON value: JSON when it reads as JSON (250, true,
// [1, 2, 3], "text"), else the word as a string (auto, Night Owl).
nlohmann::json jsonOfWord(const std::string& word);

} // namespace eng
