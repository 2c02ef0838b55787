#pragma once
// Wall-clock values in scripts: a local date and time for `clock set`
// (2026-03-01T10:00:00, or a date alone for midnight) and a duration for
// `clock advance` (90, 90s, 15m, 24h, 2d, -1h; a bare number is seconds).
#include <cstdint>
#include <string>

class ScenarioTime {
public:
    static constexpr double kMaxDurationSeconds = 3650.0 * 86400.0;  // ten years either way

    // Each returns an empty string, or why the text is not a date / a duration.
    static std::string parseDate(const std::string& text, uint64_t& ticks);
    static std::string parseDuration(const std::string& text, double& seconds);
};
