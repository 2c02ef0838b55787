#pragma once
// Puts the save data into the frame loop: batched writes once a second, and a
// flush whenever the engine asks (scene loads, pause, focus loss, quit).
#include "engine/core/EngineSystem.h"
#include "engine/prefs/PrefStore.h"

namespace eng {

class Time;

class PrefsSystem : public EngineSystem {
public:
    explicit PrefsSystem(const Time& time) : time_(time) {}
    PrefStore& store() { return store_; }
    const PrefStore& store() const { return store_; }

    void endFrame() override;
    void flush() override { store_.Flush(); }

private:
    const Time& time_;
    PrefStore store_;
};

} // namespace eng
