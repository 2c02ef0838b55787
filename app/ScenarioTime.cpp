/*
 * Turns date and duration text into numbers. Dates are read at fixed positions through field and
 * then held to the month's length; durations are split into a number and a unit. The output
 * argument is written only on success, so callers must see an empty return before using it.
 */
#include "app/ScenarioTime.h"

#include "engine/math/NumberText.h"
#include "game/menus/Clock.h"

namespace {

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// Exactly `digits` decimal digits at text[at...], within [lo, hi].
bool field(const std::string& text, size_t at, size_t digits, int lo, int hi, int& out)
{
    if (at + digits > text.size()) return false;
    const std::string part = text.substr(at, digits);
    // A minus would take a digit's place: "-0" fills two characters, yet as a number it lies
    // within 0 to 23.
    if (part[0] == '-') return false;
    return eng::parseInt(part, out, lo, hi).empty();
}

} // namespace

std::string ScenarioTime::parseDate(const std::string& text, uint64_t& ticks)
{
    const std::string usage = "'" + text + "' is not a date and time (YYYY-MM-DDTHH:MM:SS, for example 2026-03-01T10:00:00)";
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    const bool dateOnly = text.size() == 10;
    if (text.size() != 19 && !dateOnly) return usage;
    // The length test above makes these fixed positions valid.
    if (text[4] != '-' || text[7] != '-') return usage;
    if (!field(text, 0, 4, 1, 9999, year) || !field(text, 5, 2, 1, 12, month)) return usage;
    if (!field(text, 8, 2, 1, 31, day)) return usage;
    // month is already within 1 to 12, as the table lookup needs. 2026-02-29 passes the 1 to 31
    // check and stops here, at 28 days.
    if (day > daysIn(year, month))
        return "'" + text + "': month " + std::to_string(month) + " of " + std::to_string(year) + " has " +
               std::to_string(daysIn(year, month)) + " days";
    if (!dateOnly) {
        if (text[10] != 'T' || text[13] != ':' || text[16] != ':') return usage;
        if (!field(text, 11, 2, 0, 23, hour) || !field(text, 14, 2, 0, 59, minute) || !field(text, 17, 2, 0, 59, second))
            return usage;
    }
    ticks = Clock::ticksOf(year, month, day, hour, minute, second);
    return {};
}

std::string ScenarioTime::parseDuration(const std::string& text, double& seconds)
{
    const std::string usage = "'" + text + "' is not a duration (90, 90s, 15m, 24h, 2d)";
    if (text.empty()) return usage;
    double unit = 1.0;
    std::string number = text;
    switch (text.back()) {
    case 's': unit = 1.0; break;
    case 'm': unit = 60.0; break;
    case 'h': unit = 3600.0; break;
    case 'd': unit = 86400.0; break;
    default: unit = 0.0; break;
    }
    // Zero marks a missing suffix: "90" stays whole and counts seconds, while "15m" becomes 15
    // times 60, or 900.
    if (unit > 0.0) number.pop_back();
    else unit = 1.0;
    double value = 0;
    if (!eng::isDecimalNumber(number)) return usage;
    // Dividing the limit by the unit bounds the product: with "d" it is 3650, so 3650d passes and
    // 3651d does not.
    if (!eng::parseDouble(number, value, -kMaxDurationSeconds / unit, kMaxDurationSeconds / unit).empty())
        return "'" + text + "' is out of range (at most ten years either way)";
    seconds = value * unit;
    return {};
}
