/*
 * Turns keys, pad and wheel into back clicks, scrolling, selection moves and submits. Searches for
 * widgets go through candidates(), which walks the canvases and keeps the widgets a pointer press
 * could reach. frame() handles the back key first, then pointer capture, the wheel and a running
 * edit; only after those does it revalidate the selection and let moves, tabs and submit act on
 * it. Widgets that lose the selection to another go into history_, where replacement() looks first
 * for a successor.
 */
#include "engine/ui/UINavigator.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShowForInput.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

using DrawList = std::vector<UISystem::DrawItem>;

constexpr size_t kHistory = 16;
constexpr float kStickEdge = 0.5f;
constexpr int64_t kIdleScanFrames = 6;

bool isUnder(const GameObject& o, const GameObject& ancestor)
{
    // The walk starts at the object itself, so an object counts as being under itself.
    for (const GameObject* p = &o; p; p = p->parentObject())
        if (p == &ancestor) return true;
    return false;
}

// The scroll view whose content holds the widget, if any.
ScrollRect* scrollViewOf(const Selectable& w)
{
    // Starts at the parent, so a ScrollRect on the widget's own object is not considered. A view
    // that holds the widget outside its content, as a scrollbar would be, is passed over and the
    // search goes on upwards.
    for (const GameObject* o = w.gameObject().parentObject(); o; o = o->parentObject()) {
        if (ScrollRect* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled() && s->content &&
                                                             isUnder(w.gameObject(), s->content->gameObject()))
            return s;
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->isRoot()) break;
    }
    return nullptr;
}

Rect viewOf(const ScrollRect& s) { return s.viewport ? s.viewport->screenRect() : s.screenRect(); }

bool onScreen(const Selectable& w, Vec2 p)
{
    const Canvas* c = Canvas::of(w.gameObject());
    return c && Rect{Vec2(0, 0), c->root().screenSize()}.contains(p);
}

bool reaches(const DrawList& list, const Selectable& w, const Rect& rect)
{
    const Vec2 centre = rect.center();
    if (ScrollRect* view = scrollViewOf(w)) {
        const Rect v = viewOf(*view);
        // The nearest point of the view, one pixel inside its edge: in a view from x 0 to 100, a
        // centre at 140 becomes 99. The inner max keeps the upper bound from falling below the
        // lower one in a view under two pixels wide.
        const Vec2 inside = glm::clamp(centre, v.min + Vec2(1, 1), glm::max(v.max() - Vec2(1, 1), v.min + Vec2(1, 1)));
        if (inside != centre) {
            // Scrolled out: reachable while its view is.
            const Graphic* hit = onScreen(w, inside) ? UISystem::topmostAt(list, inside) : nullptr;
            return hit && isUnder(hit->gameObject(), view->gameObject());
        }
    }
    // Off the screen (a panel slid out of view) is out of reach.
    const Graphic* hit = onScreen(w, centre) ? UISystem::topmostAt(list, centre) : nullptr;
    // The topmost graphic may belong to a child such as a label, so the test is whether a press on
    // it would end up at this widget.
    return hit && UISystem::pressTarget(*hit) == &w;
}

// Reading order: rows from the top, then left to right.
bool readsBefore(const Rect& a, const Rect& b, float row)
{
    // Tops are rounded to whole rows so that slightly uneven widgets still share one. With a row
    // of 30, tops at 600 and 590 both give -20 and x decides, while 580 gives -19 and reads later.
    // The minus sign is there because y grows upwards.
    const float ra = std::round(-a.max().y / row), rb = std::round(-b.max().y / row);
    if (ra != rb) return ra < rb;
    return a.min.x < b.min.x;
}

} // namespace

bool UINavigator::navigable(const Selectable& w) { return w.navigable && w.interactable() && w.isActiveAndEnabled(); }

std::vector<UINavigator::Candidate> UINavigator::candidates(const std::function<bool(const Selectable&)>& wanted) const
{
    std::vector<Candidate> out;
    // Built once and shared by every reach test in the walk, since building it traverses all
    // canvases.
    const DrawList list = ui_.drawList();
    int order = 0;
    const InputDevice device = ui_.activeDevice();
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const ShowForInput* f : o.getComponents<ShowForInput>())
            if (!f->shownFor(device)) return;  // the other kind of player's controls
        for (Selectable* s : o.getComponents<Selectable>()) {
            ++order;
            if (!wanted(*s)) continue;
            const Rect r = s->screenRect();
            if (r.size.x > 0.0f && r.size.y > 0.0f && reaches(list, *s, r)) out.push_back({s, r, order});
        }
        // A child with its own Canvas is left to the loop over canvases() below, which visits it
        // in canvas order. Walking it here as well would list its widgets twice.
        for (auto& child : o.children())
            if (!child->getComponent<Canvas>()) walk(*child);
    };
    for (Canvas* c : ui_.canvases()) walk(c->gameObject());
    return out;
}

std::vector<UINavigator::Candidate> UINavigator::navigableInView() const
{
    return candidates([](const Selectable& s) { return navigable(s); });
}

bool UINavigator::inView(const Selectable& widget) const
{
    if (!widget.isActiveAndEnabled()) return false;
    const Rect r = widget.screenRect();
    // Does not ask whether the widget is interactable; callers that need that test navigable()
    // too.
    return r.size.x > 0.0f && r.size.y > 0.0f && reaches(ui_.drawList(), widget, r);
}

Button* UINavigator::backButton() const
{
    auto list = candidates([](const Selectable& s) {
        auto* b = dynamic_cast<const Button*>(&s);
        return b && b->backKey && b->interactable() && b->isActiveAndEnabled();
    });
    // The highest order is the button drawn last, so a dialog's back button wins over one on the
    // screen behind it.
    auto top = std::max_element(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    // The filter lets only Buttons through, which is what makes the static_cast valid.
    return top == list.end() ? nullptr : static_cast<Button*>(top->widget);
}

std::vector<std::pair<Selectable*, Rect>> UINavigator::widgetsInView() const
{
    std::vector<std::pair<Selectable*, Rect>> out;
    for (const Candidate& c : candidates([](const Selectable& s) { return s.isActiveAndEnabled(); }))
        out.emplace_back(c.widget, c.rect);
    return out;
}

void UINavigator::select(Selectable* widget, bool ring)
{
    if (Selectable* old = selected_.get(); old && old != widget) remember(*old);
    selected_ = widget;
    // The ring is only ever raised here: passing false leaves a ring that already shows as it is.
    if (widget) ring_ = ring_ || ring;
}

void UINavigator::remember(Selectable& widget)
{
    // Drops dead references and any earlier entry for this widget, so each widget appears once, at
    // the place of its latest use.
    std::erase_if(history_, [&](const Ref<Selectable>& r) { return !r || r.get() == &widget; });
    history_.emplace_back(&widget);
    if (history_.size() > kHistory) history_.erase(history_.begin());
}

bool UINavigator::ringRect(Rect& out) const
{
    const Selectable* s = selected_.get();
    if (!ring_ || !s || !s->isActiveAndEnabled()) return false;
    // Four canvas units on each side: at a canvas scale of 2 the ring lies 8 pixels out and is 16
    // pixels wider than the widget.
    const float pad = 4.0f * s->canvasScale();
    const Rect r = s->screenRect();
    out = Rect{r.min - Vec2(pad, pad), r.size + Vec2(2 * pad, 2 * pad)};
    return true;
}

void UINavigator::pointerPressed(Widget* pressed)
{
    ring_ = false;
    // A press on nothing, or on a widget that is not navigable, leaves the selection where it was.
    if (auto* s = dynamic_cast<Selectable*>(pressed); s && navigable(*s)) select(s, false);
}

// Tries the history from the newest entry back, then the preferred widget, then reading order.
// Only widgets in the list qualify, so the caller decides what is eligible. Returns nullptr for an
// empty list.
Selectable* UINavigator::replacement(const std::vector<Candidate>& list) const
{
    if (list.empty()) return nullptr;
    auto listed = [&](const Selectable* w) {
        return w && std::any_of(list.begin(), list.end(), [&](const Candidate& c) { return c.widget == w; });
    };
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (listed(it->get())) return it->get();
    if (listed(preferred_.get())) return preferred_.get();
    // The first marked widget in reading order (the first open strike, the first
    // card of a list), else the first of all.
    const float row = std::max(1.0f, list.front().widget->canvasScale() * 30.0f);
    const Candidate* first = nullptr;
    // The first pass looks at firstFocus widgets only; the second takes any widget and runs only
    // when the first found none.
    for (bool marked : {true, false}) {
        for (const Candidate& c : list)
            if ((!marked || c.widget->firstFocus) && (!first || readsBefore(c.rect, first->rect, row))) first = &c;
        if (first) return first->widget;
    }
    return nullptr;
}

// Afterwards the selection is either navigable and in view, or null when nothing qualifies. The
// ring flag is left alone, so the ring returns with the next selection.
void UINavigator::revalidate()
{
    if (Selectable* s = selected_.get(); s && navigable(*s) && inView(*s)) return;
    Selectable* next = replacement(navigableInView());
    if (Selectable* old = selected_.get(); old && old != next) remember(*old);
    selected_ = next;
}

void UINavigator::choose(Selectable& widget)
{
    select(&widget, true);
    if (ScrollRect* view = scrollViewOf(widget)) {
        // The whole item of the list (the content's child that holds the widget) comes into view.
        const GameObject* item = &widget.gameObject();
        while (item->parentObject() && item->parentObject() != &view->content->gameObject()) item = item->parentObject();
        view->reveal(RectTransform::layoutRect(*item));
    }
}

bool UINavigator::showRing()
{
    // A false result guarantees a selected widget, and move(), tab() and submit() dereference it
    // on the strength of that. True is returned even when nothing could be selected, so they stop
    // in that case too.
    if (ring_ && selected_.get()) return false;
    if (Selectable* s = selected_.get() ? selected_.get() : replacement(navigableInView())) choose(*s);
    return true;
}

void UINavigator::move(Vec2 d)
{
    if (showRing()) return;
    const Selectable* from = selected_.get();
    const Vec2 c = from->screenRect().center();
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    const std::vector<Candidate> list = navigableInView();
    for (const Candidate& k : list) {
        if (k.widget == from) continue;
        const Vec2 v = k.rect.center() - c;
        const float along = glm::dot(v, d);
        // Centres less than about a pixel ahead do not count as lying in that direction, which
        // leaves out widgets level with this one and those behind it.
        if (along <= 1.0f) continue;
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.0f * std::fabs(v.x * d.y - v.y * d.x);
        if (!best || score < bestScore) {
            best = &k;
            bestScore = score;
        }
    }
    if (best) choose(*best->widget);
}

void UINavigator::tab(bool backwards)
{
    if (showRing()) return;
    std::vector<Candidate> list = navigableInView();
    const float row = std::max(1.0f, selected_->canvasScale() * 30.0f);
    std::sort(list.begin(), list.end(), [&](const Candidate& a, const Candidate& b) { return readsBefore(a.rect, b.rect, row); });
    auto at = std::find_if(list.begin(), list.end(), [&](const Candidate& k) { return k.widget == selected_.get(); });
    if (at == list.end()) return;
    const size_t n = list.size(), i = size_t(at - list.begin());
    // Wraps at both ends. Adding n first keeps the unsigned index from going below zero: with 5
    // widgets, going back from 0 gives (0 + 5 - 1) % 5 = 4.
    choose(*list[backwards ? (i + n - 1) % n : (i + 1) % n].widget);
}

void UINavigator::submit(Input& input)
{
    if (showRing()) return;
    Selectable* s = selected_.get();
    input.takeSubmit();
    // A widget that takes focus, such as an input field, starts its edit here instead of being
    // submitted.
    if (s->wantsFocus()) ui_.setFocus(s);
    else s->submit();
}

void UINavigator::wheel(const Input& input)
{
    const Vec2 notches = input.scrollDelta();
    if (notches.x == 0.0f && notches.y == 0.0f) return;
    const Graphic* hit = ui_.raycast(input.mousePosition());
    // The innermost active scroll view above the hit graphic takes the whole wheel movement; views
    // around it get nothing. Without a raycast target under the pointer nothing scrolls.
    for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parentObject())
        if (ScrollRect* s = o->getComponent<ScrollRect>(); s && s->isActiveAndEnabled()) {
            s->wheel(notches);
            return;
        }
}

void UINavigator::frame(Input& input, bool editing)
{
    ++frame_;
    // The key is taken only when a back button is in view, so otherwise it stays available to
    // others. This comes before the capture test and so works during captured play as well.
    if (input.backPressed() && !input.backTaken())
        if (Button* back = backButton()) {
            input.takeBack();
            back->click();
        }

    // While the game holds the pointer the player is in control: the arrows,
    // the pad's stick, Enter and A move and act in the game (the HUD's buttons
    // have keys of their own), so they neither move a selection nor press one.
    if (input.pointerCaptured()) {
        ring_ = false;
        selected_ = nullptr;
        preferred_ = nullptr;
        // The stick is still recorded, so one held over when the capture ends does not read as a
        // fresh push.
        stick_ = Vec2(input.getPadAxis("leftx"), input.getPadAxis("lefty"));
        return;
    }

    wheel(input);

    // While an input field has the keys they edit it; Tab leaves it for the next widget.
    const bool shift = input.getKey("left shift") || input.getKey("right shift");
    if (editing) {
        // The edit may already have ended this frame, through Enter for example; the focus test
        // then keeps Tab from moving on.
        if (input.getKeyRepeat("tab") && ui_.focused()) {
            ui_.setFocus(nullptr);
            tab(shift);
        }
        preferred_ = nullptr;
        return;
    }

    const Vec2 stick(input.getPadAxis("leftx"), input.getPadAxis("lefty"));
    auto stickEdge = [&](int axis, float sign) {
        // Counts only the crossing of the threshold: 0.3 followed by 0.7 gives 1, and holding 0.7
        // gives 0 from then on. Unlike keys, the stick does not repeat.
        return stick[axis] * sign > kStickEdge && stick_[axis] * sign <= kStickEdge ? 1 : 0;
    };
    auto presses = [&](const char* key, const char* padButton) { return input.keyRepeats(key) + input.keyRepeats(padButton); };
    // The pad's stick reads y down, as SDL reports it.
    const int up = presses("up", "pad dpup") + stickEdge(1, -1.0f);
    const int down = presses("down", "pad dpdown") + stickEdge(1, 1.0f);
    const int left = presses("left", "pad dpleft") + stickEdge(0, -1.0f);
    const int right = presses("right", "pad dpright") + stickEdge(0, 1.0f);
    const int tabs = input.keyRepeats("tab");
    const bool submitted = input.submitPressed() && !input.submitTaken();
    stick_ = stick;

    // With the ring up the selection follows the screen; a scan that finds
    // nothing (a transition, play under no dialog) is not repeated every frame.
    const bool key = up != down || left != right || tabs > 0 || submitted;
    if (key || (ring_ && frame_ >= nextScan_)) {
        revalidate();
        // With a selection the next frame checks again. Without one, a scan at frame 100 is
        // followed by the next at 106, unless a key asks sooner.
        nextScan_ = selected_.get() ? frame_ : frame_ + kIdleScanFrames;
    }

    for (int i = 0; i < std::abs(up - down); ++i) move(Vec2(0, up > down ? 1.0f : -1.0f));
    for (int i = 0; i < std::abs(right - left); ++i) {
        // Read again on each round because move() may change the selection. The widget gets the
        // step first, and only if it declines, or no ring shows, does the selection move.
        Selectable* s = selected_.get();
        if (!(ring_ && s && s->step(right > left ? 1 : -1))) move(Vec2(right > left ? 1.0f : -1.0f, 0));
    }
    for (int i = 0; i < tabs; ++i) tab(shift);
    // Comes after the moves, so a submit in the same frame acts on the widget they ended on.
    if (submitted) submit(input);
    preferred_ = nullptr;
}

} // namespace eng
