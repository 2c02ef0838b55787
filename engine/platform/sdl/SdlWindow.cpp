/*
 * Creates the SDL window and its GL context as a pair and wraps the calls that act on them. open()
 * tries each GL profile in turn and returns a window only when a context came with it, so the
 * other methods can use window_ unchecked. Whatever a failed attempt leaves behind is released by
 * the destructor, which copes with a half-built object.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

namespace eng {

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, std::string* error)
{
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("SDL video: ") + SDL_GetError();
            return nullptr;
        }
        // Only the object that started SDL video shuts it down; if it was already running, it is
        // left running.
        w->ownsVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;

    // Desktop core profile first, then ES 3.0 (phones, some embedded drivers).
    const int profiles[2][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    std::string lastError;
    // SDL reads these attributes when it creates the window and context, so each profile needs a
    // fresh window.
    for (const auto& p : profiles) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // No depth buffer: the renderer draws the 3D view into a picture of
        // its own, and a window without one lets Mesa's software renderer put
        // that picture and the UI on screen through its fast paths.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
        if (!w->window_) {
            lastError = SDL_GetError();
            // Only the last attempt's reason survives: if both profiles fail, the caller sees the
            // ES one.
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = p[0] == SDL_GL_CONTEXT_PROFILE_ES;
            break;
        }
        lastError = SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor does not destroy the same window again if no later
        // attempt succeeds.
        w->window_ = nullptr;
    }
    if (!w->context_) {
        if (error) *error = "no OpenGL 3.3 or OpenGL ES 3.0 context: " + lastError;
        return nullptr;  // the destructor gives SDL video back
    }
    // The swap interval belongs to the current context, so this comes before setVsync.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->fullscreen_ = config.fullscreen;
    w->setVsync(config.vsync);
    return w;
}

SdlWindow::~SdlWindow()
{
    // The context goes before its window, and SDL video last, since both depend on it.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

int SdlWindow::drawableWidth() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void SdlWindow::setFullscreen(bool on)
{
    // The flag follows only a successful switch, so after a failure toggleFullscreen asks for the
    // same mode again.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

bool SdlWindow::setVsync(bool on)
{
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync where offered, plain vsync otherwise.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

// Adaptive sync reports -1, so anything but 0 counts as waiting.
bool SdlWindow::vsyncGranted() const { return SDL_GL_GetSwapInterval() != 0; }

int SdlWindow::refreshRate() const
{
    SDL_DisplayMode mode{};
    // SDL gives a rate of 0 when it is unspecified; the desktop's mode is asked next.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 0;
}

void SdlWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

} // namespace eng
