#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/prefs/PrefStore.h"

// A saved-progress key with its type, default and range, so that every read of a key passes the
// same default, no caller can read it with the wrong type, and a value edited or damaged out of
// its range (a rifle 99, a level count of 0, NaN seconds) never reaches the game: reads hold it
// at the nearest end of the range. Built keys own their name.

struct IntKey {
    static constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

    std::string name;
    int32_t def = 0;
    int32_t min = kMin;
    int32_t max = kMax;

    int32_t clamp(int64_t value) const { return int32_t(std::clamp<int64_t>(value, min, max)); }

    int32_t get(const eng::PrefStore& prefs) const { return clamp(prefs.GetInt(name, def)); }
    // For the few reads that pass their own default.
    int32_t get(const eng::PrefStore& prefs, int32_t explicitDefault) const
    {
        return clamp(prefs.GetInt(name, explicitDefault));
    }
    void set(eng::PrefStore& prefs, int32_t value) const { prefs.SetInt(name, value); }
    // Counters and balances saturate at the ends of the range instead of wrapping round.
    int32_t add(eng::PrefStore& prefs, int64_t delta) const
    {
        const int32_t value = clamp(int64_t(get(prefs)) + delta);
        set(prefs, value);
        return value;
    }
};

struct FloatKey {
    std::string name;
    float def = 0.0f;
    float min = -std::numeric_limits<float>::max();
    float max = std::numeric_limits<float>::max();

    // NaN reads as the default, and infinities as the ends of the range.
    float clamp(float value) const { return std::isnan(value) ? def : std::clamp(value, min, max); }

    float get(const eng::PrefStore& prefs) const { return clamp(prefs.GetFloat(name, def)); }
    float get(const eng::PrefStore& prefs, float explicitDefault) const
    {
        const float value = prefs.GetFloat(name, explicitDefault);
        return std::isnan(value) ? explicitDefault : clamp(value);
    }
    void set(eng::PrefStore& prefs, float value) const { prefs.SetFloat(name, value); }
};

struct StringKey {
    std::string name;
    std::string def;

    std::string get(const eng::PrefStore& prefs) const { return prefs.GetString(name, def); }
    std::string get(const eng::PrefStore& prefs, const std::string& explicitDefault) const
    {
        return prefs.GetString(name, explicitDefault);
    }
    void set(eng::PrefStore& prefs, const std::string& value) const { prefs.SetString(name, value); }
};
