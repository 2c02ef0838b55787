#pragma once
// What a cast found: the collider, its body (if any), where and at what
// distance along the cast, and the surface normal there.
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <cstdint>

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// Whether casts and overlap tests report trigger colliders.
enum class HitTriggers : uint8_t { Hit, Ignore };

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0.0f;

    // The collider's own object (not the body's); nullptr once it is gone.
    GameObject* gameObject() const;
    // The body's transform when the collider moves with one, else the collider's.
    Transform* transform() const;
};

} // namespace eng
