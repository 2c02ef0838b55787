// Drawing speed offscreen under whatever OpenGL the machine has (Mesa's
// llvmpipe on CI): frames per second of the heavy demo town at 1280x720 for
// the low and high quality levels, and the time from nothing (no SDL, no
// window) to the first finished frame of the town.
#include "app/WindowedDriver.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "tests/render/DemoTown.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Everything needed to draw the town, with members declared in dependency order. Destruction runs
// backwards: the engine goes before the type registry it was built from, and the renderer before
// the window whose GL context it uses.
struct Stage {
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Renderer> renderer;
    eng::TypeRegistry types;
    std::unique_ptr<eng::Engine> engine;
    std::string error;

    // Returns false with the reason in error when the window or renderer cannot be made; engine is
    // then still null, so frame() must not be called.
    bool open(int quality)
    {
        // Set before the window opens, as SDL reads the hint when its video part starts; a driver
        // named in the environment is left alone.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        eng::SdlWindow::Config config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        // With vsync on, the swap could wait for the display and cap the measured frame rate.
        config.vsync = false;
        window = eng::SdlWindow::open(config, &error);
        if (!window) return false;
        renderer = eng::Renderer::create(&error);
        if (!renderer) return false;
        eng::registerGraphicsTypes(types);
        eng::registerUITypes(types);
        engine = std::make_unique<eng::Engine>(types);
        engine->emplaceSystem<eng::Input>(engine->time());
        engine->emplaceSystem<eng::Platform>(*engine).quality().setLevel(quality);
        engine->emplaceSystem<eng::UISystem>(*engine);
        demo::TownOptions heavy;
        heavy.rows = 6;
        heavy.crowd = 40;
        demo::buildTown(*engine, heavy);
        return true;
    }
    void frame()
    {
        // The step is fixed whatever the real frame time, so slow and fast machines simulate the
        // same sequence of frames.
        engine->tick(1.0 / 60.0);
        renderer->renderFrame(*engine, kWidth, kHeight);
        window->swap();
    }
};

void BM_TownFrame(benchmark::State& state)
{
    Stage stage;
    if (!stage.open(int(state.range(0)))) {
        state.SkipWithError(("no OpenGL context: " + stage.error).c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) stage.frame();  // uploads, shader variants, static batches
    // Waits for the warm-up frames to finish, so that their queued work is not charged to the
    // timed ones.
    stage.renderer->gl().Finish();
    auto start = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state) {
        stage.frame();
        ++frames;
    }
    // Drains the queue again before the clock is read, so fps counts finished frames: 300 frames
    // in 4 seconds give 75.
    stage.renderer->gl().Finish();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const eng::RenderStats& s = stage.renderer->stats();
    state.counters["fps"] = double(frames) / seconds;
    state.counters["draws"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["objects"] = double(stage.engine->activeScene().rootCount());
}
// Quality level 1 is the game's low setting, 4 its high one.
BENCHMARK(BM_TownFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_StartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // The clock starts before the Stage exists, so opening SDL, making the context and
        // building the town all count.
        auto start = std::chrono::steady_clock::now();
        {
            Stage stage;
            if (!stage.open(4)) {
                state.SkipWithError(("no OpenGL context: " + stage.error).c_str());
                return;
            }
            stage.frame();
            stage.renderer->gl().Finish();
            // Taken inside the scope, before the Stage is destroyed, which keeps teardown out of
            // the reported time.
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        // Runs once the Stage has released its window, and shuts SDL down so that the next
        // iteration has to start it afresh.
        SDL_Quit();
    }
}
// Manual time makes the benchmark use the value from SetIterationTime instead of timing the whole
// loop body.
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
