// Loading the mission scene: reading, planning, creating and linking
// content/scenes/Gameplay.json (the budget is 50 ms), and the whole load as
// the game does it, with the level build of the director's activation.
#include "app/GameSetup.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

GameOptions quietOptions()
{
    GameOptions o;
    o.prefsPath = ":memory:";
    o.writeAnalytics = false;
    return o;
}

// The file built into a scene that never goes live: what the loading screen waits for.
void BuildGameplayFile(benchmark::State& state)
{
    Game game(quietOptions());
    eng::Engine& engine = game.engine();
    size_t objects = 0;
    for (auto _ : state) {
        eng::Scene scene(engine, "Gameplay", -1);
        eng::SceneFileBuilder builder(engine, eng::ContentLibrary::sceneFile("Gameplay"));
        while (builder.step(scene) < 1.0f) {
        }
        if (!builder.errors().empty()) state.SkipWithError("the scene file has errors");
        objects = 0;
        scene.forEachObject([&](eng::GameObject&) { ++objects; });
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(BuildGameplayFile)->Unit(benchmark::kMillisecond);

// Load, activation and the first frame: the director builds the first campaign level.
void LoadAndStartMission(benchmark::State& state)
{
    Game game(quietOptions());
    for (auto _ : state) {
        if (!game.loadScene("Gameplay")) state.SkipWithError("Gameplay is not in the build list");
        game.engine().runFrames(1);
    }
}
BENCHMARK(LoadAndStartMission)->Unit(benchmark::kMillisecond);

} // namespace
