/*
 * Delivers input to widgets each frame and answers what lies under a screen point. beforeFrame()
 * pumps the input, runs the pointer events through pointerDown, pointerMove and pointerUp, then
 * gives the keys to the focused widget and lastly to the navigator. Hit tests search the list from
 * drawList() from its end, and handlerFor() climbs from the hit graphic to the widget that takes
 * the press or drag. pointers_ keeps the state of each held pointer from down to up. Simulated
 * taps and drags hand touches to Input instead of calling widgets directly.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShowForInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>

namespace eng {

namespace {

// The first active widget from `start` upwards that wants the kind of event.
Widget* handlerFor(const GameObject& start, bool (Widget::*wants)() const)
{
    // Presses and drags are looked up separately, so one touch can press a button while a scroll
    // view further up gets the drag. The root canvas is the last object tried.
    for (const GameObject* o = &start; o; o = o->parentObject()) {
        for (Widget* w : o->getComponents<Widget>())
            if (w->isActiveAndEnabled() && (w->*wants)()) return w;
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}

void collectGraphics(const GameObject& o, Rect clip, bool clipped, InputDevice device, std::vector<UISystem::DrawItem>& out)
{
    // Hides the whole subtree, not only this object's graphics.
    for (const ShowForInput* f : o.getComponents<ShowForInput>())
        if (!f->shownFor(device)) return;
    // An object's own graphics come before its children's, so children lie on top. They also use
    // the clip from above: a scroll view's own background is not cut by its viewport.
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && !c->isDestroyed() && g->isActiveAndEnabled())
            out.push_back({g, clip, clipped});
    for (const ScrollRect* s : o.getComponents<ScrollRect>()) {
        if (!s->isActiveAndEnabled()) continue;
        Rect view = s->viewport ? s->viewport->screenRect() : s->screenRect();
        // Nested views narrow the clip to their overlap. While clipped is false the incoming
        // rectangle means nothing, so the first view replaces it.
        clip = clipped ? clip.intersect(view) : view;
        clipped = true;
    }
    // Children with their own Canvas are skipped because canvases() lists them separately, in
    // their own sort order.
    for (auto& child : o.children())
        if (child->activeInHierarchy() && !child->getComponent<Canvas>())
            collectGraphics(*child, clip, clipped, device, out);
}

} // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {}

// ---- layout queries ----

std::vector<Canvas*> UISystem::canvases() const
{
    std::vector<Canvas*> out;
    auto collect = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (Canvas* c : o.getComponents<Canvas>())
            if (c->isActiveAndEnabled()) out.push_back(c);
    };
    engine_.activeScene().forEachObject(collect);
    engine_.persistentScene().forEachObject(collect);
    // Stable, so canvases with equal sortOrder keep the order of collection: those of the
    // persistent scene come after, and thus above, those of the active scene.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<UISystem::DrawItem> UISystem::drawList() const
{
    std::vector<DrawItem> out;
    const InputDevice device = activeDevice();
    for (Canvas* c : canvases()) collectGraphics(c->gameObject(), Rect{}, false, device, out);
    return out;
}

InputDevice UISystem::activeDevice() const
{
    const Input* input = engine_.system<Input>();
    // Without an input service the UI behaves as on a touch screen.
    return input ? input->activeDevice() : InputDevice::Touch;
}

bool UISystem::isShown(const GameObject& object) const
{
    return object.activeInHierarchy() && ShowForInput::shownInHierarchy(object, activeDevice());
}

Graphic* UISystem::raycast(Vec2 screen, const Canvas* skip) const { return topmostAt(drawList(), screen, skip); }

Graphic* UISystem::topmostAt(const std::vector<DrawItem>& list, Vec2 screen, const Canvas* skip)
{
    // Later items are drawn on top, so the search runs from the end and the first match is the
    // topmost graphic.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Graphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        if (it->clipped && !it->clip.contains(screen)) continue;
        // Compares root canvases, so skipping one canvas also skips the canvases nested with it.
        if (skip && g->canvas() && &g->canvas()->root() == &skip->root()) continue;
        if (g->screenRect().contains(screen)) return const_cast<Graphic*>(g);
    }
    return nullptr;
}

Widget* UISystem::pressTarget(const Graphic& hit) { return handlerFor(hit.gameObject(), &Widget::wantsPress); }

bool UISystem::isOver(const Widget& widget, Vec2 pos) const
{
    // Uses the full hit test and not just the widget's rectangle: a widget covered by another
    // raycast target at this point does not count.
    Graphic* hit = raycast(pos);
    return hit && handlerFor(hit->gameObject(), &Widget::wantsPress) == &widget;
}

bool UISystem::isPointerCaptured(int pointerId) const
{
    auto it = pointers_.find(pointerId);
    // True for a press that began on any raycast target, even one with no widget to handle it, and
    // it stays so until the pointer is released.
    return it != pointers_.end() && it->second.onUI;
}

int UISystem::pointerClickCount() const
{
    int best = 0;
    for (const UIEvent& e : frameEvents_)
        if (e.type == UIEvent::Type::Down) best = std::max(best, e.clickCount);
    return best;
}

Widget* UISystem::focused() const { return focused_.get(); }

void UISystem::setFocus(Widget* widget)
{
    Widget* old = focused_.get();
    if (old == widget) return;
    // Set before the callbacks run, so a handler that asks for focused() sees the new owner, and
    // one that sets the same focus again returns at once.
    focused_ = widget;
    if (old) old->focusLost();
    if (widget) widget->focusGained();
}

// ---- the frame ----

void UISystem::beforeFrame()
{
    frameEvents_.clear();
    Input* input = engine_.system<Input>();
    if (!input) return;
    input->pump();
    for (const PointerEvent& e : input->pointerEvents()) {
        switch (e.type) {
        case PointerEvent::Type::Down: pointerDown(e.pointerId, e.position); break;
        case PointerEvent::Type::Move: pointerMove(e.pointerId, e.position); break;
        case PointerEvent::Type::Up: pointerUp(e.pointerId, e.position, false); break;
        case PointerEvent::Type::Cancel: pointerUp(e.pointerId, e.position, true); break;
        }
    }
    // Read before keyboard(), where Enter may end the edit. The navigator then still sees this
    // frame as editing and does not submit a widget with the same Enter.
    const bool editing = focused_.get() != nullptr;
    keyboard(*input);
    navigator_.frame(*input, editing);

    // Simulated taps let go once their press has been through a frame.
    const int64_t frame = engine_.time().frameCount();
    std::erase_if(pendingReleases_, [&](const PendingRelease& r) {
        // A tap made in frame 10 is kept while the count is 10 and let go at the first call with a
        // higher one, so widgets spend time in the pressed state.
        if (r.queuedFrame >= frame) return false;
        input->touchEnd(r.id, r.position);
        return true;
    });
}

void UISystem::pointerDown(int id, Vec2 pos)
{
    // A second down for a held pointer first cancels the old press, so its widgets still get their
    // endDrag and pointerUp.
    if (pointers_.contains(id)) pointerUp(id, pointers_[id].lastPosition, true);

    double now = engine_.time().unscaledTimeAsDouble();
    // Close in both time and place to the last click, whichever pointer made it. The count keeps
    // growing: three quick taps give 1, 2 and 3.
    bool again = lastClickTime_ >= 0.0 && now - lastClickTime_ <= kDoubleClickTime &&
                 glm::distance(pos, lastClickPosition_) <= kDoubleClickDistance;
    UIEvent ev;
    ev.type = UIEvent::Type::Down;
    ev.pointerId = id;
    ev.position = pos;
    ev.pressPosition = pos;
    ev.clickCount = again ? lastClickCount_ + 1 : 1;
    frameEvents_.push_back(ev);

    Graphic* hit = raycast(pos);
    Widget* press = hit ? handlerFor(hit->gameObject(), &Widget::wantsPress) : nullptr;
    Widget* drag = hit ? handlerFor(hit->gameObject(), &Widget::wantsDrag) : nullptr;

    PointerState st;
    st.press = press;
    st.drag = drag;
    st.onUI = hit != nullptr;
    st.pressPosition = st.lastPosition = pos;
    st.clickCount = ev.clickCount;
    // Stored before any handler runs, because handlers may query this pointer or release it.
    pointers_[id] = st;

    navigator_.pointerPressed(press);
    // A press anywhere else ends an edit.
    if (focused_.get() != press) setFocus(nullptr);
    if (press && press->wantsFocus()) {
        auto* s = dynamic_cast<Selectable*>(press);
        // A Selectable that is not interactable gets no focus, though its pointerDown is still
        // called.
        if (!s || s->interactable()) setFocus(press);
    }
    if (press) press->pointerDown(ev);
    // Skips the drag threshold, but only when the same widget takes both the press and the drag.
    if (drag && drag == press && drag->dragsImmediately()) {
        pointers_[id].dragging = true;
        drag->beginDrag(ev);
    }
}

void UISystem::pointerMove(int id, Vec2 pos)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    UIEvent ev;
    ev.type = UIEvent::Type::Move;
    ev.pointerId = id;
    ev.position = pos;
    ev.delta = pos - st.lastPosition;
    ev.pressPosition = st.pressPosition;
    ev.clickCount = st.clickCount;
    st.lastPosition = pos;
    // Never reset: a pointer that strays past the threshold and comes back still counts as moved,
    // and its release starts no double click.
    if (glm::distance(pos, st.pressPosition) >= kDragThreshold) st.moved = true;

    // Copied out of the state because the handlers below may destroy a widget or erase the map
    // entry that st refers to.
    Ref<Widget> dragRef = st.drag;
    Ref<Widget> pressRef = st.press;
    if (Widget* drag = dragRef.get(); drag && !st.dragging && st.moved) {
        st.dragging = true;
        // Once another widget takes over the drag, such as a scroll view around a button, the
        // release no longer clicks the pressed one. A widget dragging itself can still be clicked.
        if (drag != pressRef.get()) st.eligible = false;
        drag->beginDrag(ev);
    }
    // Handlers may have pressed or released pointers: look the state up again.
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The move that crosses the threshold reaches the widget twice, as beginDrag and then as drag,
    // with the same delta.
    if (Widget* drag = dragRef.get(); drag && it->second.dragging) drag->drag(ev);

    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    if (Widget* press = pressRef.get()) {
        // Enter and exit are sent only when the answer changes, not on every move.
        bool inside = isOver(*press, pos);
        if (inside != it->second.inside) {
            it->second.inside = inside;
            if (inside) press->pointerEnter(ev);
            else press->pointerExit(ev);
        }
    }
}

void UISystem::pointerUp(int id, Vec2 pos, bool cancelled)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any callback, so handlers find the pointer already released and a
    // nested release of the same id does nothing.
    PointerState st = it->second;
    pointers_.erase(it);

    UIEvent ev;
    ev.type = cancelled ? UIEvent::Type::Cancel : UIEvent::Type::Up;
    ev.pointerId = id;
    ev.position = pos;
    ev.delta = pos - st.lastPosition;
    ev.pressPosition = st.pressPosition;
    ev.clickCount = st.clickCount;
    frameEvents_.push_back(ev);

    // The order is endDrag, pointerUp, then pointerClick. A drag that never passed its threshold
    // gets no endDrag, since it had no beginDrag.
    if (Widget* drag = st.drag.get(); drag && st.dragging) drag->endDrag(ev);
    if (Widget* press = st.press.get()) {
        press->pointerUp(ev);
        // The state is tested after pointerUp has run, so a widget disabled by that handler is not
        // clicked. The pointer must also still be over the widget.
        if (!cancelled && st.eligible && press->isActiveAndEnabled() && isOver(*press, pos)) press->pointerClick(ev);
    }
    // Clicks are recorded wherever they land, on a widget or not; drags and cancelled pointers
    // leave the last record untouched.
    if (!cancelled && !st.moved) {
        lastClickTime_ = engine_.time().unscaledTimeAsDouble();
        lastClickPosition_ = pos;
        lastClickCount_ = st.clickCount;
    }
}

void UISystem::keyboard(Input& input)
{
    Widget* f = focused_.get();
    if (!f) return;
    // A field that was hidden or disabled during its edit loses the focus and gets none of this
    // frame's keys.
    if (!f->isActiveAndEnabled()) {
        setFocus(nullptr);
        return;
    }
    // Comes before the Enter test, so characters typed in the same frame still reach the field.
    typing(input, *f);
    // Enter ends the edit; so does the back key, which the screen behind then does not see.
    if (input.getKeyDown("return") || input.getKeyDown("keypad enter")) setFocus(nullptr);
    else if (input.backPressed() && input.takeBack()) setFocus(nullptr);
}

void UISystem::typing(Input& input, Widget& field)
{
    // Text and keys in the order they came. Letters with Ctrl (Cmd on a Mac)
    // are shortcuts; Alt chords belong to the system.
    static constexpr std::string_view kMoves[] = {"backspace", "delete", "left", "right", "home", "end"};
    static constexpr std::string_view kShortcuts[] = {"a", "c", "v", "x"};
    for (const Input::Typed& t : input.typed()) {
        if (!t.key) {
            field.textTyped(t.value);
            continue;
        }
        std::string_view key = t.value;
        bool ctrl = false, shift = false, alt = false;
        // Strips modifiers in whatever order they come and until none is left. "shift+ctrl+left"
        // becomes "left" with both flags set, and is passed on as "ctrl+shift+left". The gui
        // prefix sets the same flag as ctrl.
        for (bool more = true; more;) {
            more = false;
            for (auto [prefix, flag] : {std::pair<std::string_view, bool*>{"ctrl+", &ctrl}, {"gui+", &ctrl},
                                        {"shift+", &shift}, {"alt+", &alt}})
                if (key.starts_with(prefix)) {
                    key.remove_prefix(prefix.size());
                    *flag = more = true;
                }
        }
        if (alt) continue;
        const std::string held = std::string(ctrl ? "ctrl+" : "") + (shift ? "shift+" : "");
        // Editing keys keep their modifiers. Shortcuts need ctrl and lose shift, so ctrl+shift+v
        // arrives as "ctrl+v". Other keys are dropped here, as their characters come as text
        // entries.
        if (std::find(std::begin(kMoves), std::end(kMoves), key) != std::end(kMoves))
            field.keyTyped(held + std::string(key));
        else if (ctrl && std::find(std::begin(kShortcuts), std::end(kShortcuts), key) != std::end(kShortcuts))
            field.keyTyped("ctrl+" + std::string(key));
    }
}

// ---- widgets by path ----

GameObject* UISystem::findWidget(Engine& engine, std::string_view path)
{
    // When both scenes have an object at this path, the one in the active scene wins.
    if (GameObject* o = engine.activeScene().findByPath(path)) return o;
    return engine.persistentScene().findByPath(path);
}

Text* UISystem::findText(Engine& engine, std::string_view path)
{
    GameObject* o = findWidget(engine, path);
    return o ? labelOf(*o) : nullptr;
}

Text* UISystem::labelOf(GameObject& o)
{
    if (Text* t = o.getComponent<Text>()) return t;
    if (Text* t = o.getComponentInChildren<Text>(false)) return t;
    return o.getComponentInChildren<Text>(true);
}

// Shared checks for the simulated touches. centre is written only on success, and error may be
// null. It does not test whether something covers the widget: the touch goes to the screen point,
// and whatever is topmost there receives it.
Input* UISystem::touchableWidget(std::string_view path, Vec2& centre, std::string* error)
{
    auto fail = [&](const std::string& why) -> Input* {
        if (error) *error = "'" + std::string(path) + "' " + why;
        return nullptr;
    };
    Input* input = engine_.system<Input>();
    if (!input) return fail("cannot be touched: there is no input service");
    GameObject* o = findWidget(engine_, path);
    if (!o) return fail("does not exist");
    if (!o->activeInHierarchy()) return fail("is not active");
    if (!Canvas::of(*o)) return fail("is not on a canvas");
    centre = RectTransform::screenRectOf(*o).center();
    return input;
}

bool UISystem::tap(std::string_view path, std::string* error)
{
    Vec2 at;
    Input* input = touchableWidget(path, at, error);
    if (!input) return false;
    int id = nextFingerId_++;
    input->touchBegin(id, at);
    // The finger stays down for now; beforeFrame() lifts it in a later frame.
    pendingReleases_.push_back({id, at, engine_.time().frameCount()});
    return true;
}

bool UISystem::press(std::string_view path, std::string* error)
{
    // Pressing a path that is already held succeeds without a second finger, so each path has at
    // most one.
    if (fingers_.contains(path)) return true;
    Vec2 at;
    Input* input = touchableWidget(path, at, error);
    if (!input) return false;
    int id = nextFingerId_++;
    input->touchBegin(id, at);
    fingers_.emplace(std::string(path), SimulatedFinger{id, at});
    return true;
}

bool UISystem::moveBy(std::string_view path, Vec2 screenDelta, std::string* error)
{
    auto it = fingers_.find(path);
    Input* input = engine_.system<Input>();
    if (it == fingers_.end() || !input) {
        if (error) *error = "'" + std::string(path) + "' is not pressed";
        return false;
    }
    // The delta adds to the finger's last position, not to the widget's centre: two moves by (10,
    // 0) end 20 pixels to the right of the press.
    it->second.position += screenDelta;
    input->touchMove(it->second.id, it->second.position);
    return true;
}

bool UISystem::release(std::string_view path, std::string* error)
{
    auto it = fingers_.find(path);
    Input* input = engine_.system<Input>();
    if (it == fingers_.end() || !input) {
        if (error) *error = "'" + std::string(path) + "' is not pressed";
        return false;
    }
    // Ends where the finger last was. The widget is not looked up again, so this works even after
    // it moved or was removed.
    input->touchEnd(it->second.id, it->second.position);
    fingers_.erase(it);
    return true;
}

bool UISystem::touchPoint(std::string_view path, Vec2& screen, std::string* error)
{
    return touchableWidget(path, screen, error) != nullptr;
}

void UISystem::liftFingers()
{
    Input* input = engine_.system<Input>();
    if (input) {
        // Cancelled rather than ended, because pointerUp() sends no click for a cancelled pointer.
        for (const auto& [path, finger] : fingers_) input->touchCancel(finger.id);
        for (const PendingRelease& r : pendingReleases_) input->touchCancel(r.id);
    }
    fingers_.clear();
    pendingReleases_.clear();
}

bool UISystem::drag(std::string_view path, Vec2 screenDelta, std::string* error)
{
    // press() would accept a held path and this drag would then move and release someone else's
    // finger, so it is refused here.
    if (fingers_.contains(path)) {
        if (error) *error = "'" + std::string(path) + "' is already pressed";
        return false;
    }
    return press(path, error) && moveBy(path, screenDelta, error) && release(path, error);
}

} // namespace eng
