#include "app/WindowedDriver.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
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

namespace {

eng::Platform& platformOf(eng::Engine& engine)
{
    if (auto* p = engine.system<eng::Platform>()) return *p;
    return engine.emplaceSystem<eng::Platform>(engine);
}

} // namespace

int runWindowed(eng::Engine& engine, const WindowOptions& options)
{
    eng::SdlWindow::Config config;
    config.title = options.title;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.vsync = options.vsync;
    std::string error;
    auto window = eng::SdlWindow::open(config, &error);
    if (!window) {
        std::cerr << "tessmoor: cannot open the window: " << error << "\n";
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
    auto renderer = eng::Renderer::create(&error);
    if (!renderer) {
        std::cerr << "tessmoor: cannot draw: " << error << "\n";
        return 1;
    }
    // A size kept from a larger screen shrinks to this one.
    if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window->handle()), &usable) == 0 &&
                           (options.width > usable.w || options.height > usable.h) && usable.w > 0 && usable.h > 0) {
        SDL_SetWindowSize(window->handle(), std::min(options.width, usable.w), std::min(options.height, usable.h));
        SDL_SetWindowPosition(window->handle(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    eng::SdlDevices devices(engine, *window);
    eng::Platform& platform = platformOf(engine);
    platform.setFullscreen(window->fullscreen());
    struct WindowState {
        int width, height;
        bool fullscreen;
        bool operator==(const WindowState&) const = default;
    };
    WindowState reported{options.width, options.height, window->fullscreen()};
    if (options.windowChanged) options.windowChanged(reported.width, reported.height, reported.fullscreen);

    const eng::ContentLibrary* content = engine.system<eng::ContentLibrary>();
    const int probe = options.probeFrames;
    const int maxFrames = probe > 0 ? probe : options.maxFrames;

    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    int frames = 0;
    while (!engine.quitRequested()) {
        devices.poll();
        if (engine.quitRequested()) break;
        // The game's choice of mode, and the size a window had, for the next run.
        if (platform.fullscreen() != window->fullscreen()) window->setFullscreen(platform.fullscreen());
        WindowState state = reported;
        state.fullscreen = window->fullscreen();
        if (!state.fullscreen && !(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_MINIMIZED)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window->handle(), &ww, &wh);
            if (ww > 0 && wh > 0) state.width = ww, state.height = wh;
        }
        if (!(state == reported)) {
            reported = state;
            if (options.windowChanged) options.windowChanged(state.width, state.height, state.fullscreen);
        }
        uint64_t now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / frequency;
        last = now;
        int w = window->drawableWidth(), h = window->drawableHeight();
        platform.setScreenSize(eng::Vec2(float(w), float(h)));
        engine.tick(dt);
        if (engine.quitRequested()) break;
        if (content && content->hasBrokenContent()) {
            // A scene the player moved to would be an empty world: stop and say why.
            std::cerr << "tessmoor: the game's content is broken and cannot be played:\n"
                      << content->brokenContentReport() << "\n";
            engine.flush();
            return 3;
        }
        // Minimised: keep the game running but draw nothing and spare the CPU.
        if (w <= 0 || h <= 0 || (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_MINIMIZED)) {
            SDL_Delay(16);
            continue;
        }
        renderer->renderFrame(engine, w, h);
        ++frames;
        bool lastFrame = maxFrames > 0 && frames >= maxFrames;
        if (lastFrame && !options.screenshotOnExit.empty() &&
            !renderer->saveScreenshot(options.screenshotOnExit, w, h, &error))
            std::cerr << "tessmoor: " << error << "\n";
        window->swap();
        if (probe > 0 && frames == 1) {
            renderer->gl().Finish();
            auto presented = std::chrono::steady_clock::now().time_since_epoch();
            // And the CPU it took on every thread: a figure a busy machine does not inflate.
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            long long cpuUs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL + usage.ru_utime.tv_usec +
                              usage.ru_stime.tv_usec;
            std::cout << "first-frame-ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(presented).count()
                      << "\nfirst-frame-cpu-us " << cpuUs << std::endl;
        }
        if (lastFrame) break;
    }
    engine.flush();
    if (probe > 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::cout << "peak-rss-kb " << usage.ru_maxrss << std::endl;
    }
    return 0;
}

bool renderOffscreenScreenshot(eng::Engine& engine, int frames, const std::string& pngPath, int width, int height)
{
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
    engine.runFrames(std::max(frames, 1), 1.0 / 60.0);
    renderer->renderFrame(engine, w, h);
    if (!renderer->saveScreenshot(pngPath, w, h, &error)) {
        std::cerr << "tessmoor: screenshot: " << error << "\n";
        return false;
    }
    return true;
}
