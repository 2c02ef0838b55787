#pragma once
// The game's window with its OpenGL context: 3.3 core where the driver has it,
// else OpenGL ES 3.0. Works with SDL_VIDEODRIVER=offscreen (Mesa through EGL),
// which is how screenshots and tests draw without a display.
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class SdlWindow {
public:
    struct Config {
        std::string title = "Tessmoor Sniper";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool resizable = true;
        bool vsync = true;
        bool hidden = false;
    };

    // nullptr with the reason when SDL video or the GL context cannot be had.
    static std::unique_ptr<SdlWindow> open(const Config& config, std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void swap();
    // Size in pixels of what GL draws into (differs from the window size on high-DPI screens).
    int drawableWidth() const;
    int drawableHeight() const;

    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    bool setVsync(bool on);
    // Whether the swap now waits for the display (as the driver says: some grant it and do not wait).
    bool vsyncGranted() const;
    // The refresh rate of the display the window is on, in Hz; 0 when unknown.
    int refreshRate() const;
    void setTitle(const std::string& title);
    SDL_Window* handle() const { return window_; }
    bool isGles() const { return gles_; }

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool gles_ = false;
    bool ownsVideo_ = false;
};

} // namespace eng
