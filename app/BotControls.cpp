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

namespace {

bool bound(const std::vector<eng::MethodBinding>& bindings, std::string_view handler, std::optional<int> intArg)
{
    for (const eng::MethodBinding& b : bindings)
        if (b.method == handler && (!intArg || b.intArg == *intArg)) return true;
    return false;
}

// The selectable of a widget that calls the handler, if any.
const eng::Selectable* control(const eng::GameObject& o, std::string_view handler, std::optional<int> intArg)
{
    if (auto* b = o.getComponent<eng::Button>(); b && bound(b->onClick, handler, intArg)) return b;
    if (auto* h = o.getComponent<eng::HoldButton>();
        h && (bound(h->onPress, handler, intArg) || bound(h->onRelease, handler, intArg)))
        return h;
    if (auto* t = o.getComponent<eng::Toggle>(); t && bound(t->onValueChanged, handler, intArg)) return t;
    return nullptr;
}

} // namespace

std::vector<eng::GameObject*> BotControls::findAll(std::string_view handler, bool shownOnly,
                                                   std::optional<int> intArg) const
{
    std::vector<eng::GameObject*> out;
    auto visit = [&](eng::GameObject& o) {
        if (!control(o, handler, intArg)) return;
        if (shownOnly && !shown(o, handler, intArg)) return;
        out.push_back(&o);
    };
    engine_.activeScene().forEachObject(visit);
    engine_.persistentScene().forEachObject(visit);
    return out;
}

bool BotControls::shown(const eng::GameObject& o, std::string_view handler, std::optional<int> intArg) const
{
    const eng::Selectable* s = control(o, handler, intArg);
    return s && s->interactable() && s->isActiveAndEnabled() && eng::Canvas::of(o);
}

// A finger at the widget's centre reaches it (nothing covers it), or null.
eng::GameObject* BotControls::reachable(eng::GameObject* o) const
{
    auto* ui = engine_.system<eng::UISystem>();
    if (!o || !ui) return o;
    const eng::Graphic* top = ui->raycast(eng::RectTransform::screenRectOf(*o).center());
    return top && (&top->gameObject() == o || top->transform().isChildOf(o->transform())) ? o : nullptr;
}

eng::GameObject* BotControls::find(std::string_view handler, std::optional<int> intArg) const
{
    std::string key(handler);
    if (intArg) key += "#" + std::to_string(*intArg);
    Cached& c = cache_[key];
    if (eng::GameObject* o = c.widget.get(); o && shown(*o, handler, intArg)) return o;
    const int64_t frame = engine_.time().frameCount();
    if (frame - c.searchedFrame < 10 && !c.widget) return nullptr;
    c.searchedFrame = frame;
    c.widget = nullptr;
    // Of the shown widgets, the one a finger at its centre reaches.
    eng::GameObject* fallback = nullptr;
    for (eng::GameObject* o : findAll(handler, true, intArg)) {
        if (reachable(o)) {
            c.widget = o;
            return o;
        }
        if (!fallback) fallback = o;
    }
    c.widget = fallback;
    return fallback;
}

std::string BotControls::pathOf(const eng::GameObject& object)
{
    std::string path = object.name();
    for (const eng::GameObject* p = object.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
    return path;
}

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

bool BotControls::tap(std::string_view handler, std::optional<int> intArg)
{
    eng::GameObject* o = find(handler, intArg);
    if (!o) {
        error_ = "no control for " + std::string(handler) + " is shown";
        return false;
    }
    return tap(*o);
}

bool BotControls::hold(std::string_view handler, bool down)
{
    auto* input = engine_.system<eng::Input>();
    if (!input) return false;
    auto it = held_.find(handler);
    if (!down) {
        if (it == held_.end()) return true;
        input->touchEnd(it->second.id, it->second.at);
        held_.erase(it);
        return true;
    }
    if (it != held_.end()) return true;
    eng::GameObject* o = find(handler);
    if (!o) {
        error_ = "no control for " + std::string(handler) + " is shown";
        return false;
    }
    Finger f;
    if (!touchDown(*o, f)) return false;
    held_.emplace(std::string(handler), f);
    return true;
}

void BotControls::beforeFrame()
{
    auto* input = engine_.system<eng::Input>();
    const int64_t frame = engine_.time().frameCount();
    for (size_t i = 0; i < lifts_.size();) {
        if (lifts_[i].pressFrame < frame) {
            if (input) input->touchEnd(lifts_[i].finger.id, lifts_[i].finger.at);
            lifts_.erase(lifts_.begin() + long(i));
        } else {
            ++i;
        }
    }
}

void BotControls::releaseAll()
{
    auto* input = engine_.system<eng::Input>();
    for (auto& [handler, f] : held_)
        if (input) input->touchEnd(f.id, f.at);
    held_.clear();
}
