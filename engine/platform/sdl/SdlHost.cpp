/*
 * Desktop answers to the host calls: the loop runs on the caller's stack, and hooks with nothing
 * to do here are empty.
 */
#include "engine/platform/Host.h"

#include "engine/platform/CommandUrlOpener.h"

#include <SDL2/SDL.h>

namespace eng::host {

void runMainLoop(std::function<bool()> frame)
{
    // Returns once frame() gives false, so the caller's locals outlive the loop.
    while (frame()) {
    }
}

bool pacesFrames() { return false; }

bool touchFirst() { return false; }

std::unique_ptr<UrlOpener> urlOpener() { return std::make_unique<CommandUrlOpener>(); }

NetworkReachability reachability() { return NetworkStatus::check(); }

void saveDataWritten() {}

void watchGame(Engine&) {}

bool pointerLocked() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

void setTextInput(bool on)
{
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

} // namespace eng::host
