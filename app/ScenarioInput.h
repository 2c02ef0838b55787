#pragma once
// The player's hands in a script: fingers on widgets (tap, double tap, press,
// move, release, drag, scroll), two fingers pinching, the mouse (wheel,
// buttons, motion), keys, game pad sticks and typed text, each through the
// real input path as one SDL event would arrive, with the frames a hand takes.
// Every step returns an empty string, or why it could not be done.
#include "engine/math/MathTypes.h"

#include <functional>
#include <string>

namespace eng {
class Engine;
class Input;
class UISystem;
}

class ScenarioInput {
public:
    static constexpr int kDragFrames = 10;     // a deliberate drag
    static constexpr int kFlickFrames = 3;     // a quick swipe that lets go while moving
    static constexpr int kPinchFrames = 10;
    static constexpr float kPinchSpread = 100; // pixels from the centre to each finger at the start
    static constexpr double kStillSeconds = 0.5; // a drag's finger rests before it lifts: no glide

    // `frameTime` is the run's, so a pause lasts the same real time at any frame rate.
    ScenarioInput(eng::Engine& engine, std::function<void()> frame, double frameTime);

    std::string tap(const std::string& path);
    std::string doubleTap(const std::string& path);
    std::string press(const std::string& path);
    std::string move(const std::string& path, eng::Vec2 delta);
    std::string release(const std::string& path);
    // Down on the widget (or at a screen point "X,Y", pixels from the bottom
    // left), moved over `frames`, held still for kStillSeconds, lifted.
    std::string drag(const std::string& where, eng::Vec2 delta, int frames);
    // "X,Y" as a screen point; false for anything else (a widget path).
    static bool screenPoint(const std::string& word, eng::Vec2& point);
    // A flick: moved over a few frames and lifted while moving, so a scroll view glides on.
    std::string scroll(const std::string& path, eng::Vec2 delta);
    // Wheel notches, with the pointer moved onto the widget first when a path is given.
    std::string wheel(eng::Vec2 notches, const std::string& path);
    // Two fingers either side of the point, their distance scaled by `factor`.
    std::string pinch(float factor, eng::Vec2 centre);
    std::string pinch(float factor);
    // A key as SDL names it; "mouse 0" to "mouse 2" are the mouse buttons.
    std::string key(const std::string& name, bool down);
    std::string axis(const std::string& name, float value);
    std::string type(const std::string& text);
    std::string look(eng::Vec2 pixels);

    // Nothing held: fingers lifted, keys, buttons and sticks let go.
    void letGo();

private:
    eng::Input& input();
    eng::UISystem& ui();

    eng::Engine& engine_;
    std::function<void()> frame_;
    int stillFrames_;
    int nextFinger_ = 1 << 24;  // clear of the UI system's simulated fingers
};
