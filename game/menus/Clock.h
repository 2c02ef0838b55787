#pragma once
// The device's local wall clock as the menu's timers store it: 100-nanosecond
// ticks since 1 January of year 1 (proleptic Gregorian), local time. The
// calendar and the event timers keep running while the game is closed, so
// they measure with this clock and not with the engine's game time.
//
// Without a Clock system the engine's components read the device clock; a
// test or a scenario adds one and pins it to move time at will.
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <optional>

namespace eng {
class Engine;
}

class Clock : public eng::EngineSystem {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;

    // The pinned time, else the device's local time.
    uint64_t now() const;
    void pin(uint64_t ticks) { pinned_ = ticks; }
    // Moves the clock; an unpinned clock is pinned at the device's time first.
    void advance(double seconds);
    void release() { pinned_.reset(); }
    bool isPinned() const { return pinned_.has_value(); }

    // The device's local time now.
    static uint64_t localNow();
    // A local calendar time as ticks (month 1 to 12, day 1 to 31).
    static uint64_t ticksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The time stamp components use: the engine's Clock if it has one, else the device's.
    static uint64_t now(const eng::Engine& engine);

private:
    std::optional<uint64_t> pinned_;
};
