#include "app/CommandOptions.h"

#include "engine/math/FloatChars.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// The whole text as a number, or false: "12abc", "1e3x", " 5" and "" are not numbers.
template <class T> bool parseWhole(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    std::from_chars_result res;
    if constexpr (std::is_floating_point_v<T>) res = eng::fromChars(text.data(), end, out);
    else res = std::from_chars(text.data(), end, out);
    return !text.empty() && res.ec == std::errc() && res.ptr == end;
}

} // namespace

CLI::Option* addFrameTimeOption(CLI::App& cmd, double& seconds)
{
    const CLI::Validator range(
        [](std::string& text) -> std::string {
            double v = 0;
            if (parseWhole(text, v) && std::isfinite(v) && v >= kMinFrameTime && v <= kMaxFrameTime) return {};
            return "'" + text + "' is not a frame time from 0.001 to 1/3 of a second";
        },
        "0.001 to 1/3");
    return cmd.add_option("--frame-time", seconds, "seconds per frame, 0.001 to 1/3 (default 1/60)")->check(range);
}

CLI::Option* addSeedOption(CLI::App& cmd, uint64_t& seed)
{
    const CLI::Validator whole(
        [](std::string& text) -> std::string {
            // from_chars takes no sign, so "-1" cannot wrap round to 2^64 - 1.
            uint64_t v = 0;
            if (parseWhole(text, v)) return {};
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
    if (x == std::string::npos || !parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h)) {
        error = flag + " '" + text + "' must be WxH, for example 1280x720, " + range;
        return false;
    }
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        error = flag + " " + text + " is out of range: " + range;
        return false;
    }
    width = w;
    height = h;
    return true;
}
