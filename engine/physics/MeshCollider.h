#pragma once
// Static triangle geometry (terrain, buildings built from boxes). Triangles
// are indices into `vertices`, three per triangle, in the object's local
// space. Faces are one-sided: a ray hits a triangle only from the side it
// faces, the side from which its corners run clockwise (left-handed axes).
// A mesh cannot be part of a dynamic body; under one it only follows it.
#include "engine/physics/Collider.h"

#include <vector>

class btTriangleMesh;

namespace eng {

class MeshCollider : public Collider {
    TM_COMPONENT(MeshCollider, Collider)
public:
    MeshCollider();
    ~MeshCollider() override;

    void reflect(Reflector& r) override;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    // Appends the outward-facing faces of a box, in local space.
    void addBox(const Vec3& center, const Vec3& size, const Quat& rotation = Quat(1, 0, 0, 0));
    void clear();

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) override;
    bool canJoinBody() const override { return false; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::unique_ptr<btTriangleMesh> meshData_;  // what the current shape reads
};

} // namespace eng
