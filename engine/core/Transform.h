#pragma once
// Position, rotation and scale of a game object relative to its parent. World
// values are cached and recomputed lazily after a change up the hierarchy.
#include "engine/core/Object.h"
#include "engine/math/MathTypes.h"

#include <string_view>

namespace eng {

class GameObject;

class Transform : public Object {
public:
    static constexpr const char* kTypeName = "Transform";

    GameObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPos_; }
    const Quat& localRotation() const { return localRot_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 inverseTransformPoint(const Vec3& p) const;
    Vec3 transformDirection(const Vec3& d) const;
    Vec3 inverseTransformDirection(const Vec3& d) const;

    void translate(const Vec3& delta, bool worldSpace = false);
    void rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void lookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const;
    Transform& root();
    int childCount() const;
    Transform* child(int index) const;     // nullptr when out of range
    Transform* find(std::string_view path) const;  // "a/b/c" relative to this
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Moves this object under a new parent (nullptr: scene root). With
    // keepWorld the world position, rotation and scale stay where they are.
    void setParent(Transform* newParent, bool keepWorld = true);
    bool isChildOf(const Transform& other) const;

    // Change tracking for a service that mirrors transforms (physics). A
    // watched transform queues itself on its engine the first time its world
    // placement may have changed after each Engine::takeMovedTransforms, so the
    // service syncs what moved instead of polling everything. The watcher is
    // the service's own record for this transform, handed back as is.
    void setWatcher(void* watcher) { watcher_ = watcher; }
    void* watcher() const { return watcher_; }

private:
    friend class GameObject;
    friend class Engine;
    Transform(GameObject* owner, std::shared_ptr<char> life) : Object(std::move(life)), owner_(owner) {}
    void markDirty();

    GameObject* owner_;
    Vec3 localPos_{0, 0, 0};
    Quat localRot_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1.0f};
    mutable Quat worldRot_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    void* watcher_ = nullptr;
    bool queued_ = false;
};

} // namespace eng
