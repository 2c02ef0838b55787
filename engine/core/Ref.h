#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once the
// target is destroyed. Components keep Refs, never raw pointers, across objects.
#include "engine/core/Object.h"

#include <memory>

namespace eng {

class GameObject;
class RefBase;

// What reflection needs to know about the target type of a reference. Bound by
// Reflector::field, so a Ref itself never needs its target type to be complete.
struct RefOps {
    const char* typeName;
    // Accepts the object if it is of the referenced type (a GameObject given to a
    // component reference picks the first matching component). False if not.
    bool (*assign)(RefBase& ref, Object* obj);
};

// Untyped part, used by reflection to load, validate and remap references.
class RefBase {
public:
    Object* object() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return object() != nullptr; }
    void reset() { target_ = nullptr; life_.reset(); }
    // The object a reference path resolves through (its own game object for components).
    GameObject* ownerObject() const;

    // Valid while the reference is being visited by a Reflector.
    bool assignFrom(Object* obj) { return ops_ && ops_->assign(*this, obj); }
    const char* targetTypeName() const { return ops_ ? ops_->typeName : "Object"; }
    void bindOps(const RefOps* ops) { ops_ = ops; }

    // Stores any live object; typed callers go through Ref<T>.
    void setObject(Object* obj)
    {
        target_ = obj;
        if (obj) life_ = obj->lifeToken(); else life_.reset();
    }

private:
    Object* target_ = nullptr;
    std::weak_ptr<char> life_;
    const RefOps* ops_ = nullptr;
};

template <class T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { setObject(p); }
    Ref(T& p) { setObject(&p); }
    Ref& operator=(T* p) { setObject(p); return *this; }
    Ref& operator=(std::nullptr_t) { reset(); return *this; }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return object() != nullptr; }
    bool operator==(const Ref& o) const { return object() == o.object(); }
    bool operator==(const T* p) const { return get() == p; }
};

// Defined next to GameObject, which the assignment rules need.
template <class T> struct RefOpsFor {
    static bool assign(RefBase& ref, Object* obj);
    static constexpr RefOps ops{T::kTypeName, &assign};
};

} // namespace eng
