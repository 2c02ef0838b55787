#pragma once
// Helpers for messages that list what would have been accepted.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// "a, b, c"; long lists end with ", ... (N more)".
std::string joinNames(const std::vector<std::string>& names, size_t max = 40);
// " (did you mean 'hitPoints'?)" when one candidate is close to `name`, else "".
std::string suggestion(std::string_view name, const std::vector<std::string>& candidates);

} // namespace eng
