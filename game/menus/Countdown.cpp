/*
 * Turns tick stamps into remaining seconds, remaining seconds into display text, and stored text
 * back into ticks, without keeping state.
 */
#include "game/menus/Countdown.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

// Stamps become signed before subtracting, so a later `last` gives negative elapsed time instead
// of wrapping. One hour into 1440 minutes leaves 82800, shown as 23:00:00.
float Countdown::remainingSeconds(uint64_t now, uint64_t last, float minutes)
{
    // Whole milliseconds, truncated, as the stored stamps are compared everywhere.
    const int64_t elapsedMs = (int64_t(now) - int64_t(last)) / 10000;
    const float elapsed = float(elapsedMs);
    return (minutes * 60000.0f - elapsed) / 1000.0f;
}

std::string Countdown::text(float remaining)
{
    // Rounded once, as a whole, then split: 5:59:59.6 reads 6:00:00, never 5:59:60.
    const long long total = std::max(0LL, std::llround(double(remaining)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, total % 3600 / 60, total % 60);
    return buf;
}

uint64_t Countdown::parseStamp(const std::string& stored, std::string_view key)
{
    uint64_t value = 0;
    const char* end = stored.data() + stored.size();
    auto [ptr, ec] = std::from_chars(stored.data(), end, value);
    // Trailing characters count as failure too: 12x reads as 0, not 12.
    if (ec != std::errc() || ptr != end) {
        eng::logWarning("save data key '" + std::string(key) + "': time stamp '" + stored +
                        "' is not a number; reading it as 0");
        return 0;
    }
    return value;
}
