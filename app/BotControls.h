#pragma once
// The bot's hands: the on-screen controls as a player finds them, by what they
// do. A control is the shown widget whose button, hold control or toggle is
// bound to a handler ("fireButtonClicked", "StartBtnClick", "MissionClick"
// with 2); the bot puts a finger at its centre through the input service, so
// the UI's real event path decides what the finger reaches: a control that is
// hidden, covered or bound to the wrong handler fails for the bot as it would
// for a player. (Fingers go by screen position rather than by path, since
// sibling widgets may share a name.)
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}

// Which control: the handler its bindings call, and optionally the argument
// of that binding, the part of the screen it belongs to, and whether the
// handler must be its only binding (a plain "close" button).
struct Control {
    std::string handler;
    std::optional<int> intArg;
    const eng::GameObject* objectArg = nullptr;
    const eng::GameObject* under = nullptr;
    bool alone = false;

    Control(std::string h) : handler(std::move(h)) {}
    Control(const char* h) : handler(h) {}
    Control& arg(int v) { intArg = v; return *this; }
    Control& arg(const eng::GameObject* o) { objectArg = o; return *this; }
    Control& in(const eng::GameObject* o) { under = o; return *this; }
    Control& only() { alone = true; return *this; }
};

class BotControls {
public:
    explicit BotControls(eng::Engine& engine) : engine_(engine) {}

    // The shown, usable widget for the control, or nullptr. Of several, the
    // one a finger at its centre reaches.
    eng::GameObject* find(const Control& control) const;
    bool available(const Control& control) const { return find(control) != nullptr; }
    // Shown, and not covered by another widget at its centre.
    bool reachable(const Control& control) const;
    // Every shown widget for the control.
    std::vector<eng::GameObject*> findAll(const Control& control) const;

    // A tap on the control: the finger goes down in the next frame and lifts
    // in the one after, where the click lands. False when no such control is shown.
    bool tap(const Control& control);
    bool tap(eng::GameObject& widget);
    // A finger drawn across a widget (a scroll list), in one go over a few frames.
    bool swipe(eng::GameObject& widget, eng::Vec2 delta);
    // Holds a hold control down (fire, zoom) or lets it go. Holding what is
    // already held, or letting go of what is not, does nothing.
    bool hold(const Control& control, bool down);
    bool isHeld(std::string_view handler) const { return held_.contains(std::string(handler)); }
    // The on-screen move stick pushed by a finger (screen pixels from its
    // centre); a zero push lifts the finger. False when no stick is shown.
    bool stick(eng::Vec2 push);
    // Lets go of every held control (the scene is about to change).
    void releaseAll();
    // Call once before every frame: lifts the fingers of earlier taps and moves swipes on.
    void beforeFrame();

    // The path of an object from its scene root, as the UI finds widgets.
    static std::string pathOf(const eng::GameObject& object);
    // A finger at the widget's centre reaches it (nothing covers it).
    bool reaches(const eng::GameObject& widget) const;

    // The last failure of tap or hold, for reports.
    const std::string& lastError() const { return error_; }

private:
    struct Finger {
        int id;
        eng::Vec2 at;
    };
    struct PendingLift {
        Finger finger;
        int64_t pressFrame;
        eng::Vec2 move{0, 0};  // a swipe's whole motion, spread over its frames
        int steps = 0;
    };
    struct Cached {
        eng::Ref<eng::GameObject> widget;
        int64_t searchedFrame = -1000;
    };

    bool touchDown(eng::GameObject& widget, Finger& finger);
    bool matches(const eng::GameObject& o, const Control& c, bool shownOnly) const;
    static std::string keyOf(const Control& c);

    eng::Engine& engine_;
    std::map<std::string, Finger, std::less<>> held_;  // by handler
    std::optional<Finger> stickFinger_;
    eng::Vec2 stickCentre_{0, 0};
    eng::Ref<eng::GameObject> stick_;
    std::vector<PendingLift> lifts_;
    // Searching the scene is dear: a control found is kept, and a missing one
    // is looked for again only every few frames.
    mutable std::map<std::string, Cached, std::less<>> cache_;
    int nextFinger_ = 1 << 24;  // clear of the ids of real fingers and of scripts
    std::string error_;
};
