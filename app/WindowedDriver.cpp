#include "app/WindowedDriver.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Host.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlDevices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace {

// Reuses a Platform the engine already holds, so its state survives, and adds one only when there
// is none.
eng::Platform& platformOf(eng::Engine& engine)
{
    if (auto* p = engine.system<eng::Platform>()) return *p;
    return engine.emplaceSystem<eng::Platform>(engine);
}

} // namespace

// What a windowed run keeps between frames. On the heap and owned by the
// frame function: in the browser that function outlives this call's stack.
struct WindowedRun {
    WindowOptions options;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::SdlDevices> devices;
    eng::FramePacer pacer;
    std::string error;
    uint64_t last = 0;
    int frames = 0;
    int exitCode = 0;
    // The window as last told to options.windowChanged: its size as a window, and the mode.
    int keptWidth = 0, keptHeight = 0;
    bool keptFullscreen = false;
};

namespace {

// The window follows the mode the game asks for (a setting; F11 flips both), and
// whatever size and mode it ends up in is told on, to be kept for the next run.
void followWindow(WindowedRun& run, const eng::Platform& platform)
{
    eng::SdlWindow& window = *run.window;
    if (platform.fullscreen() != window.fullscreen()) window.setFullscreen(platform.fullscreen());
    int width = run.keptWidth, height = run.keptHeight;
    if (!window.fullscreen() && !(SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_MINIMIZED)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.handle(), &w, &h);
        if (w > 0 && h > 0) width = w, height = h;
    }
    if (width == run.keptWidth && height == run.keptHeight && window.fullscreen() == run.keptFullscreen) return;
    run.keptWidth = width;
    run.keptHeight = height;
    run.keptFullscreen = window.fullscreen();
    if (run.options.windowChanged) run.options.windowChanged(width, height, run.keptFullscreen);
}

// Sleeps what the pacer asks; nanosleep keeps to well under a millisecond where SDL_Delay rounds to one.
void pace(eng::FramePacer& pacer)
{
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const double sleep = pacer.afterFrame(now);
    if (sleep > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
}

} // namespace

int runWindowed(eng::Engine& engine, const WindowOptions& options)
{
    auto run = std::make_shared<WindowedRun>();
    run->options = options;
    eng::SdlWindow::Config config;
    config.title = options.title;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.vsync = options.vsync;
    run->window = eng::SdlWindow::open(config, &run->error);
    if (!run->window) {
        std::cerr << "tessmoor: cannot open the window: " << run->error << "\n";
        return 1;
    }
    // With no display SDL falls back to its offscreen driver, and the game
    // would run on where nobody can see it. Offscreen only when asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        std::cerr << "tessmoor: no display found (DISPLAY and WAYLAND_DISPLAY are not set): the game needs a "
                     "desktop session; `tessmoor play --headless` and `tessmoor screenshot` run without one\n";
        return 1;
    }
    run->renderer = eng::Renderer::create(&run->error);
    if (!run->renderer) {
        std::cerr << "tessmoor: cannot draw: " << run->error << "\n";
        return 1;
    }
    // A size kept from a larger screen shrinks to this one.
    SDL_Window* handle = run->window->handle();
    if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(handle), &usable) == 0 && usable.w > 0 &&
                           usable.h > 0 && (options.width > usable.w || options.height > usable.h)) {
        SDL_SetWindowSize(handle, std::min(options.width, usable.w), std::min(options.height, usable.h));
        SDL_SetWindowPosition(handle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    run->devices = std::make_unique<eng::SdlDevices>(engine, *run->window);
    eng::Platform& platform = platformOf(engine);
    platform.setFullscreen(run->window->fullscreen());
    run->keptWidth = options.width;
    run->keptHeight = options.height;
    run->keptFullscreen = run->window->fullscreen();
    if (options.windowChanged) options.windowChanged(run->keptWidth, run->keptHeight, run->keptFullscreen);
    run->pacer.setEnabled(options.paced && !eng::host::pacesFrames());
    run->pacer.setRefreshRate(run->window->refreshRate());
    run->pacer.setVsyncGranted(run->window->vsyncGranted());
    run->last = SDL_GetPerformanceCounter();

    // One frame per call: the desktop loops over it, the browser calls it
    // from its animation frames (and so never returns here).
    const eng::ContentLibrary* content = engine.system<eng::ContentLibrary>();
    eng::host::runMainLoop([run, &engine, &platform, content] {
        const int probe = run->options.probeFrames;
        const int maxFrames = probe > 0 ? probe : run->options.maxFrames;
        auto finish = [&] {
            engine.flush();
            if (probe > 0) {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const eng::FramePacer& pacer = run->pacer;
                std::cout << "peak-rss-kb " << usage.ru_maxrss << "\nquality-level " << platform.quality().currentLevel()
                          << "\npaced-hz " << (pacer.pacing() ? std::lround(1.0 / pacer.interval()) : 0L) << std::endl;
            }
            return false;
        };
        if (engine.quitRequested()) return finish();
        run->devices->poll();
        if (engine.quitRequested()) return finish();
        followWindow(*run, platform);
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = double(now - run->last) / double(SDL_GetPerformanceFrequency());
        run->last = now;
        eng::SdlWindow& window = *run->window;
        int w = window.drawableWidth(), h = window.drawableHeight();
        platform.setScreenSize(eng::Vec2(float(w), float(h)));
        engine.tick(dt);
        if (engine.quitRequested()) return finish();
        if (content && content->hasBrokenContent()) {
            // A scene the player moved to would be an empty world: stop and say why.
            const std::string text =
                "The game's content is broken and cannot be played:\n" + content->brokenContentReport();
            std::cerr << "tessmoor: " << text << "\n";
            tellThePlayer(text);
            run->exitCode = 3;
            return finish();
        }
        // Minimised: keep the game running but draw nothing and spare the CPU.
        if (w <= 0 || h <= 0 || (SDL_GetWindowFlags(window.handle()) & SDL_WINDOW_MINIMIZED)) {
            SDL_Delay(16);
            return true;
        }
        run->renderer->renderFrame(engine, w, h);
        ++run->frames;
        bool lastFrame = maxFrames > 0 && run->frames >= maxFrames;
        if (lastFrame && !run->options.screenshotOnExit.empty() &&
            !run->renderer->saveScreenshot(run->options.screenshotOnExit, w, h, &run->error))
            std::cerr << "tessmoor: " << run->error << "\n";
        window.swap();
        if (probe > 0 && run->frames == 1) {
            run->renderer->gl().Finish();
            auto presented = std::chrono::steady_clock::now().time_since_epoch();
            // And the CPU it took on every thread: a figure a busy machine does not inflate.
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                              usage.ru_stime.tv_usec;
            std::cout << "first-frame-ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(presented).count()
                      << "\nfirst-frame-cpu-us " << cpuUs << std::endl;
        }
        if (lastFrame) return finish();
        pace(run->pacer);
        return true;
    });
    return run->exitCode;
}

void tellThePlayer(const std::string& text)
{
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string driver = asked ? asked : "";
    if (driver == "offscreen" || driver == "dummy") return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Tessmoor Sniper", wrapForDialog(text).c_str(), nullptr);
}

std::string wrapForDialog(const std::string& text, size_t width)
{
    std::string out;
    size_t lineStart = 0;  // in out
    size_t lastSpace = std::string::npos;
    for (const char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
            continue;
        }
        if (c == ' ') lastSpace = out.size() - 1;
        if (out.size() - lineStart > width && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

bool renderOffscreenScreenshot(eng::Engine& engine, int frames, const std::string& pngPath, int width, int height)
{
    // Out-of-range sizes are adjusted, not refused: 5 becomes 16 and 10000 becomes 8192.
    width = std::clamp(width, 16, 8192);
    height = std::clamp(height, 16, 8192);
    // Offscreen needs no display; where SDL lacks that driver a hidden window does the same.
    bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    eng::SdlWindow::Config config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.resizable = false;
    config.vsync = false;
    std::string error;
    auto window = eng::SdlWindow::open(config, &error);
    // The second attempt is made only if the user named no driver in the environment; an explicit
    // choice that fails is reported as it is.
    if (!window && !chosen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
        window = eng::SdlWindow::open(config, &error);
    }
    if (!window) {
        std::cerr << "tessmoor: screenshot: " << error << "\n";
        return false;
    }
    auto renderer = eng::Renderer::create(&error);
    if (!renderer) {
        std::cerr << "tessmoor: screenshot: " << error << "\n";
        return false;
    }
    int w = window->drawableWidth(), h = window->drawableHeight();
    platformOf(engine).setScreenSize(eng::Vec2(float(w), float(h)));
    // Zero or negative counts still run one frame, so the scene has been ticked before it is
    // drawn.
    engine.runFrames(std::max(frames, 1), 1.0 / 60.0);
    renderer->renderFrame(engine, w, h);
    if (!renderer->saveScreenshot(pngPath, w, h, &error)) {
        std::cerr << "tessmoor: screenshot: " << error << "\n";
        return false;
    }
    return true;
}
