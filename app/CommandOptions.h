#pragma once
// Option values several subcommands share, each checked whole and against its
// range so a bad value is refused with the range instead of being cut, wrapped
// or taken as NaN.
#include <cstdint>
#include <string>

namespace CLI {
class App;
class Option;
}

// Seconds per headless frame: finite, from 1/1000 s (a run at any smaller step
// would take too long to end) to the engine's longest frame, 1/3 s.
inline constexpr double kMinFrameTime = 0.001;
inline constexpr double kMaxFrameTime = 1.0 / 3.0;
CLI::Option* addFrameTimeOption(CLI::App& cmd, double& seconds);

// A random seed: a whole number from 0 to 2^64 - 1, in decimal.
CLI::Option* addSeedOption(CLI::App& cmd, uint64_t& seed);

// Window and picture sizes "WxH", each side from kMinWindowSide to kMaxWindowSide.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 8192;
// False with the reason, naming the flag, when the text is not such a size.
bool parseWindowSize(const std::string& flag, const std::string& text, int& width, int& height, std::string& error);
