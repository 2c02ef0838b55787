#pragma once
// Wall-clock interval arithmetic shared by the reward calendar and the event
// timers, and the countdown text they show ("23:59:07", hours unpadded).
#include <cstdint>
#include <string>
#include <string_view>

class Countdown {
public:
    // Seconds left of an interval of `minutes` that began at `last`; negative once due.
    // A clock set backwards gives more than the interval (nothing is clamped).
    static float remainingSeconds(uint64_t now, uint64_t last, float minutes);
    static bool isDue(uint64_t now, uint64_t last, float minutes) { return remainingSeconds(now, last, minutes) < 0.0f; }
    // h:mm:ss of a remaining time in seconds.
    static std::string text(float remaining);

    // Stored time stamps are decimal strings; one that is not a number reads as 0
    // (long ago) with a warning naming the key.
    static uint64_t parseStamp(const std::string& stored, std::string_view key);
    static std::string stampText(uint64_t ticks) { return std::to_string(ticks); }
};
