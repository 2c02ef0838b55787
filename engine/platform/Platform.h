#pragma once
// Application services: quality settings, opening links, the clipboard, quit, focus and
// pause, the back key, network reachability and the screen size. Headless by
// default: links are recorded, the screen is 1280x720; the windowed app
// installs the real opener and reports the window's size.
#include "engine/core/EngineSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/NetworkStatus.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/UrlOpener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class RecordingUrlOpener;

class Platform : public EngineSystem {
public:
    static constexpr Vec2 kDefaultScreenSize{1280, 720};
    static constexpr double kReachabilityRefresh = 1.0;  // seconds between interface scans

    explicit Platform(Engine& engine);
    ~Platform() override;

    QualitySettings& quality() { return quality_; }
    const QualitySettings& quality() const { return quality_; }

    // Checks the link (UrlOpener::sanitize) and hands it to the opener. A
    // refused link is reported as an error and returns false.
    bool openUrl(std::string_view url);
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);
    UrlOpener& urlOpener() { return *opener_; }
    // The headless recorder, or nullptr once another opener is installed.
    RecordingUrlOpener* recordedUrls();

    // Copy and paste: in memory until a device layer installs the system's.
    Clipboard& clipboard() { return *clipboard_; }
    void setClipboard(std::unique_ptr<Clipboard> clipboard);

    // Ends the main loop after this frame; everything pending is saved first.
    void quit();
    // The window lost or regained focus, or the app was sent to the background
    // and back. Losing either saves everything pending and lets go of all input.
    void focusChanged(bool focused);
    void pauseChanged(bool paused);
    bool hasFocus() const { return focused_; }
    bool isPaused() const { return paused_; }

    // The device back key (Escape) went down this frame.
    bool backPressed() const;

    // A real check, refreshed at most once a second: the machine's interfaces
    // unless the app installs its host's check (the browser's).
    NetworkReachability reachability() const;
    void setReachabilityCheck(std::function<NetworkReachability()> check);
    // Tests and offline runs pin the answer; nullopt returns to the real check.
    void setReachabilityOverride(std::optional<NetworkReachability> value) { reachabilityOverride_ = value; }

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels);

    // Full screen or a window: the game asks for one (a setting), the windowed
    // driver brings the window to it, and F11 or Alt+Enter flip it there.
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on) { fullscreen_ = on; }

private:
    Engine& engine_;
    QualitySettings quality_;
    std::unique_ptr<UrlOpener> opener_;
    std::unique_ptr<Clipboard> clipboard_ = std::make_unique<Clipboard>();
    bool focused_ = true;
    bool paused_ = false;
    Vec2 screenSize_ = kDefaultScreenSize;
    bool fullscreen_ = false;
    std::optional<NetworkReachability> reachabilityOverride_;
    std::function<NetworkReachability()> reachabilityCheck_ = &NetworkStatus::check;
    mutable NetworkReachability cachedReachability_ = NetworkReachability::NotReachable;
    mutable double reachabilityCheckedAt_ = -1.0;
};

} // namespace eng
