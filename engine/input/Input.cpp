/*
 * Turns queued input events into one consistent picture of each frame and answers questions about
 * it. The injection methods only append to a queue; pump, once per frame number, clears what
 * belonged to the last frame, replays the queue through apply and then moves the smoothed key
 * axes. Control states live in slots found by name, and the entries of the input map hold slot
 * numbers, so reading an axis or button needs no string lookup once its id is known. The queries
 * read only what pump left behind, so an injected event stays invisible until the next pump.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Folds only A to Z, so the other bytes of a UTF-8 key name pass through unchanged and no locale
// is involved.
std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// Lets control() skip building a lowered copy for a name that has nothing to fold.
bool hasUpper(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The prefix matters: slotOf marks mouse slots by it and typedKey skips such names.
std::string mouseControl(int button) { return "mouse " + std::to_string(button); }

// Sticks rest a little off centre; a pad counts as used past this.
constexpr float kPadActivity = 0.5f;

} // namespace

// Keeps a reference to the clock, which must outlive this object.
Input::Input(const Time& time) : time_(time) {}

bool Input::loadMap(const std::string& path)
{
    std::vector<std::string> errors;
    bool ok = map_.load(path, errors);
    for (auto& e : errors) logError(e);
    // Needed after a failed load too: the arrays per entry must always match the axes map_ holds
    // now.
    mapChanged();
    return ok;
}

bool Input::loadMapText(std::string_view json, const std::string& source)
{
    std::vector<std::string> errors;
    bool ok = map_.parse(json, source, errors);
    for (auto& e : errors) logError(e);
    mapChanged();
    return ok;
}

// Rebuilds the arrays that run parallel to map_.axes(). Smoothing restarts at zero, but slots and
// their held states stay, so a key held across a map change still counts as held.
void Input::mapChanged()
{
    const auto& axes = map_.axes();
    smoothed_.assign(axes.size(), 0.0f);
    entryControls_.assign(axes.size(), {});
    for (size_t i = 0; i < axes.size(); ++i) {
        // Makes a slot even for a control that was never pressed, so later reads can index
        // controls_ without a check.
        for (const std::string& c : axes[i].positive) entryControls_[i].positive.push_back(slotOf(c));
        for (const std::string& c : axes[i].negative) entryControls_[i].negative.push_back(slotOf(c));
    }
}

// slots_, controls_ and mouseSlot_ grow together here, and slots are never removed, so a slot
// number stays good. Growth can move controls_, so a ControlState pointer or reference must not be
// kept across this call.
int Input::slotOf(const std::string& control)
{
    auto it = slots_.find(control);
    if (it != slots_.end()) return it->second;
    slots_.emplace(control, int(controls_.size()));
    controls_.emplace_back();
    mouseSlot_.push_back(control.starts_with("mouse "));
    return int(controls_.size()) - 1;
}

// ---- queries ----

const Input::ControlState* Input::control(std::string_view name) const
{
    // Stored names from injection are lower case, so the exact search comes first and "Mouse 0"
    // finds "mouse 0" on the second try. A name not seen yet gives null and makes no slot.
    auto it = slots_.find(name);
    if (it == slots_.end() && hasUpper(name)) it = slots_.find(lower(name));
    return it == slots_.end() ? nullptr : &controls_[size_t(it->second)];
}

bool Input::anyHeld(const std::vector<int>& slots) const
{
    for (int s : slots)
        if (live(s) && controls_[size_t(s)].held) return true;
    return false;
}

// Does not ask live(), so a mouse button reads here without capture too; apply depends on that to
// send drags to the UI.
bool Input::getKey(std::string_view c) const
{
    const ControlState* s = control(c);
    return s && s->held;
}

// A tap that goes down and up between two pumps reads true here and in getKeyUp, while getKey
// reads false.
bool Input::getKeyDown(std::string_view c) const
{
    const ControlState* s = control(c);
    return s && s->pressed;
}

bool Input::getKeyUp(std::string_view c) const
{
    const ControlState* s = control(c);
    return s && s->released;
}

int Input::keyRepeats(std::string_view c) const
{
    const ControlState* s = control(c);
    return s ? s->repeats : 0;
}

bool Input::backPressed() const
{
    return getKeyDown("escape") || getKeyDown("pad b") || getKeyDown("pad back");
}

// The flag lasts until the next pump, so two back presses within one frame are taken as one.
bool Input::takeBack()
{
    if (backTaken_ || !backPressed()) return false;
    backTaken_ = true;
    return true;
}

bool Input::submitPressed() const
{
    return getKeyDown("return") || getKeyDown("keypad enter") || getKeyDown("pad a");
}

bool Input::takeSubmit()
{
    if (submitTaken_ || !submitPressed()) return false;
    submitTaken_ = true;
    return true;
}

bool Input::getMouseButton(int button) const { return getKey(mouseControl(button)); }
bool Input::getMouseButtonDown(int button) const { return getKeyDown(mouseControl(button)); }
bool Input::getMouseButtonUp(int button) const { return getKeyUp(mouseControl(button)); }

// Matches the name exactly, with no folding as in control(); padAxis stores names in lower case.
// An axis that has not reported yet reads 0.
float Input::getPadAxis(std::string_view axis) const
{
    auto it = padAxes_.find(axis);
    return it == padAxes_.end() ? 0.0f : it->second;
}

// Remembers the names it has complained about, so a query repeated every frame logs one line. The
// invalid id is still returned and fails the holds() test in the readers.
InputAxisId Input::idOf(std::string_view name) const
{
    InputAxisId id = map_.id(name);
    if (!id.valid() && !reported_.contains(name)) {
        reported_.insert(std::string(name));
        logError("input: no axis or button named '" + std::string(name) + "' in the input map");
    }
    return id;
}

// One entry's value before smoothing and dead zone, with scale applied to mouse and pad and the
// inversion last.
float Input::rawValue(size_t entry) const
{
    const InputAxis& axis = map_.axes()[entry];
    float v = 0.0f;
    switch (axis.source) {
    case InputAxis::Source::Keys: {
        const EntryControls& c = entryControls_[entry];
        // Opposite keys held together cancel: 1 - 1 = 0.
        v = (anyHeld(c.positive) ? 1.0f : 0.0f) - (anyHeld(c.negative) ? 1.0f : 0.0f);
        break;
    }
    case InputAxis::Source::Mouse:
        if (!captured_) break;
        v = axis.mouse == InputAxis::MouseAxis::X   ? mouseDelta_.x
            : axis.mouse == InputAxis::MouseAxis::Y ? mouseDelta_.y
                                                    : scrollDelta_.y;
        v *= axis.scale;
        break;
    case InputAxis::Source::PadAxis:
        v = getPadAxis(axis.padAxis) * axis.scale;
        break;
    }
    return axis.invert ? -v : v;
}

float Input::getAxisRaw(std::string_view name) const { return getAxisRaw(idOf(name)); }
float Input::getAxis(std::string_view name) const { return getAxis(idOf(name)); }
bool Input::getButton(std::string_view name) const { return getButton(idOf(name)); }
bool Input::getButtonDown(std::string_view name) const { return getButtonDown(idOf(name)); }
bool Input::getButtonUp(std::string_view name) const { return getButtonUp(idOf(name)); }

// The entry with the largest magnitude wins, sign kept: -1 from a key beats 0.4 from a stick. On a
// tie the earlier entry stays, because the comparison is strict.
float Input::getAxisRaw(InputAxisId id) const
{
    if (!map_.holds(id)) return 0.0f;
    float best = 0.0f;
    for (int i : map_.entries(id)) {
        float v = rawValue(size_t(i));
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

float Input::getAxis(InputAxisId id) const
{
    if (!map_.holds(id)) return 0.0f;
    float best = 0.0f;
    for (int i : map_.entries(id)) {
        const InputAxis& axis = map_.axes()[size_t(i)];
        float v = 0.0f;
        if (axis.source == InputAxis::Source::Keys) {
            // Key entries were advanced once in pump, so asking several times in a frame gives the
            // same answer.
            v = smoothed_[size_t(i)];
        } else {
            v = rawValue(size_t(i));
            if (axis.source == InputAxis::Source::PadAxis) {
                // Rescale past the dead zone so the reading still reaches full deflection.
                float m = std::fabs(v);
                // With a dead zone of 0.2, a reading of -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, then
                // -0.5 with its sign back. The zone is compared with the scaled value and must
                // stay below 1 to keep the divisor positive.
                v = m < axis.deadZone ? 0.0f : std::copysign((m - axis.deadZone) / (1.0f - axis.deadZone), v);
            }
        }
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Shared by the three button queries, which choose the flag through the member pointer. Only
// positive controls count, and mouse buttons only while captured.
bool Input::anyPositive(InputAxisId id, bool ControlState::*flag) const
{
    if (!map_.holds(id)) return false;
    for (int i : map_.entries(id))
        for (int s : entryControls_[size_t(i)].positive)
            if (live(s) && controls_[size_t(s)].*flag) return true;
    return false;
}

bool Input::getButton(InputAxisId id) const { return anyPositive(id, &ControlState::held); }
bool Input::getButtonDown(InputAxisId id) const { return anyPositive(id, &ControlState::pressed); }
bool Input::getButtonUp(InputAxisId id) const { return anyPositive(id, &ControlState::released); }

// ---- injection ----

void Input::keyDown(std::string_view key) { queue_.push_back({Event::Kind::Key, lower(key), 0, true}); }
// Names are folded on the way into the queue, so apply can search the slots with them as they are.
void Input::keyUp(std::string_view key) { queue_.push_back({Event::Kind::Key, lower(key), 0, false}); }
void Input::keyRepeat(std::string_view key) { queue_.push_back({Event::Kind::KeyRepeat, lower(key), 0, true}); }

void Input::mouseMotion(Vec2 position, Vec2 delta)
{
    // Runs ahead of mousePosition_ until the next pump, so several mouseMoveTo calls in one frame
    // add up: from (0,0) to (10,0) to (15,0) queues deltas of 10 and 5.
    queuedMousePosition_ = position;
    queue_.push_back({Event::Kind::MouseMotion, {}, 0, false, position, delta});
}

void Input::mouseMoveTo(Vec2 position) { mouseMotion(position, position - queuedMousePosition_); }

void Input::mouseButton(int button, bool down)
{
    queue_.push_back({Event::Kind::MouseButton, mouseControl(button), button, down});
}

void Input::scroll(float x, float y) { queue_.push_back({Event::Kind::Scroll, {}, 0, false, Vec2(x, y)}); }

void Input::touchBegin(int id, Vec2 position)
{
    queue_.push_back({Event::Kind::TouchBegin, {}, id, true, position});
}
void Input::touchMove(int id, Vec2 position) { queue_.push_back({Event::Kind::TouchMove, {}, id, true, position}); }
void Input::touchEnd(int id, Vec2 position) { queue_.push_back({Event::Kind::TouchEnd, {}, id, false, position}); }
void Input::touchCancel(int id) { queue_.push_back({Event::Kind::TouchCancel, {}, id, false}); }

// Travels as a Key event; the "pad " prefix is what later tells it from a keyboard key.
void Input::padButton(std::string_view button, bool down)
{
    queue_.push_back({Event::Kind::Key, "pad " + lower(button), 0, down});
}

void Input::padAxis(std::string_view axis, float value)
{
    Event e{Event::Kind::PadAxis, lower(axis)};
    e.value = value;
    queue_.push_back(std::move(e));
}

void Input::textInput(std::string_view utf8) { queue_.push_back({Event::Kind::Text, std::string(utf8)}); }

void Input::deviceNeutralKey(std::string_view key, bool down)
{
    Event e{Event::Kind::Key, lower(key), 0, down};
    e.neutral = true;
    queue_.push_back(std::move(e));
}
// Queued like the rest, so earlier events still apply first and a press injected afterwards
// survives.
void Input::releaseAll() { queue_.push_back({Event::Kind::ReleaseAll, {}}); }

// ---- frame ----

void Input::setControl(const std::string& name, bool down) { setControl(slotOf(name), down); }

// Prefixes come in a fixed order, whatever order the modifiers went down: shift, then ctrl, then
// left gives "ctrl+shift+left".
void Input::typedKey(const std::string& key)
{
    if (key.starts_with("pad ") || key.starts_with("mouse ")) return;
    // Each row pairs with the prefix at the same index in kPrefixes.
    static constexpr std::string_view kModifiers[][2] = {
        {"left ctrl", "right ctrl"}, {"left alt", "right alt"}, {"left shift", "right shift"}, {"left gui", "right gui"}};
    static constexpr std::string_view kPrefixes[] = {"ctrl+", "alt+", "shift+", "gui+"};
    std::string chord;
    for (size_t i = 0; i < std::size(kPrefixes); ++i) {
        if (key == kModifiers[i][0] || key == kModifiers[i][1]) return;  // a modifier alone types nothing
        if (getKey(kModifiers[i][0]) || getKey(kModifiers[i][1])) chord += kPrefixes[i];
    }
    typed_.push_back({true, chord + key});
}

// Only a real change sets pressed or released, so a second down for a held control does nothing.
// Down, up, down in one frame leaves held, pressed and released set and repeats at 2.
void Input::setControl(int slot, bool down)
{
    ControlState& s = controls_[size_t(slot)];
    if (down && !s.held) {
        s.held = true;
        s.pressed = true;
        ++s.repeats;
    } else if (!down && s.held) {
        s.held = false;
        s.released = true;
    }
}

// Finished touches stay listed until the next pump and are skipped here, since their finger id may
// already be in use again. The pointer is good only until touches_ changes.
Touch* Input::findTouch(int id)
{
    for (auto& t : touches_)
        if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Key releases, motion without movement and small stick readings do not switch the device.
void Input::noteDevice(const Event& e)
{
    if (e.neutral) return;
    switch (e.kind) {
    case Event::Kind::Key:
        if (e.down) device_ = e.name.starts_with("pad ") ? InputDevice::Pad : InputDevice::KeyboardMouse;
        break;
    case Event::Kind::MouseMotion:
        if (e.b != Vec2(0, 0)) device_ = InputDevice::KeyboardMouse;
        break;
    case Event::Kind::MouseButton:
    case Event::Kind::Scroll:
        device_ = InputDevice::KeyboardMouse;
        break;
    case Event::Kind::TouchBegin:
        device_ = InputDevice::Touch;
        break;
    case Event::Kind::PadAxis:
        if (std::fabs(e.value) > kPadActivity) device_ = InputDevice::Pad;
        break;
    default:
        break;
    }
}

// Capture is judged when the event is applied, not when it was injected.
void Input::apply(const Event& e)
{
    using PE = PointerEvent::Type;
    const int mouse = PointerEvent::kMousePointer;
    noteDevice(e);
    // A captured pointer is the game's: its button and drags reach no widget.
    const bool mouseToUi = !captured_;
    switch (e.kind) {
    case Event::Kind::Key:
        // Must come before setControl: afterwards the key would already read as held and nothing
        // would be typed.
        if (e.down && !getKey(e.name)) typedKey(e.name);
        setControl(e.name, e.down);
        break;
    case Event::Kind::KeyRepeat:
        // A repeat for a key that is not held, as after ReleaseAll, is dropped and makes no slot.
        if (auto it = slots_.find(e.name); it != slots_.end() && controls_[size_t(it->second)].held) {
            ++controls_[size_t(it->second)].repeats;
            typedKey(e.name);
        }
        break;
    case Event::Kind::MouseMotion:
        mousePosition_ = e.a;
        mouseDelta_ += e.b;
        // Only drags are sent; hovering leaves no pointer event.
        if (mouseToUi && getKey("mouse 0")) pointerEvents_.push_back({PE::Move, mouse, mousePosition_});
        break;
    case Event::Kind::MouseButton: {
        // Read before the change, so a duplicate down or up sends no second pointer event.
        bool was = getKey(e.name);
        setControl(e.name, e.down);
        if (mouseToUi && e.id == 0 && was != e.down)
            pointerEvents_.push_back({e.down ? PE::Down : PE::Up, mouse, mousePosition_});
        break;
    }
    case Event::Kind::Scroll:
        scrollDelta_ += e.a;
        break;
    case Event::Kind::TouchBegin: {
        if (Touch* old = findTouch(e.id)) {  // its end never arrived
            old->phase = TouchPhase::Canceled;
            pointerEvents_.push_back({PE::Cancel, e.id, old->position});
        }
        double now = time_.unscaledTimeAsDouble();
        Touch t;
        t.id = e.id;
        t.position = e.a;
        // Measured from the end of the last tap to this begin, whichever finger made it. After a
        // tap ending at 1.0 s, a touch close by at 1.25 s counts 2, while one at 1.4 s starts
        // again at 1.
        bool again = lastTapTime_ >= 0.0 && now - lastTapTime_ <= kDoubleTapTime &&
                     glm::distance(e.a, lastTapPosition_) <= kDoubleTapDistance;
        t.tapCount = again ? lastTapCount_ + 1 : 1;
        touches_.push_back(t);
        pointerEvents_.push_back({PE::Down, e.id, e.a});
        break;
    }
    case Event::Kind::TouchMove:
        if (Touch* t = findTouch(e.id)) {
            // Taken before position is overwritten, and summed, so several moves in one frame give
            // the whole distance.
            t->deltaPosition += e.a - t->position;
            t->position = e.a;
            // A touch that begins and moves in the same frame still reads as Began, so its start
            // is not missed.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            pointerEvents_.push_back({PE::Move, e.id, e.a});
        }
        break;
    case Event::Kind::TouchEnd:
        if (Touch* t = findTouch(e.id)) {
            t->deltaPosition += e.a - t->position;
            t->position = e.a;
            t->phase = TouchPhase::Ended;
            lastTapTime_ = time_.unscaledTimeAsDouble();
            lastTapPosition_ = e.a;
            lastTapCount_ = t->tapCount;
            pointerEvents_.push_back({PE::Up, e.id, e.a});
        }
        break;
    case Event::Kind::TouchCancel:
        if (Touch* t = findTouch(e.id)) {
            t->phase = TouchPhase::Canceled;
            pointerEvents_.push_back({PE::Cancel, e.id, t->position});
        }
        break;
    case Event::Kind::PadAxis: {
        float v = std::clamp(e.value, -1.0f, 1.0f);
        padAxes_[e.name] = v;
        // Triggers double as buttons. Readings of 0.3, 0.6 and 0.9 make one press, at 0.6, because
        // setControl ignores an unchanged state.
        if (e.name == "lefttrigger" || e.name == "righttrigger") setControl("pad " + e.name, v > 0.5f);
        break;
    }
    case Event::Kind::Text:
        text_ += e.name;
        // Text joins the previous text entry unless a key came between, which keeps typing and
        // editing keys in order.
        if (!typed_.empty() && !typed_.back().key) typed_.back().value += e.name;
        else typed_.push_back({false, e.name});
        break;
    case Event::Kind::ReleaseAll:
        // Must precede the loop below, which lets go of "mouse 0"; the UI gets a cancel rather
        // than an up, so the drag does not end as a click.
        if (getKey("mouse 0")) pointerEvents_.push_back({PE::Cancel, mouse, mousePosition_});
        // Goes through setControl so each held control also reads as released this frame.
        for (size_t s = 0; s < controls_.size(); ++s)
            if (controls_[s].held) setControl(int(s), false);
        for (auto& [name, v] : padAxes_) v = 0.0f;
        for (auto& t : touches_) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            t.phase = TouchPhase::Canceled;
            pointerEvents_.push_back({PE::Cancel, t.id, t.position});
        }
        break;
    }
}

// Key entries move towards their target by at most sensitivity * dt, and back to zero by gravity *
// dt: sensitivity 3 over 0.1 s allows a step of 0.3.
void Input::updateSmoothing(float dt)
{
    const auto& axes = map_.axes();
    for (size_t i = 0; i < axes.size(); ++i) {
        const InputAxis& axis = axes[i];
        if (axis.source != InputAxis::Source::Keys) continue;
        float target = rawValue(i);
        float& v = smoothed_[i];
        // With snap, reversing from -0.6 towards 1 starts at 0 instead of first working off the
        // old direction.
        if (axis.snap && target != 0.0f && v * target < 0.0f) v = 0.0f;
        v = target != 0.0f ? MoveTowards(v, target, axis.sensitivity * dt) : MoveTowards(v, 0.0f, axis.gravity * dt);
    }
}

void Input::pump()
{
    // A second run in the same frame would wipe the pressed flags before later readers saw them.
    if (pumpedFrame_ == time_.frameCount()) return;
    pumpedFrame_ = time_.frameCount();

    // Clears only what lasts one frame; held carries over.
    for (ControlState& s : controls_) {
        s.pressed = s.released = false;
        s.repeats = 0;
    }
    backTaken_ = submitTaken_ = false;
    mouseDelta_ = Vec2(0, 0);
    scrollDelta_ = Vec2(0, 0);
    text_.clear();
    typed_.clear();
    pointerEvents_.clear();
    // Ended and canceled touches were visible for one full frame and go now.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Fingers that stay down start as Stationary; a move applied below turns them to Moved.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0, 0);
    }

    std::vector<Event> events;
    // Empties queue_ before any event is applied, so each one is applied once.
    events.swap(queue_);
    for (const Event& e : events) apply(e);
    // Comes after the events, so a key pressed this frame already moves its axis.
    updateSmoothing(time_.unscaledDeltaTime());
}

} // namespace eng
