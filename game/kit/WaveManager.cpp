/*
 * Runs a list of waves as one coroutine, started in start and resumed each frame while a wave
 * lasts. Each pass drops the dead from alive_, then lets each type spawn at most one character if
 * its count, load and delay allow. A wave ends once its counts are used up and aliveCount reaches
 * zero. The routine holds a reference into waves while suspended, so that vector must not be
 * resized during play.
 */
#include "game/kit/WaveManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"

#include <string>

// An object without CharacterDamage counts as alive for as long as it exists, so a wave holding
// one waits until that object is gone.
int WaveManager::aliveCount() const
{
    int n = 0;
    for (const auto& list : alive_)
        for (const auto& o : list)
            if (o)
                if (auto* d = o->getComponent<CharacterDamage>(); !d || !d->dead()) ++n;
    return n;
}

// Hands out points in turn, and the turn carries over between waves. The list is rebuilt on each
// call and may have shrunk, hence the modulo before indexing: with nextPoint_ at 3 and two points
// left, index 1 is used. With neither points nor children, the manager's own transform serves.
eng::Transform* WaveManager::spawnPoint()
{
    std::vector<eng::Transform*> points;
    for (const auto& p : spawnPoints)
        if (p) points.push_back(p.get());
    if (points.empty())
        for (int i = 0; i < transform().childCount(); ++i) points.push_back(transform().child(i));
    if (points.empty()) return &transform();
    nextPoint_ %= static_cast<int>(points.size());
    return points[static_cast<size_t>(nextPoint_++)];
}

bool WaveManager::waveSpawnedOut(const std::vector<int>& spawnedPerType, const MultiDimensionalInt& w) const
{
    for (size_t t = 0; t < w.NpcTypes.size(); ++t) {
        if (!w.NpcTypes[t]) continue;  // nothing to spawn from
        const int total = t < w.NpcCounts.size() ? w.NpcCounts[t] : 0;
        // spawnedPerType needs an entry for each type in the wave; run sizes it that way.
        if (spawnedPerType[t] < total) return false;
    }
    return true;
}

void WaveManager::start()
{
    for (size_t i = 0; i < waves.size(); ++i) {
        const MultiDimensionalInt& w = waves[i];
        if (w.NpcCounts.size() < w.NpcTypes.size() || w.NpcLoads.size() < w.NpcTypes.size() ||
            w.NpcDelay.size() < w.NpcTypes.size())
            eng::logWarning("WaveManager on '" + gameObject().name() + "': wave " + std::to_string(i) +
                            " lists fewer counts, loads or delays than NPC types; the missing ones count as 0");
    }
    startRoutine("Waves", run());
}

eng::Routine WaveManager::run()
{
    for (wave_ = 0; wave_ < static_cast<int>(waves.size()); ++wave_) {
        const MultiDimensionalInt& w = waves[static_cast<size_t>(wave_)];
        const size_t types = w.NpcTypes.size();
        alive_.assign(types, {});
        std::vector<int> spawned(types, 0);
        std::vector<float> nextAt(types, 0.0f);
        while (!waveSpawnedOut(spawned, w) || aliveCount() > 0) {
            const float now = engine().time().time();
            for (size_t t = 0; t < types; ++t) {
                // The dead go first, so that their places under the load are free again in this
                // same pass.
                std::erase_if(alive_[t], [](const eng::Ref<eng::GameObject>& o) {
                    if (!o) return true;
                    auto* d = o->getComponent<CharacterDamage>();
                    return d && d->dead();
                });
                const int total = t < w.NpcCounts.size() ? w.NpcCounts[t] : 0;
                const int load = t < w.NpcLoads.size() ? w.NpcLoads[t] : 0;
                const float delay = t < w.NpcDelay.size() ? w.NpcDelay[t] : 0.0f;
                if (!w.NpcTypes[t] || spawned[t] >= total || static_cast<int>(alive_[t].size()) >= load || now < nextAt[t])
                    continue;
                eng::Transform* at = spawnPoint();
                eng::GameObject& npc = engine().instantiate(*w.NpcTypes[t], at->position(), at->rotation());
                npc.setActive(true);
                if (auto* ai = npc.getComponent<AI>(); ai && huntOnSpawn) ai->huntPlayer = true;
                alive_[t].emplace_back(&npc);
                ++spawned[t];
                ++spawned_;
                // The delay is kept per type: after a spawn at 12 s with a delay of 2, this type
                // waits until 14 s while others may still come in.
                nextAt[t] = now + delay;
            }
            co_await eng::NextFrame();
        }
        // No pause follows the last wave; the loop then leaves wave_ equal to waves.size().
        if (wave_ + 1 < static_cast<int>(waves.size())) co_await eng::Wait(waveDelay);
    }
}

void WaveManager::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("waves", waves);
    r.field("spawnPoints", spawnPoints);
    r.field("waveDelay", waveDelay);
    r.field("huntOnSpawn", huntOnSpawn);
}
