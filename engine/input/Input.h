#pragma once
// Keyboard, mouse, game pad and touch state for the current frame, and the
// named axes and buttons of the input map.
//
// Everything that produces input (the SDL event loop, tests, scenario scripts,
// the bot) calls the injection methods. Injected events queue up and are
// applied in order at the start of the next frame, so a press reads as
// "pressed this frame" for exactly one engine frame, whenever it was injected.
// Each injection method takes what one SDL event carries:
//   SDL_KEYDOWN/UP            keyDown/keyUp(lower-cased SDL_GetKeyName); a held key's
//                             auto-repeat is keyRepeat(name)
//   SDL_MOUSEMOTION           mouseMotion(position, relative motion)
//   SDL_MOUSEBUTTONDOWN/UP    mouseButton(0 left, 1 right, 2 middle, 3 and 4 the side buttons, down)
//   SDL_MOUSEWHEEL            scroll(x, y)
//   SDL_FINGERDOWN/MOTION/UP  touchBegin/touchMove/touchEnd(fingerId, pixels)
//   SDL_CONTROLLERBUTTON*     padButton(SDL_GameControllerGetStringForButton, down)
//   SDL_CONTROLLERAXISMOTION  padAxis(SDL_GameControllerGetStringForAxis, value / 32767)
//   SDL_TEXTINPUT             textInput(utf8)
// Positions are window pixels, origin bottom-left, y up (flip SDL's y).
//
// The mouse belongs either to the UI or to the game. While the game captures
// the pointer (the player is in control of a first-person view) the left
// button sends nothing to the UI and the named mouse controls and axes
// ("mouse 0", "Mouse X") read what the mouse does; the device layer hides the
// cursor and holds it in the window unless the player is on a touch screen.
// Otherwise the mouse works the UI, and the named mouse controls and axes read
// idle, so pointing at a button never turns the view and clicking it never fires.
#include "engine/core/EngineSystem.h"
#include "engine/input/InputMap.h"
#include "engine/input/InputTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Time;

class Input : public EngineSystem {
public:
    static constexpr double kDoubleTapTime = 0.3;   // seconds between taps, unscaled
    static constexpr float kDoubleTapDistance = 40;  // pixels

    explicit Input(const Time& time);

    // The input map. Errors are logged with file and JSON path; the map is then empty.
    bool loadMap(const std::string& path);
    bool loadMapText(std::string_view json, const std::string& source);
    const InputMap& map() const { return map_; }

    // Controls by name: keys, "mouse 0".."mouse 2", "pad a", "pad righttrigger".
    bool getKey(std::string_view control) const;
    bool getKeyDown(std::string_view control) const;  // went down this frame
    bool getKeyUp(std::string_view control) const;    // went up this frame
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }    // this frame, pixels
    Vec2 scrollDelta() const { return scrollDelta_; }  // this frame, notches
    float getPadAxis(std::string_view axis) const;     // -1..1 (triggers 0..1)
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    // Text typed this frame (UTF-8), for focused input fields.
    const std::string& textEntered() const { return text_; }
    // Typing this frame in the order it came, for text editing: text as it
    // arrived, and each key press or auto-repeat named with the modifiers held
    // at that moment ("ctrl+shift+left", "alt+f4", "backspace"), so a quick
    // Ctrl+V whose keys all land between two frames still reads as one.
    struct Typed {
        bool key;
        std::string value;
    };
    const std::vector<Typed>& typed() const { return typed_; }
    // Went down, or repeated while held, this frame (text editing, menu steps);
    // the count says how often (quick taps between two frames add up).
    bool getKeyRepeat(std::string_view control) const { return keyRepeats(control) > 0; }
    int keyRepeats(std::string_view control) const;

    // The back key: Escape (the phone's back button arrives as Escape), and the
    // pad's B and Back. One press is one step back: the first handler that takes
    // it acts and every later one finds it taken. The UI takes it first, before
    // any update (the topmost dialog's or screen's back button, an edit being
    // left); scene code takes what the UI left, so a dialog that closes and the
    // screen or pause below it never both answer one press.
    bool backPressed() const;  // went down this frame, taken or not
    bool takeBack();           // true for the first taker of this frame's press
    bool backTaken() const { return backTaken_; }
    // Enter or the pad's A, likewise: the UI takes the press when it submits
    // the selected widget, and a dialog's own submit key then stays quiet.
    bool submitPressed() const;
    bool takeSubmit();
    bool submitTaken() const { return submitTaken_; }

    // The kind of device the player used last (a key, the mouse, a touch, the
    // pad); a starting guess until then (touch: the headless default).
    InputDevice activeDevice() const { return device_; }
    void setActiveDevice(InputDevice device) { device_ = device; }

    // Pointer capture: the game's choice, kept until it changes its mind.
    void setPointerCapture(bool on) { captured_ = on; }
    bool pointerCaptured() const { return captured_; }

    // Named axes and buttons. Unknown names read as 0 / false and are reported once.
    bool hasAxis(std::string_view name) const { return map_.find(name) != nullptr; }
    float getAxis(std::string_view name) const;     // smoothed, with dead zones
    float getAxisRaw(std::string_view name) const;  // as the devices report it
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // The same by a name resolved once with map().id(name), for readers that
    // ask every frame; an invalid id (or one of a replaced map) reads as 0 / false.
    float getAxis(InputAxisId id) const;
    float getAxisRaw(InputAxisId id) const;
    bool getButton(InputAxisId id) const;
    bool getButtonDown(InputAxisId id) const;
    bool getButtonUp(InputAxisId id) const;

    // Mouse-button-0 and finger events of this frame, in order (the UI reads these).
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    // Injection.
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void keyRepeat(std::string_view key);
    void mouseMotion(Vec2 position, Vec2 delta);
    void mouseMoveTo(Vec2 position);  // motion computed from the last known position
    void mouseButton(int button, bool down);
    void scroll(float x, float y);
    void touchBegin(int id, Vec2 position);
    void touchMove(int id, Vec2 position);
    void touchEnd(int id, Vec2 position);
    void touchCancel(int id);
    void padButton(std::string_view button, bool down);
    void padAxis(std::string_view axis, float value);
    void textInput(std::string_view utf8);
    // A key that does not say which device the player holds (the phone's back
    // button arrives as Escape without turning the screen into a desktop).
    void deviceNeutralKey(std::string_view key, bool down);
    // Lets go of everything held (focus loss: the releases would never arrive).
    void releaseAll();

    // Applies the queued events once per frame; called from beforeFrame and by
    // any system that reads input earlier in the same hook.
    void beforeFrame() override { pump(); }
    void pump();

private:
    struct ControlState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        int repeats = 0;  // presses and auto-repeats this frame
    };
    struct Event {
        enum class Kind { Key, KeyRepeat, MouseMotion, MouseButton, Scroll, TouchBegin, TouchMove, TouchEnd, TouchCancel,
                          PadAxis, Text, ReleaseAll };
        Kind kind;
        std::string name;  // control, pad axis or text
        int id = 0;
        bool down = false;
        Vec2 a{0, 0};
        Vec2 b{0, 0};
        float value = 0.0f;
        bool neutral = false;  // leaves the active device as it is
    };

    // The controls a key entry of the map names, as control slots.
    struct EntryControls {
        std::vector<int> positive, negative;
    };

    void mapChanged();
    void apply(const Event& e);
    void noteDevice(const Event& e);
    // Whether the slot reads as it is: a mouse button only while captured.
    bool live(int slot) const { return captured_ || !mouseSlot_[size_t(slot)]; }
    void setControl(const std::string& control, bool down);
    // A keyboard key went down or repeated: into typed_ with the modifiers held.
    void typedKey(const std::string& key);
    void setControl(int slot, bool down);
    int slotOf(const std::string& control);  // made on first use
    const ControlState* control(std::string_view name) const;
    bool anyHeld(const std::vector<int>& slots) const;
    bool anyPositive(InputAxisId id, bool ControlState::*flag) const;
    float rawValue(size_t entry) const;
    void updateSmoothing(float dt);
    InputAxisId idOf(std::string_view name) const;  // reports an unknown name once
    Touch* findTouch(int id);

    const Time& time_;
    InputMap map_;
    std::vector<float> smoothed_;  // one per map entry
    std::vector<EntryControls> entryControls_;  // one per map entry
    std::vector<Event> queue_;
    // Every control seen: names resolve to slots once, states live by slot.
    std::map<std::string, int, std::less<>> slots_;
    std::vector<ControlState> controls_;
    std::vector<bool> mouseSlot_;  // by slot: a mouse button
    std::map<std::string, float, std::less<>> padAxes_;
    Vec2 mousePosition_{0, 0};
    Vec2 queuedMousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    Vec2 scrollDelta_{0, 0};
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    std::string text_;
    std::vector<Typed> typed_;
    double lastTapTime_ = -1.0;
    Vec2 lastTapPosition_{0, 0};
    int lastTapCount_ = 0;
    int64_t pumpedFrame_ = -1;
    bool backTaken_ = false;
    bool submitTaken_ = false;
    InputDevice device_ = InputDevice::Touch;
    bool captured_ = false;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace eng
