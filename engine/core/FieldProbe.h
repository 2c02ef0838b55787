#pragma once
// Reads one authored field of a component by name, as text, through its
// reflection: "count", "aim.range" (a nested record), "LevelEnemies.3" (an array element),
// "LevelEnemies.size", then the run-time state the type shows (reflectState).
// Used by scenario scripts and tests to look at state from outside.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Component;

std::optional<std::string> readField(Component& component, std::string_view path);

} // namespace eng
