#pragma once
// Components hang off game objects and own one concern each. Behaviour adds the
// enabled flag and the lifecycle steps; the engine calls them in scene order.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class GameObject;
class Transform;
class Scene;
class Engine;
class Reflector;
class Collider;
struct MethodArg;

// Declares the type name and base used by the type registry, and the kind
// key that lets getComponent<Type> test a component without a dynamic_cast
// (a chain of pointer compares up the declared bases, so BaseType must be the
// class's direct base). Put it first in every component class:
// TM_COMPONENT(PlayerWeapons, eng::Behaviour)
#define TM_COMPONENT(Type, BaseType)                                   \
public:                                                                \
    using Base = BaseType;                                             \
    using KindOwner = Type;                                            \
    static constexpr const char* kTypeName = #Type;                    \
    const char* typeName() const override { return kTypeName; }        \
    unsigned frameSteps() const override { return ::eng::frameStepsOf<Type>(); } \
    static const void* kindKey()                                       \
    {                                                                  \
        static const char key = 0;                                     \
        return &key;                                                   \
    }                                                                  \
    bool isKind(const void* key) const override { return key == kindKey() || Base::isKind(key); } \
                                                                       \
private:

// Which per-frame steps a behaviour type overrides, so the frame loop only
// visits behaviours that have work in a step.
enum FrameStep : unsigned { StepFixedUpdate = 1, StepUpdate = 2, StepLateUpdate = 4, StepGUI = 8 };
template <class T> constexpr unsigned frameStepsOf();

// A type with its own kind key (declared with TM_COMPONENT, not inherited).
template <class T>
concept HasOwnKind = requires { typename T::KindOwner; } && std::is_same_v<typename T::KindOwner, T>;

class Component : public Object {
public:
    using Base = void;
    using KindOwner = Component;
    static constexpr const char* kTypeName = "Component";
    virtual const char* typeName() const { return kTypeName; }
    static const void* kindKey()
    {
        static const char key = 0;
        return &key;
    }
    // Whether this is a T, for a T declared with TM_COMPONENT: is<T>().
    virtual bool isKind(const void* key) const { return key == kindKey(); }
    template <class T> bool is() const
    {
        if constexpr (HasOwnKind<T>)
            return isKind(T::kindKey());
        else
            return dynamic_cast<const T*>(this) != nullptr;
    }
    // This as a T, or nullptr.
    template <class T> T* as()
    {
        if constexpr (HasOwnKind<T>)
            return isKind(T::kindKey()) ? static_cast<T*>(this) : nullptr;
        else
            return dynamic_cast<T*>(this);
    }

    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    bool isAttached() const { return owner_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    const std::string& name() const;

    // Authored fields: each type lists its own and calls its base first.
    virtual void reflect(Reflector& r) {}
    // Run-time state that scripts and tests read by name like a field (a
    // reload in progress, a clip playing). Never loaded, saved, cloned or
    // validated; each type lists its own and calls its base first.
    virtual void reflectState(Reflector& r) {}

    // Lifecycle steps; see Behaviour for the ones that run every frame.
    virtual void awake() {}
    virtual void onDestroy() {}

    virtual bool isBehaviour() const { return false; }
    virtual unsigned frameSteps() const { return 0; }
    bool isAwake() const { return awoken_; }
    bool isDestroyed() const { return destroyed_; }

    // Calls a registered method by name on this component; false if unknown.
    // `result` receives what it returned (empty for none).
    bool callMethod(std::string_view method, const MethodArg& arg, MethodArg* result = nullptr);

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool destroyed_ = false;
};

class Behaviour : public Component {
    TM_COMPONENT(Behaviour, Component)
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool isBehaviour() const override { return true; }

    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onTriggerEnter(Collider& other) {}

    // Timed routines. The routine has already run up to its first wait when it
    // arrives here; it then belongs to this component under the given name.
    void startRoutine(std::string_view name, Routine routine);
    void stopRoutine(std::string_view name);   // every running instance of the name
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Scheduled calls of a registered method, after a delay in scaled seconds.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float interval);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    bool hasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class UpdateLists;
    enum class ListState : unsigned char { Unlisted, Listed, Deferred };
    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledNotified_ = false;  // onEnable ran and onDisable has not
    ListState listState_ = ListState::Unlisted;  // in the engine's update lists
    bool resortPending_ = false;                 // moved in the tree; its place is fixed next frame
};

template <class T> constexpr unsigned frameStepsOf()
{
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else if constexpr (std::is_same_v<T, Behaviour>) {
        // A subclass that skipped TM_COMPONENT is visited in every step.
        return StepFixedUpdate | StepUpdate | StepLateUpdate | StepGUI;
    } else {
        // &T::update names Behaviour::update unless T or a base between overrides it.
        unsigned steps = 0;
        if (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) steps |= StepFixedUpdate;
        if (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) steps |= StepUpdate;
        if (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) steps |= StepLateUpdate;
        if (!std::is_same_v<decltype(&T::onGUI), void (Behaviour::*)()>) steps |= StepGUI;
        return steps;
    }
}

} // namespace eng
