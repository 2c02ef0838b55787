/*
 * Appends transformed copies of whole meshes to one growing mesh. The shorthands make a primitive
 * at its final size and pass it on with unit scale, and every route ends in the matrix form of
 * add(). Bounds are left alone while parts are added and computed once in build().
 */
#include "engine/graphics/MeshBuilder.h"

#include "engine/math/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

namespace eng {

MeshBuilder& MeshBuilder::add(const Mesh& part, const Mat4& transform, const Color& color)
{
    // Read before any vertex is appended: with 24 vertices present, the part's index 0 becomes 24.
    uint32_t base = uint32_t(mesh_.positions.size());
    // The inverse transpose keeps normals square to stretched surfaces. Under scale (2, 1, 1) the
    // normal (1, 1, 0) turns into (0.5, 1, 0) before it is normalized.
    Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(transform)));
    bool mirrored = glm::determinant(Mat3(transform)) < 0.0f;
    for (size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(Vec3(transform * Vec4(part.positions[i], 1.0f)));
        Vec3 n = i < part.normals.size() ? part.normals[i] : Vec3(0, 1, 0);
        mesh_.normals.push_back(Normalized(normalMatrix * n));
        mesh_.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2(0));
        Color c = i < part.colors.size() ? part.colors[i] : Colors::White;
        mesh_.colors.push_back(c * color);
    }
    // A mirroring transform turns the winding inside out; swap two corners back.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i] + base, b = part.indices[i + 1] + base, c = part.indices[i + 2] + base;
        if (mirrored) mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
        else mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const Vec3& position, const Quat& rotation, const Vec3& scale,
                              const Color& color)
{
    // Applied right to left: scale in the part's own axes, then rotation, then the move.
    Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
    return add(part, m, color);
}

MeshBuilder& MeshBuilder::box(const Vec3& center, const Vec3& size, const Color& color, const Quat& rotation)
{
    return add(Mesh::box(size), center, rotation, Vec3(1.0f), color);
}

MeshBuilder& MeshBuilder::cylinder(const Vec3& center, float radius, float height, const Color& color,
                                   const Quat& rotation, int segments)
{
    return add(Mesh::cylinder(radius, height, segments), center, rotation, Vec3(1.0f), color);
}

MeshBuilder& MeshBuilder::sphere(const Vec3& center, float radius, const Color& color, int segments)
{
    // Multiplying before dividing matters in integers: 16 segments give 32 / 3 = 10 rings.
    return add(Mesh::sphere(radius, segments, segments * 2 / 3), center, kIdentity, Vec3(1.0f), color);
}

Mesh MeshBuilder::build() const
{
    // Works on a copy, so the builder can go on adding parts afterwards.
    Mesh out = mesh_;
    out.recalculateBounds();
    return out;
}

} // namespace eng
