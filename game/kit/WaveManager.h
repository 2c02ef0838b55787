#pragma once
// Spawns characters in waves at its spawn points. Within a wave every kind
// of character comes in until its count is reached, never more alive at once
// than its load, one after another with its delay; the next wave starts
// waveDelay seconds after the last character of a wave has died.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/kit/MultiDimensionalInt.h"

#include <vector>

class WaveManager : public eng::Behaviour {
    TM_COMPONENT(WaveManager, eng::Behaviour)
public:
    std::vector<MultiDimensionalInt> waves;
    std::vector<eng::Ref<eng::Transform>> spawnPoints;  // the object's children when empty
    float waveDelay = 5.0f;
    bool huntOnSpawn = true;  // spawned characters come for the player

    int waveNumber() const { return wave_; }  // 0-based; waves.size() when all are done
    int aliveCount() const;
    int spawnedCount() const { return spawned_; }

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Routine run();
    bool waveSpawnedOut(const std::vector<int>& spawnedPerType, const MultiDimensionalInt& w) const;
    eng::Transform* spawnPoint();

    std::vector<std::vector<eng::Ref<eng::GameObject>>> alive_;  // per type of the current wave
    int wave_ = 0;
    int spawned_ = 0;
    int nextPoint_ = 0;
};
