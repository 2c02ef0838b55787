// The real game drawn windowed offscreen under whatever OpenGL the machine has
// (Mesa's llvmpipe on CI) at 1280x720: frames per second of the heaviest
// mission level (the real Gameplay scene through the game's own set-up, its
// briefing confirmed, the player's view unzoomed and through the scope) at
// the low and high quality levels; and, from a child `tessmoor` process, the
// time from process start to the first presented frame and the windowed
// resident memory.
//
// Which level is heaviest was found by the survey below (run it with
// TESSMOOR_LEVEL_SURVEY=1; it draws every campaign and event level from the
// player's first view): event level 4, the hotel siege in the city, draws
// the most triangles, draw calls and shadow casters.
#include "app/BotControls.h"
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kHeaviestEvent = 4;  // as --event counts, from 1

constexpr const char* kOk = "StartBtnClick";
constexpr const char* kTutorialEnd = "TutorialEndClick";
constexpr const char* kFire = "fireButtonClicked";
constexpr const char* kZoom = "zoomButtonClicked";

std::unique_ptr<eng::SdlWindow> openWindow(std::string& error)
{
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    eng::SdlWindow::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vsync = false;
    return eng::SdlWindow::open(config, &error);
}

// A level of the real game, played to the point where the player has the controls.
struct Level {
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<Game> game;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<BotControls> controls;
    std::string error;

    bool open(int mission, int level, int eventLevel, int quality)
    {
        window = openWindow(error);
        if (!window) {
            error = "no OpenGL context: " + error;
            return false;
        }
        renderer = eng::Renderer::create(&error);
        if (!renderer) return false;
        GameOptions options;
        options.prefsPath = ":memory:";
        options.writeAnalytics = false;
        game = std::make_unique<Game>(std::move(options));
        game->engine().system<eng::Platform>()->quality().setLevel(quality);
        if (eventLevel > 0) startEventLevel(game->prefs(), eventLevel - 1);
        else startCampaignLevel(game->prefs(), mission, level);
        if (!game->loadScene("Gameplay")) {
            error = "no Gameplay scene";
            return false;
        }
        controls = std::make_unique<BotControls>(game->engine());
        // The briefing (or the first mission's tutorial) until its button, then the controls.
        for (int i = 0; i < 60 * 40 && !controls->available(kFire); ++i) {
            if (!controls->tap(kOk)) controls->tap(kTutorialEnd);
            step();
        }
        if (!controls->available(kFire)) {
            error = "the briefing never gave the player the controls";
            return false;
        }
        for (int i = 0; i < 30; ++i) step();  // the rifle raised, uploads and shader variants done
        return true;
    }
    void step()
    {
        controls->beforeFrame();
        game->engine().tick(1.0 / 60.0);
    }
    void frame()
    {
        step();
        renderer->renderFrame(game->engine(), kWidth, kHeight);
        window->swap();
    }
    bool zoom(bool on)
    {
        if (!controls->hold(kZoom, on)) return false;
        for (int i = 0; i < 60; ++i) frame();  // the scope comes up
        return true;
    }
};

struct Measured {
    double fps = 0.0;
    double cpuPerFrame = 0.0;  // seconds of every thread of the process, the driver's included
    eng::RenderStats stats;
};

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Wall-clock frames per second, and the CPU the frames took on all threads:
// a software renderer's cost that a busy machine does not inflate.
template <class Loop>
Measured measure(Level& level, Loop&& loop)
{
    level.renderer->gl().Finish();
    auto start = std::chrono::steady_clock::now();
    double cpuStart = processCpuSeconds();
    int64_t frames = loop();
    level.renderer->gl().Finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = processCpuSeconds() - cpuStart;
    return {double(frames) / seconds, cpu / double(std::max<int64_t>(frames, 1)), level.renderer->stats()};
}

void report(benchmark::State& state, const Measured& m)
{
    state.counters["fps"] = m.fps;
    state.counters["cpu_ms_per_frame"] = m.cpuPerFrame * 1e3;
    state.counters["draws"] = m.stats.drawCalls;
    state.counters["triangles"] = m.stats.triangles;
    state.counters["casters"] = m.stats.shadowCasters;
    state.counters["cameras"] = m.stats.cameras;
    state.counters["shadow_rebuilds"] = m.stats.shadowRebuilds;
}

// Args: quality, zoomed.
void BM_HeaviestLevelFrame(benchmark::State& state)
{
    Level level;
    if (!level.open(0, 0, kHeaviestEvent, int(state.range(0)))) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    if (state.range(1) && !level.zoom(true)) {
        state.SkipWithError("no zoom control");
        return;
    }
    for (int i = 0; i < 10; ++i) level.frame();
    // TESSMOOR_BENCH_SHOTS=DIR keeps a picture of what was measured.
    if (const char* dir = std::getenv("TESSMOOR_BENCH_SHOTS"))
        level.renderer->saveScreenshot(std::string(dir) + "/" + std::to_string(state.range(0)) +
                                           (state.range(1) ? "-scope.png" : "-view.png"),
                                       kWidth, kHeight);
    Measured m = measure(level, [&] {
        int64_t frames = 0;
        for (auto _ : state) {
            level.frame();
            ++frames;
        }
        return frames;
    });
    report(state, m);
}
BENCHMARK(BM_HeaviestLevelFrame)
    ->ArgNames({"quality", "scope"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// ---- the child process: `tessmoor play` straight into the heaviest level

std::string tessmoorPath()
{
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string();
    dir = dir.substr(0, dir.rfind('/'));         // .../bench
    return dir.substr(0, dir.rfind('/')) + "/tessmoor";
}

struct ChildRun {
    double firstFrameSeconds = -1.0;  // process start to the first presented frame
    double peakResidentMb = -1.0;
    std::string error;
};

// Runs `tessmoor play` (into the heaviest level, or from the boot splash as a
// player starts it) with --exit-after-frames, which makes it print when
// its first frame was presented and its peak resident memory, then quit.
ChildRun runChild(int quality, int frames, bool heaviestLevel = true)
{
    ChildRun run;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        run.error = "no pipe";
        return run;
    }
    std::string exe = tessmoorPath();
    std::string q = std::to_string(quality), e = std::to_string(kHeaviestEvent);
    std::string framesText = std::to_string(frames);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (heaviestLevel)
            execl(exe.c_str(), exe.c_str(), "play", "--prefs", ":memory:", "--event", e.c_str(), "--quality",
                  q.c_str(), "--exit-after-frames", framesText.c_str(), static_cast<char*>(nullptr));
        else
            execl(exe.c_str(), exe.c_str(), "play", "--prefs", ":memory:", "--quality", q.c_str(),
                  "--exit-after-frames", framesText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    std::string output;
    char buf[512];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) output.append(buf, size_t(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = exe + " play did not run (exit " + std::to_string(WEXITSTATUS(status)) + ")";
        return run;
    }
    // Both clocks are the system's monotonic clock.
    long long presentedNs = 0, peakKb = 0;
    if (const char* p = std::strstr(output.c_str(), "first-frame-ns "))
        std::sscanf(p, "first-frame-ns %lld", &presentedNs);
    if (const char* p = std::strstr(output.c_str(), "peak-rss-kb ")) std::sscanf(p, "peak-rss-kb %lld", &peakKb);
    if (presentedNs <= 0) {
        run.error = "tessmoor printed no first-frame time";
        return run;
    }
    auto startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    run.firstFrameSeconds = double(presentedNs - startNs) * 1e-9;
    run.peakResidentMb = double(peakKb) / 1024.0;
    return run;
}

// Args: quality, straight into the heaviest level (1) or the boot splash (0).
void BM_ProcessStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        ChildRun run = runChild(int(state.range(0)), 1, state.range(1) != 0);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.firstFrameSeconds);
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->ArgNames({"quality", "level"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_WindowedResidentMemory(benchmark::State& state)
{
    double mb = 0.0;
    for (auto _ : state) {
        // Ten seconds of play at 60 Hz: every mesh, texture and shader variant of the briefing in use.
        ChildRun run = runChild(int(state.range(0)), 600);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        mb = run.peakResidentMb;
    }
    state.counters["peak_rss_mb"] = mb;
}
BENCHMARK(BM_WindowedResidentMemory)->ArgName("quality")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// ---- which level is heaviest (TESSMOOR_LEVEL_SURVEY=1)

void BM_LevelSurvey(benchmark::State& state)
{
    int index = int(state.range(0));
    int mission = index < 20 ? index / 5 + 1 : 0, level = index % 5, eventLevel = index < 20 ? 0 : index - 19;
    Level lv;
    if (!lv.open(mission, level, eventLevel, 4)) {
        state.SkipWithError(lv.error.c_str());
        return;
    }
    Measured m = measure(lv, [&] {
        int64_t frames = 0;
        for (auto _ : state) {
            lv.frame();
            ++frames;
        }
        return frames;
    });
    report(state, m);
    state.SetLabel(eventLevel ? "event " + std::to_string(eventLevel)
                              : "mission " + std::to_string(mission) + " level " + std::to_string(level + 1));
}

const bool kSurveyRegistered = [] {
    if (std::getenv("TESSMOOR_LEVEL_SURVEY"))
        benchmark::RegisterBenchmark("BM_LevelSurvey", BM_LevelSurvey)
            ->DenseRange(0, 24)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(1.0);
    return true;
}();

} // namespace
