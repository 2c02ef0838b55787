/*
 * Stores placement as local position, rotation and scale, and derives world values on demand.
 * Local setters write their value and mark the subtree dirty; world getters go through
 * localToWorld(), which refreshes the ancestors first and caches the result. World setters convert
 * into the parent's space and end in the local setters. The hierarchy itself lives in the owners'
 * child lists and the scene's root list, so reparenting and reordering move ownership there and
 * then report the change to the update lists.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

void Transform::markDirty()
{
    // A clean node always has clean ancestors, so a dirty node's subtree is dirty already.
    if (dirty_) return;
    dirty_ = true;
    // The queued_ flag keeps a transform from being queued twice. Without a scene there is no
    // engine to reach, so nothing is queued.
    if (watcher_ && !queued_ && owner_->scene_) {
        queued_ = true;
        owner_->scene_->engine().queueMovedTransform(*this);
    }
    for (auto& c : owner_->children_) c->transform_.markDirty();
}

void Transform::setLocalPosition(const Vec3& p) { localPos_ = p; markDirty(); }
// Normalized so that the matrix built from it is a pure rotation and scale comes from localScale_
// alone.
void Transform::setLocalRotation(const Quat& q) { localRot_ = glm::normalize(q); markDirty(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; markDirty(); }
Vec3 Transform::localEulerAngles() const { return ToEuler(localRot_); }
void Transform::setLocalEulerAngles(const Vec3& d) { setLocalRotation(Euler(d)); }

const Mat4& Transform::localToWorld() const
{
    if (dirty_) {
        // translate * rotate * scale, written out: the products with the
        // identity's zeros and ones add nothing, and the parent's product
        // keeps glm's order of terms, so the values are the same to the bit.
        const Mat3 r = glm::mat3_cast(localRot_);
        const Vec3 x = r[0] * localScale_.x, y = r[1] * localScale_.y, z = r[2] * localScale_.z;
        if (Transform* p = parent()) {
            // This call also refreshes the parent's worldRot_, which is read directly below. With
            // an unrotated parent at x = 10 and scale 2, a local x of 1 gives 2 * 1 + 10 = 12.
            const Mat4& m = p->localToWorld();
            world_[0] = m[0] * x.x + m[1] * x.y + m[2] * x.z;
            world_[1] = m[0] * y.x + m[1] * y.y + m[2] * y.z;
            world_[2] = m[0] * z.x + m[1] * z.y + m[2] * z.z;
            world_[3] = m[0] * localPos_.x + m[1] * localPos_.y + m[2] * localPos_.z + m[3];
            worldRot_ = p->worldRot_ * localRot_;
        } else {
            world_ = Mat4(Vec4(x, 0.0f), Vec4(y, 0.0f), Vec4(z, 0.0f), Vec4(localPos_, 1.0f));
            worldRot_ = localRot_;
        }
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const
{
    localToWorld();
    return worldRot_;
}

Vec3 Transform::lossyScale() const
{
    const Mat4& m = localToWorld();
    // Column lengths are not negative, so a local scale of -2 under no parent reads as 2.
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

Vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }

void Transform::setPosition(const Vec3& p)
{
    Transform* par = parent();
    // The parent's inverse matrix undoes its position, rotation and scale: under an unrotated
    // parent at x = 10 with scale 2, world x = 12 is stored as 1.
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q)
{
    Transform* par = parent();
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setEulerAngles(const Vec3& d) { setRotation(Euler(d)); }

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q)
{
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }
Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }
// Uses the rotation alone, so position and scale have no effect on the direction.
Vec3 Transform::inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::translate(const Vec3& delta, bool worldSpace)
{
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const Vec3& eulerDegrees, bool worldSpace)
{
    Quat r = Euler(eulerDegrees);
    // The order of the product picks the axes: r on the left turns about the world axes, r on the
    // right about the object's own.
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRot_ * r);
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees)
{
    Quat r = AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back. Half a turn about y around x = 1
    // takes an object from x = 3 to x = -1, as the offset goes from 2 to -2.
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up)
{
    Vec3 dir = worldPoint - position();
    // Compares the squared distance, so a target closer than about 1e-6 gives no usable direction
    // and the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(LookRotation(dir, up));
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Transform& Transform::root()
{
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

int Transform::childCount() const { return int(owner_->children_.size()); }

Transform* Transform::child(int index) const
{
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[size_t(index)]->transform_;
}

// Takes the first child that matches each part and never goes back to try a later one of the same
// name. An empty path returns this transform, and a missing part ends the loop with null.
Transform* Transform::find(std::string_view path) const
{
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : t->owner_->children_)
            if (c->name() == part) { next = &c->transform_; break; }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::siblingIndex() const
{
    // With neither parent nor scene the object's own children stand in as the list. It is not
    // among them, so the result is 0.
    const auto& list = owner_->parent_ ? owner_->parent_->children_
                                       : (owner_->scene_ ? owner_->scene_->roots_ : owner_->children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return int(i);
    return 0;
}

void Transform::setSiblingIndex(int index)
{
    auto* list = owner_->parent_ ? &owner_->parent_->children_ : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
    if (!list) return;
    int from = siblingIndex();
    // The index is the final place, counted after removal: moving A to 2 in A, B, C, D gives B, C,
    // A, D.
    index = std::clamp(index, 0, int(list->size()) - 1);
    if (from == index) return;
    // Moved out first, since erasing an entry that still owns the object would destroy it.
    auto item = std::move((*list)[size_t(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(item));
    if (owner_->scene_ && owner_->scene_->isLive()) owner_->engine().updateLists().moved(*owner_);
}

// Starts at this transform, so it counts as a child of itself; setParent relies on that to refuse
// an object as its own parent.
bool Transform::isChildOf(const Transform& other) const
{
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool keepWorld)
{
    GameObject* self = owner_;
    GameObject* np = newParent ? newParent->owner_ : nullptr;
    if (np == self->parent_) return;
    if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle

    // World values must be read while the old parent is still linked; after the move they would be
    // computed from the new one.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();

    // Take ownership out of the old place.
    std::unique_ptr<GameObject> owned;
    if (GameObject* op = self->parent_) {
        auto& list = op->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == self; });
        owned = std::move(*it);
        list.erase(it);
    } else if (self->scene_) {
        owned = self->scene_->releaseRoot(*self);
    }
    if (!owned) return;  // not owned by anything we know: leave it alone

    // Moving to the root keeps the current scene, while a new parent brings its own.
    Scene* targetScene = np ? np->scene_ : self->scene_;
    self->parent_ = np;
    if (np) np->children_.push_back(std::move(owned));
    else if (targetScene) targetScene->insertRoot(std::move(owned));
    self->setSceneRecursive(targetScene);

    dirty_ = false;  // force the subtree to be marked below
    // Runs after the scene is set, because a watched transform is queued through its owner's
    // scene.
    markDirty();
    if (keepWorld) {
        Transform* p = parent();
        if (p) {
            localPos_ = p->inverseTransformPoint(wp);
            localRot_ = glm::normalize(glm::inverse(p->rotation()) * wr);
            // Scale is divided axis by axis: a world scale of 3 under a parent scale of 2 becomes
            // 1.5. A zero parent scale cannot be divided by, so the world value is stored as it
            // is.
            Vec3 ps = p->lossyScale();
            localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            localPos_ = wp;
            localRot_ = wr;
            localScale_ = ws;
        }
        dirty_ = false;
        markDirty();
    }
    if (targetScene) {
        if (targetScene->isLive()) targetScene->engine().updateLists().moved(*self);
        // A root has no parent to take its state from, so the scene's liveness stands in.
        bool parentActive = np ? np->activeInHierarchy_ : targetScene->isLive();
        self->refreshActive(parentActive);
    }
}

} // namespace eng
