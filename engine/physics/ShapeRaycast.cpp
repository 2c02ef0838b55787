/*
 * Finds where a ray first enters a box, sphere, capsule or triangle mesh, and the surface normal
 * there. RayShape::of() copies a Bullet shape and its pose into plain floats once; raycastShape()
 * then moves each ray into the shape's frame, runs the test for its kind and turns the normal back
 * to world space. The pose holds no scale, so distances are the same in both frames. The closed
 * forms rely on a unit direction and report nothing beyond the given distance.
 */
#include "engine/physics/ShapeRaycast.h"

#include "engine/math/MathTypes.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Plain float maths here: Bullet's vector types cost several times more per
// test than the tests themselves.

bool rayBox(const Vec3& half, const Vec3& o, const Vec3& d, float maxT, float& t, int& axis, float& side)
{
    // Slab test; a huge finite inverse stands in for 1 / 0 so that no NaN appears.
    Vec3 inv(d.x == 0.0f ? 1e30f : 1.0f / d.x, d.y == 0.0f ? 1e30f : 1.0f / d.y, d.z == 0.0f ? 1e30f : 1.0f / d.z);
    // Distances to the two planes of each axis. For half extents of 1, a start at (-5, 0, 0) and
    // direction (1, 0, 0), x gives 4 and 6 while y and z span about -1e30 to 1e30. The ray is
    // inside once the last slab is entered, so it enters at 4 through axis 0.
    Vec3 t1 = (-half - o) * inv;
    Vec3 t2 = (half - o) * inv;
    Vec3 lo = glm::min(t1, t2), hi = glm::max(t1, t2);
    axis = lo.x >= lo.y ? (lo.x >= lo.z ? 0 : 2) : (lo.y >= lo.z ? 1 : 2);
    float enter = lo[axis];
    float leave = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxT));
    if (!(enter <= leave) || enter < 0.0f) return false;  // misses, starts inside, or lies behind
    t = enter;
    // The face that is hit looks against the ray, so its normal has the opposite sign to the
    // direction on that axis.
    side = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// Entry into a sphere of radius r at the origin; false if the ray starts inside.
bool raySphere(const Vec3& o, const Vec3& d, float r, float maxT, float& t)
{
    // Solves t^2 + 2bt + c = 0, which has no leading factor because d has unit length. From (-5,
    // 0, 0) along +x with r = 1, b is -5, c is 24, disc is 1 and the entry lies at 5 - 1 = 4.
    float b = glm::dot(o, d);
    float c = glm::dot(o, o) - r * r;
    if (c < 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0.0f || hit > maxT) return false;
    t = hit;
    return true;
}

bool rayCapsule(int axis, float radius, float halfHeight, const Vec3& o, const Vec3& d, float maxT, float& t,
                Vec3& n)
{
    // Starting inside: closer to the core segment than the radius.
    Vec3 nearest(0.0f);
    nearest[axis] = std::max(-halfHeight, std::min(halfHeight, o[axis]));
    Vec3 away = o - nearest;
    if (glm::dot(away, away) < radius * radius) return false;

    // The capsule is the union of its cylinder and its two end spheres; the
    // first entry into the union is the first entry into any of them.
    float best = maxT;
    bool found = false;
    Vec3 op = o, dp = d;
    // Dropping the axis component turns the cylinder into a circle. The projected direction is no
    // longer of unit length, hence the factor a in the quadratic.
    op[axis] = 0.0f;
    dp[axis] = 0.0f;
    float a = glm::dot(dp, dp);
    // A ray parallel to the axis can only enter through an end sphere, and dividing by a would
    // fail.
    if (a > 1e-12f) {
        float b = glm::dot(op, dp);
        float c = glm::dot(op, op) - radius * radius;
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float hit = (-b - std::sqrt(disc)) / a;
            float along = o[axis] + hit * d[axis];
            // The quadratic describes an endless cylinder, so an entry past either end is left to
            // the spheres.
            if (hit >= 0.0f && hit <= best && along >= -halfHeight && along <= halfHeight) {
                best = hit;
                n = (op + dp * hit) / radius;
                found = true;
            }
        }
    }
    for (float end : {-halfHeight, halfHeight}) {
        Vec3 c(0.0f);
        c[axis] = end;
        float hit;
        // Passing best as the limit lets a sphere win only if it is no farther than what was
        // found. With radius 1 and half height 2, a ray straight down from height 5 enters the top
        // sphere at 2; the bottom one, at 6, is then refused.
        if (raySphere(o - c, d, radius, best, hit)) {
            best = hit;
            n = (o + d * hit - c) / radius;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

// Collects the nearest front-facing triangle. Bullet reports a triangle only if it is closer than
// the fraction last returned, so each report may simply overwrite the one before.
class MeshRay : public btTriangleRaycastCallback {
public:
    MeshRay(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces)
    {
    }
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override
    {
        hitNormal = normal;
        hitFraction = fraction;
        hit = true;
        return fraction;
    }
    btVector3 hitNormal{0, 0, 0};
    float hitFraction = 1.0f;
    bool hit = false;
};

} // namespace

RayShape RayShape::of(const btCollisionShape& shape, const btTransform& pose)
{
    RayShape s;
    const btMatrix3x3& basis = pose.getBasis();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s.rotation[i][j] = basis[i][j];
        s.position[i] = pose.getOrigin()[i];
    }
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Bullet keeps the margin inside the box.
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btVector3& inner = box.getHalfExtentsWithoutMargin();
        for (int i = 0; i < 3; ++i) s.size[i] = inner[i] + box.getMarginNV();
        s.kind = Box;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        s.size[0] = static_cast<const btSphereShape&>(shape).getRadius();
        s.kind = Sphere;
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& cap = static_cast<const btCapsuleShape&>(shape);
        s.size[0] = cap.getRadius();
        s.size[1] = cap.getHalfHeight();
        s.axis = static_cast<uint8_t>(cap.getUpAxis());
        s.kind = Capsule;
        break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
        // Only the pointer is kept, so the Bullet mesh must outlive this RayShape.
        s.mesh = static_cast<const btBvhTriangleMeshShape*>(&shape);
        s.kind = Mesh;
        break;
    // Other shapes keep the kind None, which raycastShape() turns into a miss.
    default: break;
    }
    return s;
}

bool raycastShape(const RayShape& shape, const btVector3& origin, const btVector3& direction, float maxDistance,
                  ShapeHit& hit)
{
    // Into the shape's frame: local = rotation^T * (world - position).
    const float (*m)[3] = shape.rotation;
    Vec3 r(origin.x() - shape.position[0], origin.y() - shape.position[1], origin.z() - shape.position[2]);
    Vec3 w(direction.x(), direction.y(), direction.z());
    // The rows hold world from local, so reading them by columns applies the transpose, which is
    // the inverse of a rotation.
    Vec3 o(m[0][0] * r.x + m[1][0] * r.y + m[2][0] * r.z, m[0][1] * r.x + m[1][1] * r.y + m[2][1] * r.z,
           m[0][2] * r.x + m[1][2] * r.y + m[2][2] * r.z);
    Vec3 d(m[0][0] * w.x + m[1][0] * w.y + m[2][0] * w.z, m[0][1] * w.x + m[1][1] * w.y + m[2][1] * w.z,
           m[0][2] * w.x + m[1][2] * w.y + m[2][2] * w.z);

    float t = 0.0f;
    Vec3 n(0.0f);
    switch (shape.kind) {
    case RayShape::Box: {
        int axis;
        float side;
        if (!rayBox(Vec3(shape.size[0], shape.size[1], shape.size[2]), o, d, maxDistance, t, axis, side))
            return false;
        n[axis] = side;
        break;
    }
    case RayShape::Sphere:
        if (!raySphere(o, d, shape.size[0], maxDistance, t)) return false;
        n = (o + d * t) / shape.size[0];
        break;
    case RayShape::Capsule:
        if (!rayCapsule(shape.axis, shape.size[0], shape.size[1], o, d, maxDistance, t, n)) return false;
        break;
    case RayShape::Mesh: {
        // performRaycast only reads the tree but is not declared const.
        auto* mesh = const_cast<btBvhTriangleMeshShape*>(shape.mesh);
        btVector3 from(o.x, o.y, o.z);
        // Bullet casts a segment and reports a fraction of it, so maxDistance has to be finite
        // here. A fraction of 0.25 over 20 units becomes a distance of 5.
        btVector3 to = from + btVector3(d.x, d.y, d.z) * maxDistance;
        MeshRay ray(from, to);
        mesh->performRaycast(&ray, from, to);
        if (!ray.hit) return false;
        t = ray.hitFraction * maxDistance;
        btVector3 u = ray.hitNormal.normalized();
        n = Vec3(u.x(), u.y(), u.z());
        break;
    }
    case RayShape::None: return false;
    }
    // Reached only on a hit; after a miss the caller's hit is unchanged.
    hit.distance = t;
    hit.normal.setValue(m[0][0] * n.x + m[0][1] * n.y + m[0][2] * n.z, m[1][0] * n.x + m[1][1] * n.y + m[1][2] * n.z,
                        m[2][0] * n.x + m[2][1] * n.y + m[2][2] * n.z);
    return true;
}

} // namespace eng
