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

bool bound(const std::vector<eng::MethodBinding>& bindings, std::string_view handler)
{
    for (const eng::MethodBinding& b : bindings)
        if (b.method == handler) return true;
    return false;
}

// The selectable of a widget that calls the handler, if any.
const eng::Selectable* control(const eng::GameObject& o, std::string_view handler)
{
    if (auto* b = o.getComponent<eng::Button>(); b && bound(b->onClick, handler)) return b;
    if (auto* h = o.getComponent<eng::HoldButton>(); h && (bound(h->onPress, handler) || bound(h->onRelease, handler)))
        return h;
    if (auto* t = o.getComponent<eng::Toggle>(); t && bound(t->onValueChanged, handler)) return t;
    return nullptr;
}

} // namespace

std::vector<eng::GameObject*> BotControls::findAll(std::string_view handler, bool shownOnly) const
{
    std::vector<eng::GameObject*> out;
    auto visit = [&](eng::GameObject& o) {
        const eng::Selectable* s = control(o, handler);
        if (!s) return;
        if (shownOnly && (!s->interactable() || !s->isActiveAndEnabled() || !eng::Canvas::of(o))) return;
        out.push_back(&o);
    };
    engine_.activeScene().forEachObject(visit);
    engine_.persistentScene().forEachObject(visit);
    return out;
}

eng::GameObject* BotControls::find(std::string_view handler) const
{
    // Of the shown widgets, the one a finger at its centre reaches.
    auto* ui = engine_.system<eng::UISystem>();
    eng::GameObject* fallback = nullptr;
    for (eng::GameObject* o : findAll(handler, true)) {
        if (!ui) return o;
        const eng::Graphic* top = ui->raycast(eng::RectTransform::screenRectOf(*o).center());
        if (top && (&top->gameObject() == o || top->transform().isChildOf(o->transform()))) return o;
        if (!fallback) fallback = o;
    }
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

bool BotControls::tap(std::string_view handler)
{
    eng::GameObject* o = find(handler);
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
