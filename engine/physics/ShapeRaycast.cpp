#include "engine/physics/ShapeRaycast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

namespace eng {

namespace {

bool rayBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxT, float& t, btVector3& n)
{
    // Slab test without branches on the axes; a huge finite inverse stands
    // in for 1 / 0 so that no NaN appears.
    btVector3 inv(d.x() == 0.0f ? 1e30f : 1.0f / d.x(), d.y() == 0.0f ? 1e30f : 1.0f / d.y(),
                  d.z() == 0.0f ? 1e30f : 1.0f / d.z());
    btVector3 t1 = (-half - o) * inv;
    btVector3 t2 = (half - o) * inv;
    btVector3 lo = t1, hi = t2;
    lo.setMin(t2);
    hi.setMax(t1);
    int axis = lo.maxAxis();
    float enter = lo[axis];
    float leave = std::fmin(std::fmin(hi.x(), hi.y()), std::fmin(hi.z(), maxT));
    if (!(enter <= leave) || enter < 0.0f) return false;  // misses, starts inside, or lies behind
    t = enter;
    n.setValue(0, 0, 0);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// Entry into a sphere of radius r at the origin; false if the ray starts inside.
bool raySphere(const btVector3& o, const btVector3& d, float r, float maxT, float& t)
{
    float b = o.dot(d);
    float c = o.length2() - r * r;
    if (c < 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0.0f || hit > maxT) return false;
    t = hit;
    return true;
}

bool rayCapsule(int axis, float radius, float halfHeight, const btVector3& o, const btVector3& d, float maxT,
                float& t, btVector3& n)
{
    // Starting inside: closer to the core segment than the radius.
    btVector3 nearest(0, 0, 0);
    nearest[axis] = std::fmax(-halfHeight, std::fmin(halfHeight, o[axis]));
    if ((o - nearest).length2() < radius * radius) return false;

    // The capsule is the union of its cylinder and its two end spheres; the
    // first entry into the union is the first entry into any of them.
    float best = maxT;
    bool found = false;
    btVector3 op = o, dp = d;
    op[axis] = 0.0f;
    dp[axis] = 0.0f;
    float a = dp.length2();
    if (a > 1e-12f) {
        float b = op.dot(dp);
        float c = op.length2() - radius * radius;
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float hit = (-b - std::sqrt(disc)) / a;
            float along = o[axis] + hit * d[axis];
            if (hit >= 0.0f && hit <= best && along >= -halfHeight && along <= halfHeight) {
                best = hit;
                n = (op + dp * hit) / radius;
                found = true;
            }
        }
    }
    for (float end : {-halfHeight, halfHeight}) {
        btVector3 c(0, 0, 0);
        c[axis] = end;
        float hit;
        if (raySphere(o - c, d, radius, best, hit)) {
            best = hit;
            n = (o + d * hit - c) / radius;
            found = true;
        }
    }
    if (found) t = best;
    return found;
}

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

bool raycastShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                  const btVector3& direction, float maxDistance, ShapeHit& hit)
{
    const btMatrix3x3& basis = pose.getBasis();
    // Row vector times basis: the inverse rotation.
    btVector3 o = (origin - pose.getOrigin()) * basis;
    btVector3 d = direction * basis;
    float t = 0.0f;
    btVector3 n(0, 0, 0);
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        if (!rayBox(box.getHalfExtentsWithMargin(), o, d, maxDistance, t, n)) return false;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        float r = static_cast<const btSphereShape&>(shape).getRadius();
        if (!raySphere(o, d, r, maxDistance, t)) return false;
        n = (o + d * t) / r;
        break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& cap = static_cast<const btCapsuleShape&>(shape);
        if (!rayCapsule(cap.getUpAxis(), cap.getRadius(), cap.getHalfHeight(), o, d, maxDistance, t, n))
            return false;
        break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
        // performRaycast only reads the tree but is not declared const.
        auto& mesh = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(shape));
        btVector3 to = o + d * maxDistance;
        MeshRay ray(o, to);
        mesh.performRaycast(&ray, o, to);
        if (!ray.hit) return false;
        t = ray.hitFraction * maxDistance;
        n = ray.hitNormal.normalized();
        break;
    }
    default: return false;
    }
    hit.distance = t;
    hit.normal = basis * n;
    return true;
}

} // namespace eng
