#pragma once
// The windowed game's main loop and the offscreen screenshot: the only app
// code that opens a window. Both draw whatever scenes the engine holds.
#include <functional>
#include <cstddef>
#include <string>

namespace eng {
class Engine;
}

struct WindowOptions {
    std::string title = "Tessmoor Sniper";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int maxFrames = 0;             // 0: until the player quits
    // Where the swap does not wait for the display, sleep so frames come at
    // its refresh rate. Off for measurements that need every frame unpaced.
    bool paced = true;
    // The start-up benchmark's probe: quit after this many frames, having
    // printed when the first one was presented (the system's monotonic clock,
    // in ns) with the CPU time spent until then and, at the end, the peak
    // resident memory, the quality level drawn and the rate frames were paced
    // to (0: unpaced). 0: off.
    int probeFrames = 0;
    std::string screenshotOnExit;  // PNG of the last frame, if set
    // Told the window's size (as a window, not full screen) and mode whenever
    // either changes, and once at the start, so they can be kept for the next run.
    std::function<void(int width, int height, bool fullscreen)> windowChanged;
};

// Polls devices, ticks the engine with the real frame time, renders and swaps
// until quit; saves pending data before returning. Returns the exit code
// (non-zero, with a message on standard error, when no window or GL context).
int runWindowed(eng::Engine& engine, const WindowOptions& options);

// Tells a player at a desktop, in a dialog box, why the game stopped or what it cannot do (its
// save data in use, broken content, a folder it cannot save in): the message on standard error is
// not seen by one who started the game from a menu. Nothing where no one would see it (no
// display, an offscreen driver).
void tellThePlayer(const std::string& text);
// The box does not wrap its text: lines longer than `width` are broken at their last space before
// it (a path with no space in it stays whole).
std::string wrapForDialog(const std::string& text, size_t width = 90);

// Runs the given number of frames at 1/60 s, renders the last one into an
// offscreen window of the given size and writes it as PNG. False, with a
// message on standard error, when no GL context can be made or the file not written.
bool renderOffscreenScreenshot(eng::Engine& engine, int frames, const std::string& pngPath, int width, int height);
