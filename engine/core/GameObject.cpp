/*
 * Runs the life of a node in the scene tree: attaching components, switching activity and
 * delivering calls by method name. Attaching and refreshActive share the awoken_ and
 * enabledNotified_ flags, so a component woken by one is not woken again by the other. Activity
 * flows from parent to child, and engine services are reached through scene_.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this, lifeToken()) {}

GameObject::~GameObject()
{
    // Children first, then components in reverse order of creation.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

// Needs scene_ to be set; attach and the lookup by name test it first.
Engine& GameObject::engine() const { return scene_->engine(); }

void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

Component& GameObject::attach(std::unique_ptr<Component> c)
{
    Component& ref = *c;
    c->owner_ = this;
    components_.push_back(std::move(c));
    // Without a scene there is no engine to reach, so the component is only stored; refreshActive
    // wakes it later.
    if (!scene_) return ref;
    engine().updateLists().arrived(ref);
    if (activeInHierarchy_) {
        // Set before the call, so a refreshActive triggered from inside awake() does not wake the
        // component twice.
        ref.awoken_ = true;
        ref.awake();
        if (ref.isBehaviour()) {
            auto& b = static_cast<Behaviour&>(ref);
            // Read again after awake(), which may have switched the object or the behaviour off,
            // or already caused onEnable.
            if (b.enabled_ && activeInHierarchy_ && !b.enabledNotified_) {
                b.enabledNotified_ = true;
                b.onEnable();
                engine().queueStart(b);
            }
        }
    }
    return ref;
}

Component* GameObject::getComponent(std::string_view typeName) const
{
    // The type registry is reached through the scene's engine, so a detached object can match
    // exact names only.
    if (!scene_) {
        for (auto& c : components_)
            if (c->typeName() == typeName) return c.get();
        return nullptr;
    }
    const TypeRegistry& types = engine().types();
    for (auto& c : components_)
        if (!c->isDestroyed() && types.isA(c->typeName(), typeName)) return c.get();
    return nullptr;
}

void GameObject::setActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLive());
    refreshActive(parentActive);
}

void GameObject::refreshActive(bool parentActive)
{
    bool now = parentActive && activeSelf_ && scene_ && scene_->isLive() && !destroyed_;
    // An unchanged result cannot affect the children, so the walk ends: switching on a child of an
    // inactive parent gives false again and calls nothing.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so one that deactivates the object again flips this flag and
    // stops the loop below.
    activeInHierarchy_ = now;
    if (now) {
        // Index loop: a creation step may add components to this object.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            if (c->isBehaviour() && activeInHierarchy_) {
                auto* b = static_cast<Behaviour*>(c);
                if (b->enabled_ && !b->enabledNotified_) {
                    b->enabledNotified_ = true;
                    b->onEnable();
                    // A first enabling waits for its queued start; a later one rejoins the update
                    // lists, unless onEnable already switched the behaviour off.
                    if (!b->started_) engine().queueStart(*b);
                    else if (b->enabledNotified_) engine().updateLists().join(*b);
                }
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->isBehaviour()) continue;
            auto* b = static_cast<Behaviour*>(c);
            // Pairs onDisable with an earlier onEnable; clearing the flag first keeps a nested
            // call from sending it twice.
            if (b->enabledNotified_) {
                b->enabledNotified_ = false;
                engine().updateLists().leave(*b);
                b->onDisable();
            }
            // Deactivating the owner ends its routines.
            engine().scheduler().stopRoutines(*b);
        }
    }
    // Read afresh for each child, since a callback may have changed the flag meanwhile.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::setSceneRecursive(Scene* s)
{
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

int GameObject::sendMessage(std::string_view method, const MethodArg& arg, SendOptions options)
{
    int receivers = 0;
    const TypeRegistry& types = engine().types();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        const ComponentType* t = types.find(c->typeName());
        const Method* m = t ? t->findMethod(method) : nullptr;
        if (!m) continue;
        // Disabled behaviours still receive messages, as authored content expects.
        m->call(*c, arg);
        ++receivers;
    }
    if (receivers == 0 && options == SendOptions::RequireReceiver)
        logError("message '" + std::string(method) + "' sent to '" + name_ + "' has no receiver");
    return receivers;
}

int GameObject::sendMessage(std::string_view method, SendOptions options)
{
    return sendMessage(method, MethodArg{}, options);
}

int GameObject::broadcastMessage(std::string_view method, const MethodArg& arg, SendOptions options)
{
    // Each object stays quiet on its own, so one error covers the whole tree: 0 here and 2 below
    // returns 2 and logs nothing.
    int receivers = sendMessage(method, arg, SendOptions::DontRequireReceiver);
    for (size_t i = 0; i < children_.size(); ++i)
        receivers += children_[i]->broadcastMessage(method, arg, SendOptions::DontRequireReceiver);
    if (receivers == 0 && options == SendOptions::RequireReceiver)
        logError("broadcast '" + std::string(method) + "' from '" + name_ + "' has no receiver");
    return receivers;
}

} // namespace eng
