/*
 * Adds the shared command-line options with their checks, and parses a window size. The two
 * validators look at the raw text before CLI11 converts it, and follow its convention that an
 * empty string means accepted and anything else is the error shown. parseWindowSize() reports
 * through its return value and `error` instead.
 */
#include "app/CommandOptions.h"

#include "engine/math/NumberText.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>

CLI::Option* addFrameTimeOption(CLI::App& cmd, double& seconds)
{
    const CLI::Validator range(
        [](std::string& text) -> std::string {
            double v = 0;
            if (eng::parseDouble(text, v, kMinFrameTime, kMaxFrameTime).empty()) return {};
            return "'" + text + "' is not a frame time from 0.001 to 1/3 of a second";
        },
        "0.001 to 1/3");
    return cmd.add_option("--frame-time", seconds, "seconds per frame, 0.001 to 1/3 (default 1/60)")->check(range);
}

CLI::Option* addSeedOption(CLI::App& cmd, uint64_t& seed)
{
    const CLI::Validator whole(
        [](std::string& text) -> std::string {
            // Wider than the shared parsers go; from_chars takes no sign, so "-1" cannot wrap
            // round to 2^64 - 1, and the whole text must be the number.
            uint64_t v = 0;
            // "12abc" stops at the "a", so ptr falls short of the end and the text is refused;
            // 2^64 sets an out-of-range error.
            const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
            if (!text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size()) return {};
            return "'" + text + "' is not a seed: a whole number from 0 to " +
                   std::to_string(std::numeric_limits<uint64_t>::max());
        },
        "0 to 2^64-1");
    return cmd.add_option("--seed", seed, "random seed, a whole number from 0 to 2^64-1")->check(whole);
}

bool parseWindowSize(const std::string& flag, const std::string& text, int& width, int& height, std::string& error)
{
    const std::string range = "each side from " + std::to_string(kMinWindowSide) + " to " +
                              std::to_string(kMaxWindowSide) + " pixels";
    const size_t x = text.find('x');
    int w = 0, h = 0;
    // The test for a missing x must come first, as the pieces are cut at its position. The cut is
    // at the first x, so "1280x720x2" leaves "720x2" as the height and is refused.
    if (x == std::string::npos || !eng::isWholeNumber(text.substr(0, x)) || !eng::isWholeNumber(text.substr(x + 1)) ||
        !eng::parseInt(text.substr(0, x), w).empty() || !eng::parseInt(text.substr(x + 1), h).empty()) {
        error = flag + " '" + text + "' must be WxH, for example 1280x720, " + range;
        return false;
    }
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        error = flag + " " + text + " is out of range: " + range;
        return false;
    }
    // Written only once both sides have passed, so a refused text leaves the caller's size
    // unchanged.
    width = w;
    height = h;
    return true;
}
