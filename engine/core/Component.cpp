/*
 * Connects components to the object, scene and engine they belong to, and keeps a behaviour's
 * enabled flag in step with its callbacks and update lists. Lookups go through the owner, so they
 * need an attached component. Enabling runs onEnable, then either queues the first start or
 * rejoins the update lists; disabling reverses that. Routines and delayed calls are handed to the
 * engine's scheduler, keyed by the behaviour and a name.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

// A ref may hold an object, a component or a transform, so each is tried in turn; an empty ref or
// another kind of Object gives null.
GameObject* RefBase::ownerObject() const
{
    Object* o = object();
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    if (auto* t = dynamic_cast<Transform*>(o)) return &t->gameObject();
    return nullptr;
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
// Needs an owner that is already in a scene; a freshly cloned, detached tree has none.
Scene& Component::scene() const { return *owner_->scene(); }
Engine& Component::engine() const { return owner_->engine(); }
const std::string& Component::name() const { return owner_->name(); }

// Looks the method up under the run-time type name. On failure `result` is left untouched.
bool Component::callMethod(std::string_view method, const MethodArg& arg, MethodArg* result)
{
    const ComponentType* type = engine().types().find(typeName());
    const Method* m = type ? type->findMethod(method) : nullptr;
    if (!m) return false;
    MethodArg r = m->call(*this, arg);
    if (result) *result = std::move(r);
    return true;
}

void Behaviour::setEnabled(bool on)
{
    if (enabled_ == on) return;
    enabled_ = on;
    // Only the flag is stored while the component is detached, inactive or not yet awake.
    if (!isAttached() || !gameObject().activeInHierarchy() || !isAwake()) return;
    if (on && !enabledNotified_) {
        // Set before onEnable so that a setEnabled(false) made inside it still gets its matching
        // onDisable. The check two lines down then sees the cleared flag and does not join the
        // lists.
        enabledNotified_ = true;
        onEnable();
        if (!started_) engine().queueStart(*this);
        else if (enabledNotified_) engine().updateLists().join(*this);
    } else if (!on && enabledNotified_) {
        enabledNotified_ = false;
        engine().updateLists().leave(*this);
        onDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const
{
    // enabledNotified_ keeps this false until onEnable has begun, even if the flag and the
    // hierarchy are both on.
    return enabled_ && enabledNotified_ && isAttached() && gameObject().activeInHierarchy();
}

void Behaviour::startRoutine(std::string_view name, Routine routine)
{
    // A routine on an inactive object would never resume: drop it, as the
    // owner's deactivation would have.
    if (!gameObject().activeInHierarchy()) return;
    engine().scheduler().addRoutine(*this, name, std::move(routine));
}

void Behaviour::stopRoutine(std::string_view name) { engine().scheduler().stopRoutines(*this, name); }
void Behaviour::stopAllRoutines() { engine().scheduler().stopRoutines(*this); }
bool Behaviour::isRoutineRunning(std::string_view name) const
{
    return engine().scheduler().isRunning(*this, name);
}

void Behaviour::invoke(std::string_view method, float delay)
{
    engine().scheduler().addInvoke(*this, method, delay, -1.0f);
}

void Behaviour::invokeRepeating(std::string_view method, float delay, float interval)
{
    engine().scheduler().addInvoke(*this, method, delay, interval);
}

void Behaviour::cancelInvoke(std::string_view method) { engine().scheduler().cancelInvokes(*this, method); }
void Behaviour::cancelInvoke() { engine().scheduler().cancelInvokes(*this); }
bool Behaviour::isInvoking(std::string_view method) const
{
    return engine().scheduler().isInvoking(*this, method);
}

} // namespace eng
