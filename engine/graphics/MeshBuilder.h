#pragma once
// Composes primitives into one mesh with vertex colours: buildings, characters,
// vehicles and rifles are a handful of boxes and cylinders each, and one mesh
// per model keeps the draw count down.
//
//   Mesh rifle = MeshBuilder()
//       .add(Mesh::box({0.05f, 0.06f, 0.9f}), Vec3(0, 0, 0.2f), kIdentity, Vec3(1), steel)
//       .add(Mesh::cylinder(0.02f, 0.5f), Vec3(0, 0.02f, 0.8f), Euler(90, 0, 0), Vec3(1), black)
//       .build();
#include "engine/graphics/Mesh.h"

namespace eng {

class MeshBuilder {
public:
    // Appends a copy of the part, transformed and tinted (multiplies its vertex colours).
    MeshBuilder& add(const Mesh& part, const Mat4& transform, const Color& color = Colors::White);
    MeshBuilder& add(const Mesh& part, const Vec3& position, const Quat& rotation, const Vec3& scale,
                     const Color& color = Colors::White);
    // Shorthands for the common parts.
    MeshBuilder& box(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation = kIdentity);
    MeshBuilder& cylinder(const Vec3& center, float radius, float height, const Color& color,
                          const Quat& rotation = kIdentity, int segments = 16);
    MeshBuilder& sphere(const Vec3& center, float radius, const Color& color, int segments = 16);

    int vertexCount() const { return mesh_.vertexCount(); }
    bool empty() const { return mesh_.positions.empty(); }
    Mesh build() const;

private:
    Mesh mesh_;
};

} // namespace eng
