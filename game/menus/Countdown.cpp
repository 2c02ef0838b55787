/*
 * Works out the time left on a timer from two tick stamps, formats it as hours, minutes and
 * seconds, and reads stamps back from saved text.
 */
#include "game/menus/Countdown.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

float Countdown::remainingSeconds(uint64_t now, uint64_t last, float minutes)
{
    // Whole milliseconds, truncated, as the stored stamps are compared everywhere.
    const int64_t elapsedMs = (int64_t(now) - int64_t(last)) / 10000;
    const float elapsed = float(elapsedMs);
    // One minute with 15 s gone gives (60000 - 15000) / 1000 = 45. The result isn't clamped: it
    // turns negative once the time is up.
    return (minutes * 60000.0f - elapsed) / 1000.0f;
}

std::string Countdown::text(float remaining)
{
    const int h = int(remaining) / 3600;
    const float r = remaining - 3600.0f * float(h);
    const int m = int(r) / 60;
    // 3725 s gives 1 hour with 125 left, then 2 minutes and 5 seconds: "1:02:05".
    const long s = std::lround(std::fmod(r, 60.0f));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02ld", h, m, s);
    return buf;
}

uint64_t Countdown::parseStamp(const std::string& stored, std::string_view key)
{
    uint64_t value = 0;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(stored.data(), end, value);
    // The whole text must be a number that fits; trailing characters or an overflow also give 0.
    if (ec != std::errc() || ptr != end) {
        eng::logWarning("save data key '" + std::string(key) + "': time stamp '" + stored +
                        "' is not a number; reading it as 0");
        return 0;
    }
    return value;
}
