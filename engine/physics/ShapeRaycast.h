#pragma once
// Exact ray tests against single collision shapes. Bullet's general convex
// ray cast iterates GJK and costs about a microsecond per shape; these closed
// forms keep a ray cast within its budget. Meshes go through Bullet's BVH.
#include <btBulletDynamicsCommon.h>

namespace eng {

struct ShapeHit {
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};  // world space, unit length
};

// Nearest point where a ray (unit direction) enters `shape` placed at `pose`,
// no further than maxDistance. A ray that starts inside a box, sphere or
// capsule does not hit it; mesh faces are hit from their front side only.
// Shapes other than boxes, spheres, capsules and BVH meshes are never hit.
bool raycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, float maxDistance, ShapeHit& hit);

} // namespace eng
