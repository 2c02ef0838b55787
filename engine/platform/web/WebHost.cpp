#include "engine/platform/Host.h"

#include "engine/platform/web/WebUrlOpener.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <string>

namespace {

EM_JS(int, tessmoor_network_state, (), {
    if (typeof navigator === "undefined" || !navigator.onLine) return 0;
    const link = navigator.connection;
    return link && link.type === "cellular" ? 1 : 2;
});

// The page's script (tessmoor-page.js) keeps the IndexedDB copy and the hidden text box.
EM_JS(void, tessmoor_sync_saves, (), {
    if (Module.tessmoorSaves) Module.tessmoorSaves.sync();
});

EM_JS(void, tessmoor_keyboard, (int on), {
    if (Module.tessmoorKeyboard) Module.tessmoorKeyboard.show(on !== 0);
});

// A browser without pointer lock cannot hold the pointer at all; the mouse then works unheld.
EM_JS(int, tessmoor_pointer_locked, (), {
    if (!("pointerLockElement" in document)) return 1;
    return document.pointerLockElement === Module.canvas ? 1 : 0;
});

// The page hands the address back to tessmoor_web_probe (WebProbe.cpp).
EM_JS(int, tessmoor_touch_first, (), {
    return typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

EM_JS(void, tessmoor_watch_game, (void* engine), {
    Module.tessmoorGame = engine;
});

// When the first frame was drawn, in ms since the page was opened: the
// benchmark's start-up figure.
EM_JS(void, tessmoor_first_frame, (), {
    Module.tessmoorFirstFrame = performance.now();
});

struct PageLoop {
    std::function<bool()> frame;
    bool drawn = false;
};

void runFrame(void* arg)
{
    auto* loop = static_cast<PageLoop*>(arg);
    const bool more = loop->frame();
    if (!loop->drawn) {
        loop->drawn = true;
        tessmoor_first_frame();
    }
    if (!more) emscripten_cancel_main_loop();
}

} // namespace

namespace eng::host {

void runMainLoop(std::function<bool()> frame)
{
    // At the browser's frame rate (requestAnimationFrame). The page keeps the
    // frame function for good; simulating an endless loop then unwinds to the
    // page without running destructors, and the stack below is reused, so
    // what frames use must live on the heap.
    emscripten_set_main_loop_arg(runFrame, new PageLoop{std::move(frame)}, 0, 1);
}

bool pacesFrames() { return true; }

bool touchFirst() { return tessmoor_touch_first() != 0; }

std::unique_ptr<UrlOpener> urlOpener() { return std::make_unique<WebUrlOpener>(); }

NetworkReachability reachability()
{
    switch (tessmoor_network_state()) {
    case 1: return NetworkReachability::ReachableViaCarrierDataNetwork;
    case 2: return NetworkReachability::ReachableViaLocalAreaNetwork;
    default: return NetworkReachability::NotReachable;
    }
}

void saveDataWritten() { tessmoor_sync_saves(); }

void watchGame(Engine& engine) { tessmoor_watch_game(&engine); }

bool pointerLocked() { return SDL_GetRelativeMouseMode() == SDL_TRUE && tessmoor_pointer_locked() != 0; }

void setTextInput(bool on)
{
    // SDL's own text events stay on for the key presses that reach the canvas;
    // the hidden text box keeps its typing away from SDL and sends it below.
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
    tessmoor_keyboard(on ? 1 : 0);
}

} // namespace eng::host

// The hidden text box's typing, as SDL text and Backspace key events, so the
// input field reads it like a desktop keyboard's.
extern "C" EMSCRIPTEN_KEEPALIVE void tessmoor_web_type(const char* text, int deletes)
{
    for (int i = 0; i < deletes; ++i) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = SDLK_BACKSPACE;
            e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
            SDL_PushEvent(&e);
        }
    }
    // SDL's text event holds 31 bytes; longer text (a paste) goes in pieces
    // cut between UTF-8 characters.
    const std::string all = text ? text : "";
    size_t at = 0;
    while (at < all.size()) {
        size_t n = std::min<size_t>(all.size() - at, sizeof(SDL_TextInputEvent::text) - 1);
        while (n > 0 && at + n < all.size() && (static_cast<unsigned char>(all[at + n]) & 0xC0) == 0x80) --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        all.copy(e.text.text, n, at);
        SDL_PushEvent(&e);
        at += n;
    }
}
