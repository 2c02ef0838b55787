/*
 * Plays a player's hands for a script: each step sends events into the engine's input or UI
 * system, then runs frames through the given callback so the game can react before the step
 * returns. Gestures on a widget go by path through the UI system; bare screen touches, the mouse,
 * keys and pad sticks go straight to the input system. press, move and release are one gesture
 * split over calls, so the finger stays down between them. When the UI refuses a path, the step
 * returns the reason and runs no frame for it.
 */
#include "app/ScenarioInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UISystem.h"


// The pause is kept as a frame count: 0.5 s at a frame time of 1/60 s gives 30 frames, at 1/30 s
// it gives 15. The floor of 1 keeps a pause even when a single frame is longer than the rest.
ScenarioInput::ScenarioInput(eng::Engine& engine, std::function<void()> frame, double frameTime)
    : engine_(engine), frame_(std::move(frame)), stillFrames_(std::max(1, int(std::lround(kStillSeconds / frameTime))))
{
}

eng::Input& ScenarioInput::input() { return *engine_.system<eng::Input>(); }
eng::UISystem& ScenarioInput::ui() { return *engine_.system<eng::UISystem>(); }

std::string ScenarioInput::tap(const std::string& path)
{
    std::string error;
    if (!ui().tap(path, &error)) return "tap failed: " + error;
    frame_();
    frame_();  // the click lands in the frame after the release
    return {};
}

std::string ScenarioInput::doubleTap(const std::string& path)
{
    // Two taps four frames apart: within the double-tap time at any sane frame time.
    std::string error = tap(path);
    if (!error.empty()) return error;
    // By now the first tap has landed and its frames have run, so the prefix tells the script's
    // writer which of the two was refused.
    error = tap(path);
    return error.empty() ? "" : "second " + error;
}

std::string ScenarioInput::press(const std::string& path)
{
    std::string error;
    if (!ui().press(path, &error)) return "press failed: " + error;
    frame_();
    return {};
}

std::string ScenarioInput::move(const std::string& path, eng::Vec2 delta)
{
    std::string error;
    if (!ui().moveBy(path, delta, &error)) return "move failed: " + error;
    frame_();
    return {};
}

std::string ScenarioInput::release(const std::string& path)
{
    std::string error;
    if (!ui().release(path, &error)) return "release failed: " + error;
    frame_();
    return {};
}

// "640,360" gives the point (640, 360). The point is written only when both halves parse within 0
// to 16384, so after a false answer drag can go on to read the same word as a widget path.
bool ScenarioInput::screenPoint(const std::string& word, eng::Vec2& point)
{
    const size_t comma = word.find(',');
    if (comma == std::string::npos) return false;
    double x = 0, y = 0;
    if (!eng::parseDouble(word.substr(0, comma), x, 0, 16384).empty()) return false;
    if (!eng::parseDouble(word.substr(comma + 1), y, 0, 16384).empty()) return false;
    point = {float(x), float(y)};
    return true;
}

std::string ScenarioInput::drag(const std::string& path, eng::Vec2 delta, int frames)
{
    eng::Vec2 at;
    if (screenPoint(path, at)) {
        // A bare finger on the scene, not on a widget: the showroom's orbit.
        const int id = nextFinger_++;
        input().touchBegin(id, at);
        frame_();
        for (int i = 1; i <= frames; ++i) {
            // Each position is worked out from the start point, not added up, so rounding does not
            // gather: with 10 frames, i = 5 is halfway and i = 10 lands on at + delta, where the
            // finger lifts.
            input().touchMove(id, at + delta * (float(i) / float(frames)));
            frame_();
        }
        for (int i = 0; i < stillFrames_; ++i) frame_();
        input().touchEnd(id, at + delta);
        frame_();
        return {};
    }
    std::string error;
    if (!ui().press(path, &error)) return "drag failed: " + error;
    frame_();
    // The UI system is given relative moves, so the way is cut into equal parts: 100 pixels over
    // 10 frames is 10 a frame.
    const eng::Vec2 step = delta / float(frames);
    for (int i = 0; i < frames; ++i) {
        ui().moveBy(path, step);
        frame_();
    }
    for (int i = 0; i < stillFrames_; ++i) frame_();  // held still, so nothing glides on
    ui().release(path);
    frame_();
    return {};
}

std::string ScenarioInput::scroll(const std::string& path, eng::Vec2 delta)
{
    std::string error;
    if (!ui().press(path, &error)) return "scroll failed: " + error;
    frame_();
    const eng::Vec2 step = delta / float(kFlickFrames);
    for (int i = 0; i < kFlickFrames; ++i) {
        ui().moveBy(path, step);
        frame_();
    }
    // No still frames come before this lift, unlike in drag, so the finger leaves while it still
    // has speed.
    ui().release(path);
    frame_();
    return {};
}

std::string ScenarioInput::wheel(eng::Vec2 notches, const std::string& path)
{
    if (!path.empty()) {
        eng::Vec2 at;
        std::string error;
        if (!ui().touchPoint(path, at, &error)) return "wheel failed: " + error;
        input().mouseMoveTo(at);
    }
    input().scroll(notches.x, notches.y);
    frame_();
    return {};
}

std::string ScenarioInput::pinch(float factor)
{
    return pinch(factor, engine_.system<eng::Platform>()->screenSize() * 0.5f);
}

std::string ScenarioInput::pinch(float factor, eng::Vec2 centre)
{
    // Two new ids for each pinch, so its fingers cannot be mixed up with those of an earlier
    // touch.
    const int a = nextFinger_++, b = nextFinger_++;
    auto place = [&](float spread, bool begin) {
        const eng::Vec2 left = centre - eng::Vec2(spread, 0), right = centre + eng::Vec2(spread, 0);
        if (begin) {
            input().touchBegin(a, left);
            input().touchBegin(b, right);
        } else {
            input().touchMove(a, left);
            input().touchMove(b, right);
        }
        return std::make_pair(left, right);
    };
    place(kPinchSpread, true);
    frame_();
    std::pair<eng::Vec2, eng::Vec2> last;
    for (int i = 1; i <= kPinchFrames; ++i) {
        // The spread grows in a straight line from 100 pixels: factor 2 gives 110, 120 and so on
        // to 200, factor 0.5 ends at 50.
        last = place(kPinchSpread * (1.0f + (factor - 1.0f) * float(i) / kPinchFrames), false);
        frame_();
    }
    input().touchEnd(a, last.first);
    input().touchEnd(b, last.second);
    frame_();
    return {};
}

std::string ScenarioInput::key(const std::string& name, bool down)
{
    // The mouse buttons as SDL delivers them, so the UI and the game's
    // pointer readers see the click too, not only the key state.
    if (name.size() == 7 && name.compare(0, 6, "mouse ") == 0 && name[6] >= '0' && name[6] <= '2')
        input().mouseButton(name[6] - '0', down);
    else if (down)
        input().keyDown(name);
    else
        input().keyUp(name);
    frame_();
    return {};
}

std::string ScenarioInput::axis(const std::string& name, float value)
{
    input().padAxis(name, value);
    frame_();
    return {};
}

std::string ScenarioInput::type(const std::string& text)
{
    if (!ui().focused()) return "type failed: no input field has the keyboard focus (tap one first)";
    input().textInput(text);
    frame_();
    return {};
}

std::string ScenarioInput::look(eng::Vec2 pixels)
{
    // The pointer stays where it is and only the motion is passed on.
    input().mouseMotion(input().mousePosition(), pixels);
    frame_();
    return {};
}

void ScenarioInput::letGo()
{
    // Both systems are cleared, since widget gestures are held by the UI and the rest by the
    // input. No frame runs here.
    ui().liftFingers();
    input().releaseAll();
}
