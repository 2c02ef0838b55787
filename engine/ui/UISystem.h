#pragma once
// The UI event system. Each frame, before any update, it takes this frame's
// pointer events from Input (the mouse's left button and every finger) and
// delivers them to the widgets: press, release and click, enter and exit of
// the pressed widget, drags (sliders, scroll views, the joystick) and keyboard
// focus for input fields. It runs on unscaled time, so the UI works while the
// game is paused.
//
// Under a pointer, the topmost graphic wins: canvases in sort order, then
// hierarchy order within a canvas (later siblings draw on top); only active,
// enabled graphics with raycastTarget count, and content of a scroll view only
// inside its viewport. Parts shown only for other kinds of input (ShowForInput)
// are neither drawn nor hit.
//
// A second press within 0.3 s of the last click, about the same place,
// carries click count 2; onGUI-time readers find this frame's events through
// currentEvent() and pointerClickCount().
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UINavigator.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Input;
class Text;

class UISystem : public EngineSystem {
public:
    static constexpr double kDoubleClickTime = 0.3;   // seconds, unscaled
    static constexpr float kDoubleClickDistance = 40;  // screen pixels
    static constexpr float kDragThreshold = 10;        // screen pixels

    // What the renderer draws, back to front, each with the screen rectangle it
    // is clipped to (scroll views clip their content).
    struct DrawItem {
        const Graphic* graphic;
        Rect clip;
        bool clipped;
    };

    explicit UISystem(Engine& engine);

    void beforeFrame() override;

    std::vector<Canvas*> canvases() const;  // active canvases, in draw order
    std::vector<DrawItem> drawList() const;
    // The topmost graphic that takes pointers at a screen position, or nullptr;
    // `skip` leaves one canvas out (a tutorial looking under its own overlay).
    Graphic* raycast(Vec2 screen, const Canvas* skip = nullptr) const;
    static Graphic* topmostAt(const std::vector<DrawItem>& list, Vec2 screen, const Canvas* skip = nullptr);
    // The widget a press on a graphic reaches: the first active one from the
    // graphic's object upwards that takes presses; nullptr for a graphic that
    // only blocks.
    static Widget* pressTarget(const Graphic& hit);
    bool isPointerOverUI(Vec2 screen) const { return raycast(screen) != nullptr; }
    // Whether the player sees the object: active, and not left out for the
    // kind of input in use.
    bool isShown(const GameObject& object) const;
    // The kind of device the player used last (touch without an input service).
    InputDevice activeDevice() const;
    // Whether a held pointer went down on a graphic of the UI.
    bool isPointerCaptured(int pointerId) const;

    // This frame's presses, releases and cancels, in order.
    const std::vector<UIEvent>& frameEvents() const { return frameEvents_; }
    const UIEvent* currentEvent() const { return frameEvents_.empty() ? nullptr : &frameEvents_.back(); }
    // The highest click count of this frame's presses; 0 without a press.
    int pointerClickCount() const;

    Widget* focused() const;
    void setFocus(Widget* widget);
    // Keys and the pad: the back key, the selection and its focus ring, the wheel.
    UINavigator& navigator() { return navigator_; }
    const UINavigator& navigator() const { return navigator_; }
    // The device layer shows the on-screen keyboard / starts text input while true.
    bool wantsTextInput() const { return focused() != nullptr; }

    // Widgets by path ("Canvas/HUD/FireButton"), inactive ones included.
    static GameObject* findWidget(Engine& engine, std::string_view path);
    // The label of a widget: its own Text or the first one below it.
    static Text* findText(Engine& engine, std::string_view path);
    // The same for an object in hand: its own Text, the first shown one below it, else the first hidden one.
    static Text* labelOf(GameObject& object);

    // Simulated fingers at a widget's centre, through the real event path (so
    // whatever covers the widget gets the touch). A tap presses now and
    // releases one frame later, so hold controls see the press; its click
    // lands in the second frame after the call. press/moveBy/release keep a
    // finger per path. False, with the reason, if the widget cannot be touched.
    bool tap(std::string_view path, std::string* error = nullptr);
    bool press(std::string_view path, std::string* error = nullptr);
    bool moveBy(std::string_view path, Vec2 screenDelta, std::string* error = nullptr);
    bool release(std::string_view path, std::string* error = nullptr);
    // Press, move and release in one frame (a slider drag).
    bool drag(std::string_view path, Vec2 screenDelta, std::string* error = nullptr);
    // Where a simulated finger would touch the widget (its screen centre);
    // false, with the reason, if it cannot be touched.
    bool touchPoint(std::string_view path, Vec2& screen, std::string* error = nullptr);
    // Lifts every simulated finger at once, as cancelled touches (a scene
    // change in a script: nothing held carries over).
    void liftFingers();

private:
    struct PointerState {
        Ref<Widget> press;
        Ref<Widget> drag;
        bool onUI = false;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        int clickCount = 1;
        bool dragging = false;
        bool moved = false;     // past the drag threshold: not a tap
        bool eligible = true;   // may still click
        bool inside = true;     // over the pressed widget
    };
    struct SimulatedFinger {
        int id;
        Vec2 position;
    };
    struct PendingRelease {
        int id;
        Vec2 position;
        int64_t queuedFrame;
    };

    void pointerDown(int id, Vec2 pos);
    void pointerMove(int id, Vec2 pos);
    void pointerUp(int id, Vec2 pos, bool cancelled);
    void keyboard(Input& input);
    // This frame's typed text and editing keys, in order, to the focused widget
    // (keys named with the modifiers held: "ctrl+shift+left").
    void typing(Input& input, Widget& field);
    bool isOver(const Widget& widget, Vec2 pos) const;
    Input* touchableWidget(std::string_view path, Vec2& centre, std::string* error);

    Engine& engine_;
    UINavigator navigator_{*this};
    std::map<int, PointerState> pointers_;
    std::vector<UIEvent> frameEvents_;
    Ref<Widget> focused_;
    double lastClickTime_ = -1.0;
    Vec2 lastClickPosition_{0, 0};
    int lastClickCount_ = 0;
    std::map<std::string, SimulatedFinger, std::less<>> fingers_;
    std::vector<PendingRelease> pendingReleases_;
    int nextFingerId_ = 1 << 20;
};

} // namespace eng
