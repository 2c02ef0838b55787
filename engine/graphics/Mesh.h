#pragma once
// Triangle mesh data as the renderer uploads it. Triangles wind clockwise seen
// from their front (the left-handed convention), normals point out. The
// builders make the usual primitives at their usual sizes: unit box, sphere of
// diameter 1, capsule and cylinder 2 high with radius 0.5, a 10 x 10 plane
// facing up, a cone 1 high on a base of radius 0.5, a unit wedge; all centred
// on the origin.
#include "engine/graphics/Bounds.h"
#include "engine/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace eng {

class Mesh {
public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;      // vertex colours; white when a builder leaves them out
    std::vector<uint32_t> indices;  // three per triangle

    int vertexCount() const { return int(positions.size()); }
    int triangleCount() const { return int(indices.size() / 3); }
    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Flat-ish normals from the triangles, for hand-made meshes.
    void recalculateNormals();
    // Fills missing normals, uvs and colours so every attribute has one entry a vertex.
    void completeAttributes();
    // Index range and attribute counts are consistent.
    bool isValid() const;

    static Mesh box(const Vec3& size = Vec3(1.0f));
    static Mesh sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 20, int capRings = 6);
    static Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
    static Mesh plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    static Mesh cone(float radius = 0.5f, float height = 1.0f, int segments = 20);
    // A triangular prism: a size.x by size.z base at the bottom and a ridge along
    // X at the top, centred on the middle of the front and back (roofs, ramps).
    static Mesh wedge(const Vec3& size = Vec3(1.0f));
    // A 1 x 1 quad in the XY plane facing -Z (towards a camera looking down +Z).
    static Mesh quad();

    // Low-level helpers for builders: a vertex, then triangles or quads by index.
    uint32_t addVertex(const Vec3& p, const Vec3& n, const Vec2& uv);
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners clockwise seen from the front.
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

private:
    Bounds bounds_;
};

} // namespace eng
