// The mission scene, headless, as the game runs it: the frame step of the
// heaviest level (most characters once the level is built; the budget is
// 167 us, 1 % of a 60 Hz frame, reported with its percentiles, since the slow
// frames are the ones a player feels) and loading the Gameplay scene with the level
// build and its first frame (budget 50 ms).
#include "FrameTimes.h"
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/FPSPlayer.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/LocalCharacterDamage.h"
#include "game/progress/ProgressKeys.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct Level {
    int mission = 1;  // 0: event level
    int level = 0;
    std::string title() const
    {
        static const char* const codes[] = {"Event", "AWP", "RESCUE", "COVERT", "TACTICAL"};
        return std::string(codes[mission]) + " " + std::to_string(level);
    }
};

std::unique_ptr<Game> newGame()
{
    GameOptions o;
    o.prefsPath = ":memory:";
    o.writeAnalytics = false;
    auto game = std::make_unique<Game>(std::move(o));
    // A returning player: no tutorial holds the briefing.
    Keys::TutorialOfGameplay.set(game->prefs(), 1);
    Keys::TutorialOfDiaBtns.set(game->prefs(), 1);
    Keys::TutorialOfUpgrade.set(game->prefs(), Keys::TutorialsDone);
    return game;
}

bool load(Game& game, const Level& l)
{
    if (l.mission == 0) startEventLevel(game.prefs(), l.level);
    else startCampaignLevel(game.prefs(), l.mission, l.level);
    if (!game.loadScene("Gameplay")) return false;
    game.engine().runFrames(1);
    return game.engine().findObjectOfType<GameplayScript>() != nullptr;
}

int characters(eng::Engine& engine)
{
    return int(engine.activeScene().findObjectsOfType<CharacterDamage>().size() +
               engine.activeScene().findObjectsOfType<LocalCharacterDamage>().size());
}

// The level with the most characters in the scene once built.
Level heaviestLevel(Game& game, int& most)
{
    Level best;
    most = -1;
    for (int m = 0; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) {
            if (!load(game, {m, l})) continue;
            const int n = characters(game.engine());
            if (n > most) {
                most = n;
                best = {m, l};
            }
        }
    return best;
}

// The running mission: the briefing confirmed, the enemies on their rounds,
// the player standing at the vantage (unharmed, so the level does not end).
void startPlaying(Game& game)
{
    eng::Engine& engine = game.engine();
    if (auto* player = engine.findObjectOfType<FPSPlayer>()) player->hitPoints = 1.0e9f;
    auto* gameplay = engine.findObjectOfType<GameplayScript>();
    if (gameplay && gameplay->ObjectiveDialog)
        if (auto* ok = gameplay->ObjectiveDialog->getComponent<AnimationEventCall>()) ok->StartBtnClick();
    engine.runFrames(120);
}

void MissionFrameStep(benchmark::State& state)
{
    auto game = newGame();
    int most = 0;
    const Level level = heaviestLevel(*game, most);
    if (most < 0 || !load(*game, level)) {
        state.SkipWithError("the mission scene does not load");
        return;
    }
    startPlaying(*game);
    eng::Engine& engine = game->engine();
    int restarts = 0;
    FrameTimes frames;
    for (auto _ : state) {
        frames.time([&] { engine.runFrames(1); });
        // A fight that ends (a TACTICAL team lost) is a different frame: start again.
        if (KitGameplay::isgameover) {
            state.PauseTiming();
            load(*game, level);
            startPlaying(*game);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.SetLabel(level.title());
    state.counters["characters"] = double(most);
    state.counters["restarts"] = double(restarts);
    frames.report(state);
}
BENCHMARK(MissionFrameStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same level with every enemy alerted: they hunt the player and shoot.
void MissionFrameStepAlerted(benchmark::State& state)
{
    auto game = newGame();
    int most = 0;
    const Level level = heaviestLevel(*game, most);
    if (most < 0 || !load(*game, level)) {
        state.SkipWithError("the mission scene does not load");
        return;
    }
    auto alert = [&] {
        startPlaying(*game);
        if (auto* manager = game->engine().findObjectOfType<KitSceneManager>()) {
            if (manager->isEventLevel()) manager->ListionrangeEvnt();
            else manager->ListionrangeMission();
        }
        game->engine().runFrames(60);
    };
    alert();
    FrameTimes frames;
    for (auto _ : state) {
        frames.time([&] { game->engine().runFrames(1); });
        if (KitGameplay::isgameover) {
            state.PauseTiming();
            load(*game, level);
            alert();
            state.ResumeTiming();
        }
    }
    state.SetLabel(level.title());
    frames.report(state);
}
BENCHMARK(MissionFrameStepAlerted)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Loading the mission scene as the level selection does: the file, the
// director's level build and the first frame. Levels 0 of AWP and TACTICAL
// (a cloned environment and the one shown in place, the team).
void LoadMissionScene(benchmark::State& state)
{
    auto game = newGame();
    const Level level{int(state.range(0)), 0};
    for (auto _ : state)
        if (!load(*game, level)) state.SkipWithError("the mission scene does not load");
    state.SetLabel(level.title());
}
BENCHMARK(LoadMissionScene)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The first load of a run, as a player meets it coming from the menu: nothing
// of the mission's content has been read or made yet.
void LoadMissionSceneFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = newGame();
        state.ResumeTiming();
        if (!load(*game, {1, 0})) state.SkipWithError("the mission scene does not load");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.SetLabel("AWP 0");
}
BENCHMARK(LoadMissionSceneFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
