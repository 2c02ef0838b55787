#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once the
// target is destroyed. Components keep Refs, never raw pointers, across objects.
#include "engine/core/Object.h"

#include <memory>

namespace eng {

class GameObject;

// Untyped part, used by reflection to load, validate and remap references.
class RefBase {
public:
    virtual ~RefBase() = default;
    Object* object() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return object() != nullptr; }
    void reset() { target_ = nullptr; life_.reset(); }
    // Accepts the object if it is of the referenced type (a GameObject given to a
    // component reference picks the first matching component). Returns false if not.
    virtual bool assignFrom(Object* obj) = 0;
    // The object a reference path resolves through (its own game object for components).
    GameObject* ownerObject() const;
    virtual const char* targetTypeName() const = 0;

protected:
    void set(Object* obj)
    {
        target_ = obj;
        if (obj) life_ = obj->lifeToken(); else life_.reset();
    }

private:
    Object* target_ = nullptr;
    std::weak_ptr<char> life_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { set(p); }
    Ref(T& p) { set(&p); }
    Ref(const Ref& o) : RefBase() { set(o.get()); }
    Ref& operator=(const Ref& o) { set(o.get()); return *this; }
    Ref& operator=(T* p) { set(p); return *this; }

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    bool assignFrom(Object* obj) override;
    const char* targetTypeName() const override;
};

} // namespace eng
