#pragma once
// What the game asks of the system it runs on where the desktop and the
// browser differ. engine/platform/sdl/SdlHost.cpp implements it for the
// desktop and engine/platform/web/WebHost.cpp for the page; a build links one.
#include "engine/platform/NetworkStatus.h"
#include "engine/platform/UrlOpener.h"

#include <functional>
#include <memory>

namespace eng {
class Engine;
}

namespace eng::host {

// Calls frame until it returns false. The desktop loops; the browser calls it
// once per animation frame and this call never returns, nor destroys its
// callers' locals, whose stack is reused: what frame uses must be on the heap.
void runMainLoop(std::function<bool()> frame);
// Whether runMainLoop calls frames at the display's rate by itself (the
// browser's animation frames), so the loop must not pace them again.
bool pacesFrames();

// Opens links: xdg-open on the desktop, a new tab in the browser.
std::unique_ptr<UrlOpener> urlOpener();

// The desktop's network interfaces, or the browser's navigator.onLine.
NetworkReachability reachability();

// The save data reached its file. The page keeps files in memory and copies
// them to IndexedDB from here, so they outlive a reload.
void saveDataWritten();

// The game that the window shows. The page may then look into it (the
// current scene, where a widget is on screen) for its tools and tests.
void watchGame(Engine& engine);

// Whether the pointer the game asked to hold (SDL's relative mouse mode) is
// held. The desktop holds it at once; the browser's pointer lock arrives with
// the player's next click after the request and ends when the browser lets go
// (at Escape, which the page then never sees, or when the tab loses focus).
bool pointerLocked();

// Whether the player most likely plays by touch before any input has come:
// the browser on a phone or tablet (its main pointer is coarse). The first
// screen's texts then speak of taps; the desktop starts as keyboard and mouse.
bool touchFirst();

// An input field wants typed text (or no longer does). The browser raises the
// phone's keyboard through a hidden text box whose typing arrives as SDL text
// and key events.
void setTextInput(bool on);

} // namespace eng::host
