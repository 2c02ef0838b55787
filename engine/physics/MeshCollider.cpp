/*
 * Stores a triangle mesh as vertex and index lists and turns it into a Bullet shape on demand. The
 * editing methods change the lists and then call shapeChanged; createShape later reads the lists,
 * bakes in the scale and keeps the Bullet mesh in meshData_ for as long as the shape needs it.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"

#include <btBulletDynamicsCommon.h>

namespace eng {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("vertices", vertices_);
    r.field("triangles", triangles_);
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles)
{
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
}

void MeshCollider::clear()
{
    vertices_.clear();
    triangles_.clear();
    shapeChanged();
}

void MeshCollider::addBox(const Vec3& center, const Vec3& size, const Quat& rotation)
{
    Vec3 h = size * 0.5f;
    // Indices of the new corners start after the vertices already stored, so several boxes can
    // share the lists.
    int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        vertices_.push_back(center + rotation * corner);
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face is wound so that the
    // cross product of its edges points out of the box.
    static const int faces[6][4] = {
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
    };
    for (const auto& f : faces) {
        // Splits the quad along its first and third corners: with base 8, face 0 2 3 1 becomes 8
        // 10 11 and 8 11 9.
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) triangles_.push_back(base + k);
    }
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale)
{
    auto mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices_.size());
    int skipped = 0;
    // Testing i + 2 leaves one or two leftover indices unread.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++skipped;
            continue;
        }
        Vec3 va = vertices_[size_t(a)] * scale, vb = vertices_[size_t(b)] * scale, vc = vertices_[size_t(c)] * scale;
        mesh->addTriangle(btVector3(va.x, va.y, va.z), btVector3(vb.x, vb.y, vb.z), btVector3(vc.x, vc.y, vc.z));
    }
    if (skipped > 0 || triangles_.size() % 3 != 0) {
        std::string where = isAttached() ? "'" + gameObject().name() + "'" : "a detached object";
        logError("MeshCollider on " + where + ": " + std::to_string(skipped) +
                 " triangle(s) with vertex indices outside 0.." + std::to_string(count - 1) +
                 (triangles_.size() % 3 ? " and a triangle list whose length is not a multiple of 3" : "") +
                 " were skipped");
    }
    std::unique_ptr<btCollisionShape> shape;
    // A BVH cannot be built over zero triangles, so an empty mesh gets a shape that hits nothing.
    if (mesh->getNumTriangles() == 0) shape = std::make_unique<btEmptyShape>();
    else shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The BVH shape only points at the mesh and does not own it.
    meshData_ = std::move(mesh);
    return shape;
}

} // namespace eng
