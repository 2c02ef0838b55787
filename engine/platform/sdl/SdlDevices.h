#pragma once
// Turns SDL's events into the engine's input and platform calls: keyboard,
// mouse, game controllers, touches and text input go to Input; resizes, focus
// changes and closing the window go to Platform (which saves pending data and
// quits). F11 or Alt+Enter toggles fullscreen. The mouse is captured (hidden,
// relative, held in the window) while Input says the game has the pointer and
// the window has the focus. A browser holds it only from the player's next
// click, which takes the pointer without firing, and lets go of it at Escape,
// which the page never sees: that reads as the Escape the player pressed.
#include <cstdint>
#include <map>

union SDL_Event;

namespace eng {

class Engine;
class SdlWindow;

class SdlDevices {
public:
    SdlDevices(Engine& engine, SdlWindow& window);
    ~SdlDevices();
    SdlDevices(const SdlDevices&) = delete;
    SdlDevices& operator=(const SdlDevices&) = delete;

    // Handles every pending event; call once per frame before the engine ticks.
    void poll();
    void handle(const SDL_Event& event);

    // Whether the cursor is hidden and held in the window right now.
    bool relativeMouse() const { return relative_; }
    // The engine's mouse button number of an SDL button (0 left, 1 right,
    // 2 middle, 3 and 4 the side buttons), or -1.
    static int mouseButtonNumber(int sdlButton);

private:
    void setRelativeMouse(bool on);
    void syncPointerCapture();
    void windowEvent(const SDL_Event& e);
    void quit();
    void openController(int deviceIndex);
    void syncTextInput();
    bool swallowsGrabClick(const SDL_Event& e);
    static int watch(void* self, SDL_Event* event);

    Engine& engine_;
    SdlWindow& window_;
    bool relative_ = false;
    bool pointerHeld_ = false;   // the host held the pointer before this frame's events
    bool escapeSeen_ = false;    // a real Escape came with this frame's events
    unsigned grabButtons_ = 0;   // buttons whose press took the pointer; their release goes too
    bool textInput_ = false;
    bool ownsControllers_ = false;
    std::map<int32_t, void*> controllers_;  // instance id -> SDL_GameController
};

} // namespace eng
