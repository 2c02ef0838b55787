#pragma once
// The bot's hands: the on-screen controls as a player finds them, by what they
// do. A control is the shown widget whose button, hold control or toggle is
// bound to a handler ("fireButtonClicked", "StartBtnClick"); the bot puts a
// finger at its centre through the input service, so the UI's real event path
// decides what the finger reaches: a control that is hidden, covered or bound
// to the wrong handler fails for the bot as it would for a player. (Fingers go
// by screen position rather than by path, since sibling widgets may share a
// name.)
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

class BotControls {
public:
    explicit BotControls(eng::Engine& engine) : engine_(engine) {}

    // The shown, usable widget bound to the handler (with that whole-number
    // argument, when one is given), or nullptr.
    eng::GameObject* find(std::string_view handler, std::optional<int> intArg = std::nullopt) const;
    std::vector<eng::GameObject*> findAll(std::string_view handler, bool shownOnly,
                                          std::optional<int> intArg = std::nullopt) const;
    bool available(std::string_view handler, std::optional<int> intArg = std::nullopt) const
    {
        return find(handler, intArg) != nullptr;
    }

    // A tap on the control: the finger goes down in the next frame and lifts
    // in the one after, where the click lands. False when no such control is shown.
    bool tap(std::string_view handler, std::optional<int> intArg = std::nullopt);
    bool tap(eng::GameObject& widget);
    // Holds a hold control down (fire, zoom) or lets it go. Holding what is
    // already held, or letting go of what is not, does nothing.
    bool hold(std::string_view handler, bool down);
    bool isHeld(std::string_view handler) const { return held_.contains(std::string(handler)); }
    // Lets go of every held control (the scene is about to change).
    void releaseAll();
    // Call once before every frame: lifts the fingers of earlier taps.
    void beforeFrame();

    // The path of an object from its scene root, as the UI finds widgets.
    static std::string pathOf(const eng::GameObject& object);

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
    };

    struct Cached {
        eng::Ref<eng::GameObject> widget;
        int64_t searchedFrame = -1000;
    };

    bool touchDown(eng::GameObject& widget, Finger& finger);
    bool shown(const eng::GameObject& o, std::string_view handler, std::optional<int> intArg) const;
    eng::GameObject* reachable(eng::GameObject* o) const;

    eng::Engine& engine_;
    std::map<std::string, Finger, std::less<>> held_;  // by handler
    std::vector<PendingLift> lifts_;
    // Searching the scene is dear: a control found is kept, and a missing one
    // is looked for again only every few frames.
    mutable std::map<std::string, Cached, std::less<>> cache_;
    int nextFinger_ = 1 << 24;  // clear of the ids of real fingers and of scripts
    std::string error_;
};
