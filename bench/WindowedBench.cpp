// The real game drawn windowed under whatever OpenGL the machine has (Mesa's
// llvmpipe on CI) at 1280x720: the heaviest mission level (the real Gameplay
// scene through the game's own set-up) in its briefing, as a player first
// sees it with the intro camera moving, and in play after the briefing is
// confirmed, unzoomed and through the scope, at the low and high quality
// levels, with llvmpipe given 2 rasteriser threads (a two-core machine) and 8.
// Each case reports frames per second and the frame-to-frame times' p50, p90,
// p99 and max. One set of cases draws into a real X window (Xvfb), so the
// figure includes putting the picture on screen as a player sees it. From a
// child `tessmoor` process: the time from process start to the first
// presented frame and the windowed peak resident memory at every level.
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
#include "engine/prefs/PrefStore.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Renderer.h"
#include "game/progress/ProgressKeys.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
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
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kHeaviestEvent = 4;  // as --event counts, from 1

constexpr const char* kOk = "StartBtnClick";
constexpr const char* kTutorialEnd = "TutorialEndClick";
constexpr const char* kFire = "fireButtonClicked";
constexpr const char* kZoom = "zoomButtonClicked";

// Where a case draws: SDL's offscreen driver (no display needed), or a real
// window on an X server (the Xvfb the X-window cases start).
enum class Surface { Offscreen, XWindow };

std::unique_ptr<eng::SdlWindow> openWindow(Surface surface, std::string& error)
{
    if (surface == Surface::XWindow) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    else if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    eng::SdlWindow::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = surface == Surface::Offscreen;
    config.resizable = false;
    config.vsync = false;
    return eng::SdlWindow::open(config, &error);
}

// The player's settings for a case, stored as the settings screen stores
// them: low and high as such, the other levels (which the screen cannot
// choose) under low. The level measured is held as `--quality` holds it, so
// the mission's settings panel re-applying the stored setting leaves it.
void storeDisplaySettings(eng::PrefStore& prefs, int quality, bool dynamic)
{
    Keys::Graphics.set(prefs, quality == eng::QualitySettings::kHigh ? 1 : 0);
    Keys::DynamicResolution.set(prefs, dynamic ? 0 : 1);
}

// llvmpipe's rasteriser threads of this process: the threads its screen
// started, named llvmpipe-N. 0 on a hardware driver.
int rasterThreads()
{
    int n = 0;
    char path[64];
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", e->d_name);
        if (FILE* f = std::fopen(path, "r")) {
            char name[32] = {};
            if (std::fgets(name, sizeof name, f) && std::strncmp(name, "llvmpipe-", 9) == 0) ++n;
            std::fclose(f);
        }
    }
    closedir(dir);
    return n;
}

// A level of the real game, played to its briefing or to the point where the
// player has the controls.
struct Level {
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<Game> game;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<BotControls> controls;
    std::string error;

    // threads: llvmpipe's rasteriser threads (read when its screen starts); 0 leaves the driver's choice.
    bool open(int mission, int level, int eventLevel, int quality, int threads = 0, bool play = true,
              Surface surface = Surface::Offscreen, bool dynamic = false)
    {
        if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        window = openWindow(surface, error);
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
        storeDisplaySettings(game->prefs(), quality, dynamic);
        eng::QualitySettings& settings = game->engine().system<eng::Platform>()->quality();
        settings.holdLevel(quality);
        settings.setDynamicResolution(dynamic);
        if (eventLevel > 0) startEventLevel(game->prefs(), eventLevel - 1);
        else startCampaignLevel(game->prefs(), mission, level);
        if (!game->loadScene("Gameplay")) {
            error = "no Gameplay scene";
            return false;
        }
        controls = std::make_unique<BotControls>(game->engine());
        if (!play) {
            // The briefing as it opens: uploads and shader variants done, the intro camera on its way.
            for (int i = 0; i < 10; ++i) frame();
            return drawsAt(quality);
        }
        // The briefing (or the first mission's tutorial) until its button, then the controls.
        for (int i = 0; i < 60 * 40 && !controls->available(kFire); ++i) {
            if (!controls->tap(kOk)) controls->tap(kTutorialEnd);
            step();
        }
        if (!controls->available(kFire)) {
            error = "the briefing never gave the player the controls";
            return false;
        }
        for (int i = 0; i < 30; ++i) step();  // the rifle raised
        for (int i = 0; i < 10; ++i) frame(); // uploads and shader variants done
        return drawsAt(quality);
    }
    // A case measures the level it names or none at all.
    bool drawsAt(int quality)
    {
        const int drawn = game->engine().system<eng::Platform>()->quality().currentLevel();
        if (drawn == quality) return true;
        error = "drew at quality " + std::to_string(drawn) + ", not " + std::to_string(quality);
        return false;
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
    double busiestThreadPerFrame = 0.0;  // seconds of the thread that worked most
    // Frame-to-frame times (one swap to the next), seconds.
    double p50 = 0.0, p90 = 0.0, p99 = 0.0, max = 0.0;
    int rebuilds = 0;          // static shadow map draws over the whole run
    int uiDraws = 0;           // draw calls of the 2D layer (overlays and UI) in the last frame
    double viewScale = 0.0;    // mean share of the window's width the 3D view was drawn at
    eng::RenderStats stats;
};

// CPU time of each thread of this process (its scheduler's figure, in ns), by thread id.
std::vector<std::pair<int, long long>> threadCpuNs()
{
    std::vector<std::pair<int, long long>> out;
    DIR* dir = opendir("/proc/self/task");
    if (!dir) return out;
    char path[64];
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::snprintf(path, sizeof path, "/proc/self/task/%s/schedstat", e->d_name);
        if (FILE* f = std::fopen(path, "r")) {
            long long ns = 0;
            if (std::fscanf(f, "%lld", &ns) == 1) out.emplace_back(std::atoi(e->d_name), ns);
            std::fclose(f);
        }
    }
    closedir(dir);
    return out;
}

// The most CPU any one thread spent between two snapshots: on a machine with
// a core free for each thread, the frame cannot be shorter than this, and a
// busy machine does not inflate it.
double busiestThreadSeconds(const std::vector<std::pair<int, long long>>& before,
                            const std::vector<std::pair<int, long long>>& after)
{
    long long most = 0;
    for (auto [tid, ns] : after) {
        long long start = 0;
        for (auto [t, n] : before)
            if (t == tid) start = n;
        most = std::max(most, ns - start);
    }
    return double(most) * 1e-9;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Wall-clock frames per second and frame times, and the CPU the frames took
// on all threads: a software renderer's cost that a busy machine does not inflate.
Measured measure(benchmark::State& state, Level& level)
{
    level.renderer->gl().Finish();
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(4096);
    double cpuStart = processCpuSeconds();
    const auto threadsStart = threadCpuNs();
    int rebuildsStart = level.renderer->shadowRebuilds();
    auto start = Clock::now(), last = start;
    double scales = 0.0;
    for (auto _ : state) {
        level.frame();
        scales += double(level.renderer->viewWidth()) / double(kWidth);
        auto now = Clock::now();
        times.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    level.renderer->gl().Finish();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Measured m;
    m.cpuPerFrame = (processCpuSeconds() - cpuStart) / double(std::max<size_t>(times.size(), 1));
    m.busiestThreadPerFrame = busiestThreadSeconds(threadsStart, threadCpuNs()) / double(std::max<size_t>(times.size(), 1));
    m.fps = double(times.size()) / seconds;
    m.rebuilds = level.renderer->shadowRebuilds() - rebuildsStart;
    m.viewScale = scales / double(std::max<size_t>(times.size(), 1));
    m.stats = level.renderer->stats();
    m.uiDraws = level.renderer->painter().drawCalls();
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        auto at = [&](double q) { return times[std::min(times.size() - 1, size_t(q * double(times.size())))]; };
        m.p50 = at(0.5);
        m.p90 = at(0.9);
        m.p99 = at(0.99);
        m.max = times.back();
    }
    return m;
}

void report(benchmark::State& state, const Measured& m, int frames)
{
    state.counters["fps"] = m.fps;
    state.counters["p50_ms"] = m.p50 * 1e3;
    state.counters["p90_ms"] = m.p90 * 1e3;
    state.counters["p99_ms"] = m.p99 * 1e3;
    state.counters["max_ms"] = m.max * 1e3;
    state.counters["cpu_ms_per_frame"] = m.cpuPerFrame * 1e3;
    state.counters["busiest_thread_ms"] = m.busiestThreadPerFrame * 1e3;
    state.counters["draws"] = m.stats.drawCalls;
    state.counters["ui_draws"] = m.uiDraws;
    state.counters["triangles"] = m.stats.triangles;
    state.counters["casters"] = m.stats.shadowCasters;
    state.counters["cameras"] = m.stats.cameras;
    state.counters["shadow_rebuilds_per_frame"] = double(m.rebuilds) / double(std::max(frames, 1));
    state.counters["raster_threads"] = rasterThreads();
    state.counters["view_scale"] = m.viewScale;
}

// TESSMOOR_BENCH_SHOTS=DIR keeps a picture of what was measured.
void keepPicture(Level& level, const std::string& name)
{
    if (const char* dir = std::getenv("TESSMOOR_BENCH_SHOTS"))
        level.renderer->saveScreenshot(std::string(dir) + "/" + name + ".png", kWidth, kHeight);
}

void runLevelCase(benchmark::State& state, int quality, int threads, bool play, bool scoped, Surface surface,
                  bool dynamic)
{
    Level level;
    if (!level.open(0, 0, kHeaviestEvent, quality, threads, play, surface, dynamic)) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    if (scoped && !level.zoom(true)) {
        state.SkipWithError("no zoom control");
        return;
    }
    // Dynamic resolution finds its scale over the first second.
    if (dynamic)
        for (int i = 0; i < 90; ++i) level.frame();
    keepPicture(level, std::string(surface == Surface::XWindow ? "x-" : "") + std::to_string(quality) +
                           (play ? (scoped ? "-scope" : "-view") : "-briefing") + "-t" + std::to_string(threads) +
                           (dynamic ? "-dyn" : ""));
    Measured m = measure(state, level);
    report(state, m, int(state.iterations()));
}

// Args: quality, rasteriser threads, briefing (0) or play (1), through the
// scope, dynamic resolution (the player's default; off shows the cost of
// drawing at the level's own scale).
void BM_HeaviestLevelFrame(benchmark::State& state)
{
    runLevelCase(state, int(state.range(0)), int(state.range(1)), state.range(2) != 0, state.range(3) != 0,
                 Surface::Offscreen, state.range(4) != 0);
}
BENCHMARK(BM_HeaviestLevelFrame)
    ->ArgNames({"quality", "threads", "play", "scope", "dynamic"})
    ->ArgsProduct({{1, 4}, {2, 8}, {0}, {0}, {0, 1}})
    ->ArgsProduct({{1, 4}, {2, 8}, {1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// ---- a real X window: an Xvfb of this benchmark's own

class XServer {
public:
    // Starts Xvfb on a free display; false with the reason when there is none.
    bool start(std::string& error)
    {
        int n = 90;
        for (; n < 140; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (access(lock.c_str(), F_OK) != 0 && access(sock.c_str(), F_OK) != 0) break;
        }
        display_ = ":" + std::to_string(n);
        std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
        pid_ = fork();
        if (pid_ == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", display_.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100; ++i) {
            if (access(sock.c_str(), F_OK) == 0) {
                setenv("DISPLAY", display_.c_str(), 1);
                return true;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                error = "Xvfb did not start (apt-get install xvfb)";
                return false;
            }
            usleep(50000);
        }
        error = "Xvfb opened no display";
        return false;
    }
    ~XServer()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Args: quality, rasteriser threads, briefing (0) or play (1), dynamic resolution.
void BM_XWindowFrame(benchmark::State& state)
{
    XServer x;
    std::string error;
    if (!x.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    runLevelCase(state, int(state.range(0)), int(state.range(1)), state.range(2) != 0, false, Surface::XWindow,
                 state.range(3) != 0);
}
BENCHMARK(BM_XWindowFrame)
    ->ArgNames({"quality", "threads", "play", "dynamic"})
    ->ArgsProduct({{1, 4}, {2}, {0, 1}, {0, 1}})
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
    double firstFrameCpuSeconds = -1.0;  // CPU of every thread until then
    double peakResidentMb = -1.0;
    int qualityLevel = -1;  // the level the child drew at the end
    std::string error;
};

// Runs `tessmoor play` (into the heaviest level, or from the boot splash as a
// player starts it) with --exit-after-frames, which makes it print when
// its first frame was presented and its peak resident memory, then quit.
// threads: llvmpipe's rasteriser threads, 0 for the driver's choice.
ChildRun runChild(int quality, int frames, bool heaviestLevel, int threads)
{
    ChildRun run;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        run.error = "no pipe";
        return run;
    }
    std::string exe = tessmoorPath();
    // A store of its own with the level chosen as the settings screen would.
    char prefsPath[] = "/tmp/windowedbench-XXXXXX";
    int prefsFd = mkstemp(prefsPath);
    if (prefsFd < 0) {
        run.error = "no temporary store";
        return run;
    }
    close(prefsFd);
    std::remove(prefsPath);
    {
        eng::PrefStore store;
        store.Open(prefsPath);
        storeDisplaySettings(store, quality, true);
        store.Close();
    }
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
        if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        if (heaviestLevel)
            execl(exe.c_str(), exe.c_str(), "play", "--prefs", prefsPath, "--event", e.c_str(), "--quality",
                  q.c_str(), "--exit-after-frames", framesText.c_str(), "--unpaced", static_cast<char*>(nullptr));
        else
            execl(exe.c_str(), exe.c_str(), "play", "--prefs", prefsPath, "--quality", q.c_str(),
                  "--exit-after-frames", framesText.c_str(), "--unpaced", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFd[1]);
    std::string output;
    char buf[512];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) output.append(buf, size_t(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((std::string(prefsPath) + suffix).c_str());
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.error = exe + " play did not run (exit " + std::to_string(WEXITSTATUS(status)) + ")";
        return run;
    }
    // Both clocks are the system's monotonic clock.
    long long presentedNs = 0, peakKb = 0, cpuUs = -1;
    if (const char* p = std::strstr(output.c_str(), "first-frame-cpu-us ")) std::sscanf(p, "first-frame-cpu-us %lld", &cpuUs);
    if (const char* p = std::strstr(output.c_str(), "first-frame-ns "))
        std::sscanf(p, "first-frame-ns %lld", &presentedNs);
    if (const char* p = std::strstr(output.c_str(), "peak-rss-kb ")) std::sscanf(p, "peak-rss-kb %lld", &peakKb);
    if (const char* p = std::strstr(output.c_str(), "quality-level ")) std::sscanf(p, "quality-level %d", &run.qualityLevel);
    if (run.qualityLevel != quality) {
        run.error = "tessmoor drew at quality " + std::to_string(run.qualityLevel) + ", not " + std::to_string(quality);
        return run;
    }
    if (presentedNs <= 0) {
        run.error = "tessmoor printed no first-frame time";
        return run;
    }
    auto startNs = std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
    run.firstFrameSeconds = double(presentedNs - startNs) * 1e-9;
    run.peakResidentMb = double(peakKb) / 1024.0;
    run.firstFrameCpuSeconds = double(cpuUs) * 1e-6;
    return run;
}

// Args: quality, straight into the heaviest level (1) or the boot splash (0), rasteriser threads.
void BM_ProcessStartToFirstFrame(benchmark::State& state)
{
    double cpu = 0.0;
    for (auto _ : state) {
        ChildRun run = runChild(int(state.range(0)), 1, state.range(1) != 0, int(state.range(2)));
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.firstFrameSeconds);
        cpu += run.firstFrameCpuSeconds;
    }
    state.counters["cpu_ms"] = cpu * 1e3 / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->ArgNames({"quality", "level", "threads"})
    ->Args({1, 0, 2})
    ->Args({1, 1, 2})
    ->Args({4, 1, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

// Args: quality, rasteriser threads, where: the heaviest level straight
// from the command line (0) or the boot splash and the main menu (1), as a
// player starts the game.
void BM_WindowedResidentMemory(benchmark::State& state)
{
    const bool menu = state.range(2) != 0;
    double mb = 0.0;
    for (auto _ : state) {
        // Ten seconds of the briefing at 60 Hz: every mesh, texture and shader variant it uses; or
        // the splash and fifteen of the menu, its showroom drawn.
        ChildRun run = runChild(int(state.range(0)), menu ? 900 : 600, !menu, int(state.range(1)));
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        mb = run.peakResidentMb;
    }
    state.counters["peak_rss_mb"] = mb;
}
BENCHMARK(BM_WindowedResidentMemory)
    ->ArgNames({"quality", "threads", "menu"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {2}, {0}})
    ->Args({1, 8, 0})
    ->Args({4, 8, 0})
    ->Args({1, 2, 1})
    ->Args({4, 2, 1})
    ->Unit(benchmark::kMillisecond)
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
    report(state, measure(state, lv), int(state.iterations()));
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
