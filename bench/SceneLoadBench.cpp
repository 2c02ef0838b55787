// Loading the mission scene: reading, planning, creating and linking
// content/scenes/Gameplay.json (the budget is 50 ms), and the whole load as
// the game does it, with the level build of the director's activation; the
// menu scene likewise; first loads in a fresh game and loads again.
#include "app/GameSetup.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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
    // Where the time goes: reading and planning (the first step), creating the
    // objects (the middle steps), linking the references (the last step).
    double plan = 0.0, create = 0.0, link = 0.0;
    for (auto _ : state) {
        eng::Scene scene(engine, "Gameplay", -1);
        eng::SceneFileBuilder builder(engine, eng::ContentLibrary::sceneFile("Gameplay"));
        for (int stepIndex = 0;; ++stepIndex) {
            const auto t0 = std::chrono::steady_clock::now();
            const float done = builder.step(scene);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (done >= 1.0f) link += ms;
            else if (stepIndex == 0) plan += ms;
            else create += ms;
            if (done >= 1.0f) break;
        }
        if (!builder.errors().empty()) state.SkipWithError("the scene file has errors");
        objects = 0;
        scene.forEachObject([&](eng::GameObject&) { ++objects; });
        benchmark::DoNotOptimize(objects);
    }
    const double n = double(state.iterations());
    state.counters["objects"] = double(objects);
    state.counters["plan_ms"] = plan / n;
    state.counters["create_ms"] = create / n;
    state.counters["link_ms"] = link / n;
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

// The menu scene loaded again and again (Home from a mission), and its first
// frame.
void LoadMenuScene(benchmark::State& state)
{
    Game game(quietOptions());
    for (auto _ : state) {
        if (!game.loadScene("MainMenu")) state.SkipWithError("MainMenu is not in the build list");
        game.engine().runFrames(1);
    }
}
BENCHMARK(LoadMenuScene)->Unit(benchmark::kMillisecond);

// The menu and the mission scene each loaded once in a fresh game: nothing
// read, parsed or decoded yet, as at start-up and the first Play.
void LoadSceneFirstTime(benchmark::State& state, const char* scene)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>(quietOptions());
        state.ResumeTiming();
        if (!game->loadScene(scene)) state.SkipWithError("the scene is not in the build list");
        game->engine().runFrames(1);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(LoadSceneFirstTime, MainMenu, "MainMenu")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(LoadSceneFirstTime, Gameplay, "Gameplay")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
