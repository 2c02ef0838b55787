/*
 * Null-tolerant helpers for mission scripts, in two groups. The scene helpers find a child,
 * animator, mover or label and act only if it is there, so calls can be chained without checks
 * between them. The save data helpers all go through prefs and fall back on the key's default when
 * there is no store.
 */
#include "game/mission/MissionScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/ui/Text.h"
#include "game/kit/PathMover.h"
#include "game/progress/PrefKey.h"

namespace MissionScene {

eng::GameObject* child(const eng::Transform* parent, int index)
{
    if (!parent) return nullptr;
    eng::Transform* c = parent->child(index);
    return c ? &c->gameObject() : nullptr;
}

eng::GameObject* child(const eng::GameObject* parent, int index)
{
    return parent ? child(&parent->transform(), index) : nullptr;
}

void setActive(eng::GameObject* object, bool active)
{
    if (object) object->setActive(active);
}

namespace {
// The actor's own animator wins over one further down, so an actor with both has its flags set on
// its own.
eng::Animator* animatorOf(eng::GameObject* actor)
{
    if (!actor) return nullptr;
    if (auto* own = actor->getComponent<eng::Animator>()) return own;
    return actor->getComponentInChildren<eng::Animator>(true);
}
} // namespace

void setFlag(eng::GameObject* actor, std::string_view flag, bool value)
{
    if (eng::Animator* animator = animatorOf(actor)) animator->setBool(flag, value);
}

void rootMotionOff(eng::GameObject* actor)
{
    if (eng::Animator* animator = animatorOf(actor)) animator->applyRootMotion = false;
}

PathMover* mover(eng::GameObject* actor)
{
    return actor ? actor->getComponent<PathMover>() : nullptr;
}

void startMover(eng::GameObject* actor, float speed)
{
    if (PathMover* m = mover(actor)) {
        // A negative speed, the default, keeps the mover's present speed, while 0 is passed on as
        // a real speed. It is set before enabling, so the walk starts at the new pace.
        if (speed >= 0.0f) m->ChangeSpeed(speed);
        m->setEnabled(true);
    }
}

void changeSpeed(eng::GameObject* actor, float speed)
{
    // Unlike startMover, this passes a negative speed straight on and leaves a disabled mover
    // disabled.
    if (PathMover* m = mover(actor)) m->ChangeSpeed(speed);
}

void moveTo(eng::GameObject* who, const eng::GameObject* marker)
{
    if (!who || !marker) return;
    who->transform().setPositionAndRotation(marker->transform().position(), marker->transform().rotation());
}

eng::Text* labelOf(eng::GameObject& panel)
{
    if (auto* t = panel.getComponent<eng::Text>()) return t;
    return panel.getComponentInChildren<eng::Text>(true);
}

void showWarning(eng::Engine& engine, const std::string& text)
{
    eng::GameObject* anchor = engine.activeScene().findByName("WarningText", true);
    eng::GameObject* panel = child(anchor, 0);
    if (!panel) return;
    panel->setActive(true);
    // The panel is already showing by now, so an empty text brings it up with the label it had
    // before.
    if (text.empty()) return;
    if (eng::Text* label = labelOf(*panel)) label->text = text;
}

void setFailText(const eng::Ref<eng::GameObject>& gameFailDialog, const std::string& text)
{
    // A missing dialog needs no check of its own: child gives null for a null parent.
    eng::GameObject* reason = child(gameFailDialog.get(), 1);
    if (!reason) return;
    if (eng::Text* label = labelOf(*reason)) label->text = text;
}

eng::PrefStore* prefs(eng::Engine& engine)
{
    eng::PrefsSystem* system = engine.system<eng::PrefsSystem>();
    return system ? &system->store() : nullptr;
}

int32_t get(eng::Engine& engine, const IntKey& key)
{
    const eng::PrefStore* store = prefs(engine);
    return store ? key.get(*store) : key.def;
}

void set(eng::Engine& engine, const IntKey& key, int32_t value)
{
    if (eng::PrefStore* store = prefs(engine)) key.set(*store, value);
}

int32_t add(eng::Engine& engine, const IntKey& key, int32_t delta)
{
    eng::PrefStore* store = prefs(engine);
    // Widened to 64 bits so the sum cannot overflow before the clamp: 2147483647 + 1 is held as
    // 2147483648 and then cut to the key's range. Nothing is stored here, so with a default of 0,
    // adding 1 twice returns 1 both times.
    return store ? key.add(*store, delta) : key.clamp(int64_t(key.def) + delta);
}

float get(eng::Engine& engine, const FloatKey& key)
{
    const eng::PrefStore* store = prefs(engine);
    return store ? key.get(*store) : key.def;
}

void set(eng::Engine& engine, const FloatKey& key, float value)
{
    if (eng::PrefStore* store = prefs(engine)) key.set(*store, value);
}

} // namespace MissionScene
