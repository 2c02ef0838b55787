#pragma once
// Turns SDL's events into the engine's input and platform calls: keyboard,
// mouse (relative while the right button aims), game controllers, touches and
// text input go to Input; resizes, focus changes and closing the window go to
// Platform (which saves pending data and quits). F11 or Alt+Enter toggles
// fullscreen.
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

    // Relative mouse: the cursor hides and motion is unbounded (aiming).
    void setRelativeMouse(bool on);
    bool relativeMouse() const { return relative_; }
    // Off: the right button does not switch to relative mode.
    void setAimWithRightButton(bool on) { aimWithRightButton_ = on; }

private:
    void windowEvent(const SDL_Event& e);
    void quit();
    void openController(int deviceIndex);
    void syncTextInput();
    static int watch(void* self, SDL_Event* event);

    Engine& engine_;
    SdlWindow& window_;
    bool relative_ = false;
    bool aimWithRightButton_ = true;
    bool textInput_ = false;
    bool ownsControllers_ = false;
    std::map<int32_t, void*> controllers_;  // instance id -> SDL_GameController
};

} // namespace eng
