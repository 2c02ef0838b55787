/*
 * Carries the game's requests to the system it runs on and the system's notices back to the
 * engine. Links and clipboard text go through replaceable objects owned here, and reachability
 * comes from a replaceable function whose answer is cached. Losing focus or pausing flushes the
 * engine and then releases held input.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/RecordingUrlOpener.h"

namespace eng {

Platform::Platform(Engine& engine) : engine_(engine), opener_(std::make_unique<RecordingUrlOpener>()) {}

Platform::~Platform() = default;

bool Platform::openUrl(std::string_view url)
{
    std::string reason;
    std::string checked = UrlOpener::sanitize(url, &reason);
    // An empty result means the link was refused; the opener is handed the sanitized text, not the
    // caller's.
    if (checked.empty()) {
        logError("not opening link '" + std::string(url) + "': " + reason);
        return false;
    }
    return opener_->open(checked);
}

void Platform::setUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    if (opener) opener_ = std::move(opener);
}

void Platform::setClipboard(std::unique_ptr<Clipboard> clipboard)
{
    // Null brings back an in-memory clipboard, which starts empty: the old one's text is not
    // carried over.
    clipboard_ = clipboard ? std::move(clipboard) : std::make_unique<Clipboard>();
}

// nullptr once an opener of another type is installed; the pointer dies when setUrlOpener replaces
// the opener.
RecordingUrlOpener* Platform::recordedUrls() { return dynamic_cast<RecordingUrlOpener*>(opener_.get()); }

void Platform::quit()
{
    engine_.flush();
    engine_.requestQuit();
}

void Platform::focusChanged(bool focused)
{
    // Repeated reports stop here, so one loss of focus flushes once. Pausing is tracked apart and
    // flushes again.
    if (focused == focused_) return;
    focused_ = focused;
    if (focused) return;
    engine_.flush();
    if (Input* input = engine_.system<Input>()) input->releaseAll();
}

void Platform::pauseChanged(bool paused)
{
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) return;
    engine_.flush();
    if (Input* input = engine_.system<Input>()) input->releaseAll();
}

bool Platform::backPressed() const
{
    const Input* input = engine_.system<Input>();
    return input && input->backPressed();
}

NetworkReachability Platform::reachability() const
{
    if (reachabilityOverride_) return *reachabilityOverride_;
    double now = engine_.time().unscaledTimeAsDouble();
    // A negative time forces a check; otherwise an answer is reused until kReachabilityRefresh has
    // passed.
    if (reachabilityCheckedAt_ < 0.0 || now - reachabilityCheckedAt_ >= kReachabilityRefresh) {
        cachedReachability_ = reachabilityCheck_();
        reachabilityCheckedAt_ = now;
    }
    return cachedReachability_;
}

void Platform::setReachabilityCheck(std::function<NetworkReachability()> check)
{
    if (!check) return;
    reachabilityCheck_ = std::move(check);
    // Drops the old function's cached answer, so the next query calls the new one.
    reachabilityCheckedAt_ = -1.0;
}

void Platform::setScreenSize(Vec2 pixels)
{
    // A minimised window reports zero; keep a usable size for layout.
    if (pixels.x >= 1.0f && pixels.y >= 1.0f) screenSize_ = pixels;
}

} // namespace eng
