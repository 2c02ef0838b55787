/*
 * Converts calendar dates to ticks and supplies the current time from either a pinned value or the
 * device. Both the static and the member now fall back to localNow, which passes the broken-down
 * local time through ticksOf.
 */
#include "game/menus/Clock.h"

#include "engine/core/Engine.h"

#include <chrono>
#include <ctime>

namespace {

// Days from 1 January of year 1 to the given date (Howard Hinnant's civil-day algorithm, shifted).
int64_t daysFromYearOne(int64_t y, unsigned m, unsigned d)
{
    // January and February count towards the year before, which puts the leap day at the end of
    // the counted year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 1970 this is 4 * 146097 + 135080 - 719468 = 0, so the function returns 719162.
    const int64_t daysFromUnixEpoch = era * 146097 + static_cast<int64_t>(doe) - 719468;
    constexpr int64_t kYearOneToUnixEpoch = 719162;  // days from 0001-01-01 to 1970-01-01
    return daysFromUnixEpoch + kYearOneToUnixEpoch;
}

} // namespace

// Midnight on 1 January of year 1 gives 0. The fields aren't checked, and an earlier date would
// wrap round in the unsigned result.
uint64_t Clock::ticksOf(int year, int month, int day, int hour, int minute, int second)
{
    const int64_t days = daysFromYearOne(year, unsigned(month), unsigned(day));
    const int64_t seconds = days * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    return uint64_t(seconds * kTicksPerSecond);
}

uint64_t Clock::localNow()
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const int64_t unixSeconds = duration_cast<seconds>(sinceEpoch).count();
    // The part below a second, 0 to 9,999,999 ticks; 250 ms gives 2,500,000. It comes from the
    // same reading as the seconds, so the two belong together.
    const int64_t subTicks = duration_cast<nanoseconds>(sinceEpoch).count() % 1'000'000'000 / 100;
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return ticksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec) +
           uint64_t(subTicks);
}

uint64_t Clock::now() const
{
    return pinned_ ? *pinned_ : localNow();
}

void Clock::advance(double seconds)
{
    const uint64_t base = now();
    // Signed arithmetic lets negative seconds move the clock back. Fractions count too: 1.5 adds
    // 15,000,000 ticks.
    pinned_ = uint64_t(int64_t(base) + int64_t(seconds * double(kTicksPerSecond)));
}

uint64_t Clock::now(const eng::Engine& engine)
{
    if (const auto* c = engine.system<Clock>()) return c->now();
    return localNow();
}
