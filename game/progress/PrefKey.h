#pragma once

#include <cstdint>
#include <string>

#include "engine/prefs/PrefStore.h"

// A saved-progress key with its type and default, so that every read of a key passes the same
// default and no caller can read it with the wrong type. Built keys own their name.

struct IntKey {
    std::string name;
    int32_t def = 0;

    int32_t get(const eng::PrefStore& prefs) const { return prefs.GetInt(name, def); }
    // For the few reads that pass their own default.
    int32_t get(const eng::PrefStore& prefs, int32_t explicitDefault) const { return prefs.GetInt(name, explicitDefault); }
    void set(eng::PrefStore& prefs, int32_t value) const { prefs.SetInt(name, value); }
};

struct FloatKey {
    std::string name;
    float def = 0.0f;

    float get(const eng::PrefStore& prefs) const { return prefs.GetFloat(name, def); }
    float get(const eng::PrefStore& prefs, float explicitDefault) const { return prefs.GetFloat(name, explicitDefault); }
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
