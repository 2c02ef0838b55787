/*
 * Declares the scene tree's node, the typed searches over its components, and the rules that turn
 * an arbitrary object into a typed reference. An object holds its components and children through
 * unique_ptr and points back at its parent and scene with plain pointers. The typed searches go in
 * attach order and skip destroyed components; those going down the tree also prune inactive
 * branches unless told otherwise. Reference assignment builds on the same lookup.
 */
#pragma once
// A named node of the scene tree: tag, layer, active flag, transform, ordered
// components and owned children.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;
struct MethodArg;

// Decides whether a call that reaches nobody is logged as an error; the returned count is the same
// either way.
enum class SendOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Object {
public:
    static constexpr const char* kTypeName = "GameObject";

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    Engine& engine() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }

    // Components.
    template <class T, class... Args> T& addComponent(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, because c is null afterwards while the component stays at the
        // same address.
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
    template <class T> T* getComponent() const
    {
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const
    {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    Component* getComponent(std::string_view typeName) const;
    // Depth first from this object; inactive objects only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const
    {
        // An object outside a live scene counts as inactive too, so searching a tree that is not
        // placed yet needs includeInactive.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* getComponentInParent() const
    {
        // Starts at this object itself and ignores the active flags, unlike the search downwards.
        for (const GameObject* o = this; o; o = o->parentObject())
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children, in order.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // Calls the named method on every component of this object that has it.
    // Returns the number of receivers.
    int sendMessage(std::string_view method, const MethodArg& arg,
                    SendOptions options = SendOptions::RequireReceiver);
    int sendMessage(std::string_view method, SendOptions options = SendOptions::RequireReceiver);
    // The same on this object and every descendant.
    int broadcastMessage(std::string_view method, const MethodArg& arg,
                         SendOptions options = SendOptions::DontRequireReceiver);

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Behaviour;
    friend class Component;
    friend class Cloner;

    Component& attach(std::unique_ptr<Component> c);
    // Appends to one shared vector, so results come parent first, then each child's whole subtree
    // in order.
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && !c->isDestroyed()) out.push_back(t);
        for (auto& ch : children_) ch->template collectInChildren<T>(out, includeInactive);
    }
    // Recomputes activeInHierarchy below here and runs the enable/disable steps.
    void refreshActive(bool parentActive);
    void setSceneRecursive(Scene* s);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    // The object's own setting, kept while a parent is off; the flag below is the combined result.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in a live scene and active
    bool destroyed_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    // Declared ahead of the components and children, so it is destroyed after them and still
    // exists while they go away.
    Transform transform_;
    // Held by pointer, so references handed out by addComponent survive the vector growing.
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// The rules by which content and clones assign references of each type.
template <class T>
bool RefOpsFor<T>::assign(RefBase& ref, Object* obj)
{
    // Null is a valid value and clears the reference; a failure further down leaves the old target
    // in place.
    if (!obj) { ref.reset(); return true; }
    if (auto* t = dynamic_cast<T*>(obj)) { ref.setObject(t); return true; }
    if constexpr (std::is_same_v<T, Transform>) {
        // Besides a transform itself, a game object is accepted and stands for its own transform;
        // other objects end in false.
        if (auto* go = dynamic_cast<GameObject*>(obj)) { ref.setObject(&go->transform()); return true; }
    } else if constexpr (std::is_base_of_v<Component, T>) {
        // Whatever is given is first reduced to a game object, which is then searched for T: a
        // transform or a sibling component leads to the first live T beside it, or to false if
        // there is none.
        GameObject* go = dynamic_cast<GameObject*>(obj);
        if (!go) if (auto* tr = dynamic_cast<Transform*>(obj)) go = &tr->gameObject();
        if (!go) if (auto* c = dynamic_cast<Component*>(obj)) go = &c->gameObject();
        if (go) if (auto* t = go->getComponent<T>()) { ref.setObject(t); return true; }
    } else if constexpr (std::is_same_v<T, GameObject>) {
        // The reverse direction: a transform or component leads back to the object that carries
        // it.
        if (auto* tr = dynamic_cast<Transform*>(obj)) { ref.setObject(&tr->gameObject()); return true; }
        if (auto* c = dynamic_cast<Component*>(obj)) { ref.setObject(&c->gameObject()); return true; }
    }
    return false;
}

} // namespace eng
