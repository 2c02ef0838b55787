/*
 * Finds on-screen widgets by the handler they are bound to and works them with simulated fingers
 * sent to the input service. Lookups go through find, which keeps a cache per control, and new
 * touches go through touchDown, which picks the finger's id and position. Taps and swipes are only
 * started here: beforeFrame moves and lifts them in later frames, so it must run before every
 * frame or the fingers stay down. Held controls and the move stick keep their finger until they
 * are let go explicitly.
 */
#include "app/BotControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"

namespace {

// A swipe's motion is split evenly over this many frames, and the finger lifts in the frame after
// the last step.
constexpr int kSwipeFrames = 6;
// Frames a found control (or the lack of one) is trusted before the scene is looked at again.
constexpr int kRecheckFrames = 10;

// One matching binding is enough, and an argument the control leaves unset matches anything. With
// `alone`, a single binding that does not match rejects the widget: a button bound to both "close"
// and "save" is found for "close", but not for "close" with only(). An empty list never matches.
bool bound(const std::vector<eng::MethodBinding>& bindings, const Control& c)
{
    bool found = false;
    for (const eng::MethodBinding& b : bindings) {
        if (b.method == c.handler && (!c.intArg || b.intArg == *c.intArg) &&
            (!c.objectArg || b.objectArg.get() == c.objectArg))
            found = true;
        else if (c.alone)
            return false;
    }
    return found;
}

// The selectable of a widget that calls the handler, if any.
const eng::Selectable* control(const eng::GameObject& o, const Control& c)
{
    if (auto* b = o.getComponent<eng::Button>(); b && bound(b->onClick, c)) return b;
    // Press and release bindings are judged as separate lists, so `alone` has to hold within one
    // of them, not across both.
    if (auto* h = o.getComponent<eng::HoldButton>(); h && (bound(h->onPress, c) || bound(h->onRelease, c))) return h;
    if (auto* t = o.getComponent<eng::Toggle>(); t && bound(t->onValueChanged, c)) return t;
    return nullptr;
}

// The root counts as below itself. A null root gives false, so callers check for one first.
bool below(const eng::GameObject& o, const eng::GameObject* root)
{
    for (const eng::GameObject* p = &o; p; p = p->parentObject())
        if (p == root) return true;
    return false;
}

} // namespace

// Every field of the control goes into the key, else two different controls would share a cache
// slot: "MissionClick" with argument 2 becomes "MissionClick#2". Objects are told apart by
// address.
std::string BotControls::keyOf(const Control& c)
{
    std::string key = c.handler;
    if (c.intArg) key += "#" + std::to_string(*c.intArg);
    if (c.objectArg) key += "@" + std::to_string(reinterpret_cast<uintptr_t>(c.objectArg));
    if (c.under) key += "<" + std::to_string(reinterpret_cast<uintptr_t>(c.under));
    if (c.alone) key += "!";
    return key;
}

bool BotControls::matches(const eng::GameObject& o, const Control& c, bool shownOnly) const
{
    const eng::Selectable* s = control(o, c);
    if (!s || (c.under && !below(o, c.under))) return false;
    return !shownOnly || (s->interactable() && s->isActiveAndEnabled() && eng::Canvas::of(o));
}

std::vector<eng::GameObject*> BotControls::findAll(const Control& c) const
{
    std::vector<eng::GameObject*> out;
    auto visit = [&](eng::GameObject& o) {
        if (o.activeInHierarchy() && matches(o, c, true)) out.push_back(&o);
    };
    // An inactive object ends the walk for its whole subtree, and the rest of the scene is not
    // searched at all.
    if (c.under) {
        // Only the part of the tree below `under`.
        auto walk = [&](auto&& self, const eng::GameObject& o) -> void {
            visit(const_cast<eng::GameObject&>(o));
            for (auto& child : o.children())
                if (child->activeInHierarchy()) self(self, *child);
        };
        if (c.under->activeInHierarchy()) walk(walk, *c.under);
        return out;
    }
    // The active scene comes first, so its widgets are preferred over persistent ones when find
    // takes the first that fits.
    engine_.activeScene().forEachObject(visit);
    engine_.persistentScene().forEachObject(visit);
    return out;
}

// The topmost graphic at the centre may be a child of the widget, such as a label on a button, and
// still counts. Nothing hit at all means not reached; without a UI system there is nothing to ask,
// and the answer is yes.
bool BotControls::reaches(const eng::GameObject& o) const
{
    auto* ui = engine_.system<eng::UISystem>();
    if (!ui) return true;
    const eng::Graphic* top = ui->raycast(eng::RectTransform::screenRectOf(o).center());
    return top && (&top->gameObject() == &o || top->transform().isChildOf(o.transform()));
}

// Returns the first widget a finger can reach, or else the first shown but covered one, so a
// result alone does not prove that a tap will land; reachable tells the two apart.
eng::GameObject* BotControls::find(const Control& c) const
{
    Cached& slot = cache_[keyOf(c)];
    const int64_t frame = engine_.time().frameCount();
    // A search at frame 100 is relied on up to frame 109 and checked again at 110. A new slot
    // starts at -1000, so its first lookup always searches.
    const bool recent = frame - slot.searchedFrame < kRecheckFrames;
    // Shown and matching are tested on every call, even for a recent entry. A remembered widget
    // that has been hidden since falls through to a new search at once.
    if (eng::GameObject* o = slot.widget.get(); o && o->activeInHierarchy() && matches(*o, c, true)) {
        if (recent) return o;  // a covered one is looked at again later
        if (reaches(*o)) {
            slot.searchedFrame = frame;
            return o;
        }
    } else if (recent && !slot.widget) {
        return nullptr;
    }
    slot.searchedFrame = frame;
    slot.widget = nullptr;
    eng::GameObject* fallback = nullptr;
    for (eng::GameObject* o : findAll(c)) {
        if (reaches(*o)) {
            slot.widget = o;
            return o;
        }
        if (!fallback) fallback = o;
    }
    slot.widget = fallback;
    return fallback;
}

bool BotControls::reachable(const Control& c) const
{
    const eng::GameObject* o = find(c);
    return o && reaches(*o);
}

std::string BotControls::pathOf(const eng::GameObject& object)
{
    std::string path = object.name();
    for (const eng::GameObject* p = object.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
    return path;
}

// Starts a touch at the widget's centre under a fresh id. `finger` is written only on success, and
// the caller must keep it, since ending the touch needs that id. Whether something covers the
// widget is not tested here.
bool BotControls::touchDown(eng::GameObject& widget, Finger& finger)
{
    auto* input = engine_.system<eng::Input>();
    if (!input) {
        error_ = "no input service";
        return false;
    }
    if (!widget.activeInHierarchy() || !eng::Canvas::of(widget)) {
        error_ = "'" + pathOf(widget) + "' is not shown";
        return false;
    }
    finger = {nextFinger_++, eng::RectTransform::screenRectOf(widget).center()};
    input->touchBegin(finger.id, finger.at);
    return true;
}

bool BotControls::tap(eng::GameObject& widget)
{
    Finger f;
    if (!touchDown(widget, f)) return false;
    lifts_.push_back({f, engine_.time().frameCount()});
    return true;
}

bool BotControls::tap(const Control& c)
{
    eng::GameObject* o = find(c);
    if (!o) {
        error_ = "no control for " + c.handler + " is shown";
        return false;
    }
    return tap(*o);
}

bool BotControls::swipe(eng::GameObject& widget, eng::Vec2 delta)
{
    Finger f;
    if (!touchDown(widget, f)) return false;
    lifts_.push_back({f, engine_.time().frameCount(), delta, kSwipeFrames});
    return true;
}

// Held fingers are stored by handler name alone, so controls that differ only in argument or
// parent count as the same hold. Letting go uses the stored finger and needs no widget, so it
// works after the control has left the screen.
bool BotControls::hold(const Control& c, bool down)
{
    auto* input = engine_.system<eng::Input>();
    if (!input) return false;
    auto it = held_.find(c.handler);
    if (!down) {
        if (it == held_.end()) return true;
        input->touchEnd(it->second.id, it->second.at);
        held_.erase(it);
        return true;
    }
    if (it != held_.end()) return true;
    eng::GameObject* o = find(c);
    if (!o) {
        error_ = "no control for " + c.handler + " is shown";
        return false;
    }
    Finger f;
    if (!touchDown(*o, f)) return false;
    held_.emplace(c.handler, f);
    return true;
}

void BotControls::beforeFrame()
{
    auto* input = engine_.system<eng::Input>();
    const int64_t frame = engine_.time().frameCount();
    for (size_t i = 0; i < lifts_.size();) {
        PendingLift& p = lifts_[i];
        // The frame count has not moved since the press. Lifting now would put press and release
        // into the same frame, so the finger waits.
        if (p.pressFrame >= frame) {
            ++i;
            continue;
        }
        // A swipe by (0, 120) pressed in frame 50 moves 20 pixels in each of frames 51 to 56 and
        // lifts in 57. A tap has no steps and lifts in 51.
        if (p.steps > 0) {
            p.finger.at += p.move / float(kSwipeFrames);
            if (input) input->touchMove(p.finger.id, p.finger.at);
            --p.steps;
            ++i;
            continue;
        }
        if (input) input->touchEnd(p.finger.id, p.finger.at);
        // The next entry slides into index i, so i stays put; `p` must not be used after this.
        lifts_.erase(lifts_.begin() + long(i));
    }
}

// The first push only sets the finger down at the stick's centre; the offset takes effect from the
// next call, so callers repeat the push every frame. The push is measured from the centre and does
// not add up: (0, 60) twice more still leaves the finger 60 pixels away.
bool BotControls::stick(eng::Vec2 push)
{
    auto* input = engine_.system<eng::Input>();
    if (!input) return false;
    const bool lift = glm::length(push) < 0.5f;
    if (lift) {
        if (stickFinger_) input->touchEnd(stickFinger_->id, stickFinger_->at);
        stickFinger_.reset();
        return true;
    }
    if (!stickFinger_) {
        eng::GameObject* o = stick_.get();
        if (!o || !o->activeInHierarchy()) {
            // The visitor takes `o` being set as a sign that a stick was found, so a stale,
            // inactive one has to be cleared first.
            o = nullptr;
            auto visit = [&](eng::GameObject& g) {
                if (o || !g.activeInHierarchy()) return;
                const auto* j = g.getComponent<eng::VirtualJoystick>();
                if (j && j->mode == eng::JoystickMode::Stick && j->isActiveAndEnabled() && eng::Canvas::of(g)) o = &g;
            };
            engine_.activeScene().forEachObject(visit);
            stick_ = o;
        }
        if (!o) {
            error_ = "no move stick is shown";
            return false;
        }
        Finger f;
        if (!touchDown(*o, f)) return false;
        stickCentre_ = f.at;
        stickFinger_ = f;
        return true;
    }
    stickFinger_->at = stickCentre_ + push;
    input->touchMove(stickFinger_->id, stickFinger_->at);
    return true;
}

// Pending taps and swipes are not touched; beforeFrame still has to lift those.
void BotControls::releaseAll()
{
    auto* input = engine_.system<eng::Input>();
    for (auto& [handler, f] : held_)
        if (input) input->touchEnd(f.id, f.at);
    held_.clear();
    stick({0, 0});
}
