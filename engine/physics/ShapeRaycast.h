#pragma once
// Exact ray tests against single collision shapes. Bullet's general convex
// ray cast iterates GJK and costs about a microsecond per shape; these closed
// forms keep a ray cast within its budget. Meshes go through Bullet's BVH.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace eng {

struct ShapeHit {
    float distance = 0.0f;
    btVector3 normal{0, 0, 0};  // world space, unit length
};

// A shape as the ray tests see it: its kind, sizes and placement in plain
// floats, so that a packed array of them is tested without touching the
// Bullet objects they came from.
struct RayShape {
    enum Kind : uint8_t { None, Box, Sphere, Capsule, Mesh };

    float rotation[3][3] = {};  // world from local, by rows
    float position[3] = {};
    float size[3] = {};         // box half extents | sphere radius | capsule radius, half height
    Kind kind = None;
    uint8_t axis = 1;           // a capsule's axis
    const btBvhTriangleMeshShape* mesh = nullptr;

    // Boxes, spheres, capsules and BVH meshes; anything else is never hit.
    static RayShape of(const btCollisionShape& shape, const btTransform& pose);
};

// Nearest point where a ray (unit direction) enters the shape, no further
// than maxDistance. A ray that starts inside a box, sphere or capsule does
// not hit it; mesh faces are hit from their front side only.
bool raycastShape(const RayShape& shape, const btVector3& origin, const btVector3& direction, float maxDistance,
                  ShapeHit& hit);

} // namespace eng
