/*
 * Builds indexed triangle meshes by appending vertices first and then triangles that refer to them
 * by the returned index. The round shapes lay out rings of vertices from top to bottom and share
 * one stitching helper, while flat-faced shapes give each face its own vertices so that edges stay
 * sharp. Bounds are stored rather than computed on request, so each builder refreshes them as its
 * last step. Code that edits the public arrays by hand has to do the same, normally through
 * completeAttributes(), and can then check the result with isValid().
 */
#include "engine/graphics/Mesh.h"

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Appends to all four attribute arrays at once, which keeps them the same length; the returned
// index is what addTriangle() and addQuad() expect.
uint32_t Mesh::addVertex(const Vec3& p, const Vec3& n, const Vec2& uv)
{
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    colors.push_back(Colors::White);
    return uint32_t(positions.size() - 1);
}

void Mesh::addTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // Splits along the a-c diagonal. Both halves keep the clockwise order of the corners, so they
    // face the same way.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Mesh::recalculateBounds()
{
    // Starts from fresh bounds, so a mesh that has shrunk doesn't keep its old extent.
    bounds_ = Bounds{};
    for (const Vec3& p : positions) bounds_.encapsulate(p);
}

// Sums the face normals around each vertex and normalizes the sum. Indices are used unchecked, so
// they must already be in range.
void Mesh::recalculateNormals()
{
    normals.assign(positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = positions[indices[i]];
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger triangles weigh more in the sum.
        Vec3 n = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vec3& n : normals) n = Normalized(n);
}

void Mesh::completeAttributes()
{
    // A wrong count replaces all normals, including those that were supplied. The uvs and colours
    // below keep their existing entries and are padded or cut to fit.
    if (normals.size() != positions.size()) recalculateNormals();
    uvs.resize(positions.size(), Vec2(0));
    colors.resize(positions.size(), Colors::White);
    recalculateBounds();
}

bool Mesh::isValid() const
{
    size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    // Checking the indices here is what lets other code read positions[i] without a range test. A
    // mesh with no vertices and no indices passes.
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

Mesh Mesh::box(const Vec3& size)
{
    Mesh m;
    Vec3 h = size * 0.5f;
    // Each face: outward normal and the "up" a viewer facing it would see.
    const Vec3 faces[6][2] = {
        {{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}},  {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
    };
    for (const auto& f : faces) {
        Vec3 n = f[0], up = f[1];
        // For the -Z face, up is +Y and -n is +Z, which gives right = +X, as seen by a viewer
        // looking along +Z.
        Vec3 right = glm::cross(up, -n);
        // The bracket has -1 or 1 in each axis, so multiplying by the half size lands exactly on a
        // box corner.
        auto corner = [&](float r, float u) { return (n + right * r + up * u) * h; };
        uint32_t a = m.addVertex(corner(-1, -1), n, {0, 0});
        uint32_t b = m.addVertex(corner(-1, 1), n, {0, 1});
        uint32_t c = m.addVertex(corner(1, 1), n, {1, 1});
        uint32_t d = m.addVertex(corner(1, -1), n, {1, 0});
        m.addQuad(a, b, c, d);
    }
    m.recalculateBounds();
    return m;
}

namespace {

// Rings of a surface of revolution, top to bottom; the grid is stitched so that
// increasing angle runs to the viewer's right and the quads face outwards.
void stitchGrid(Mesh& m, uint32_t first, int rows, int columns)
{
    // Each row holds one vertex more than it has columns: the last repeats the first position with
    // u = 1, so the texture doesn't run backwards across the seam. With 3 columns the stride is 4,
    // and cell i = 1, j = 2 from first = 0 uses 6, 7, 10 and 11.
    int stride = columns + 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            uint32_t tl = first + uint32_t(i * stride + j);
            uint32_t tr = tl + 1;
            uint32_t bl = tl + uint32_t(stride);
            uint32_t br = bl + 1;
            m.addQuad(bl, tl, tr, br);
        }
}

// The rim gets its own vertices instead of reusing those of the side, because the cap's normal
// points straight up or down.
void addCap(Mesh& m, float y, float radius, int segments, bool facingUp)
{
    Vec3 n(0, facingUp ? 1.0f : -1.0f, 0);
    uint32_t c = m.addVertex({0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.positions.size());
    for (int j = 0; j <= segments; ++j) {
        float a = 2.0f * kPi * float(j) / float(segments);
        float x = std::cos(a), z = std::sin(a);
        m.addVertex({x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t p0 = first + uint32_t(j), p1 = p0 + 1;
        // Angles run from +X towards +Z, so the rim order has to be swapped between the two caps
        // for both to face outwards.
        if (facingUp) m.addTriangle(c, p1, p0);
        else m.addTriangle(c, p0, p1);
    }
}

} // namespace

Mesh Mesh::sphere(float radius, int segments, int rings)
{
    // Fewer than 3 segments or 2 rings would enclose no volume, so smaller values are raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    // The pole rows repeat one position for each column, each with its own u. One triangle of
    // every quad touching a pole therefore has no area, which is harmless and lets the grid code
    // stay uniform.
    for (int i = 0; i <= rings; ++i) {
        float theta = kPi * float(i) / float(rings);
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * kPi * float(j) / float(segments);
            Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            m.addVertex(n * radius, n, {float(j) / float(segments), 1.0f - float(i) / float(rings)});
        }
    }
    stitchGrid(m, 0, rings, segments);
    m.recalculateBounds();
    return m;
}

Mesh Mesh::capsule(float radius, float height, int segments, int capRings)
{
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // A height below the diameter is raised to it, which makes half zero and the shape a plain
    // sphere.
    height = std::max(height, 2.0f * radius);
    float half = height * 0.5f - radius;
    Mesh m;
    int rows = 0;
    for (int hemi = 0; hemi < 2; ++hemi) {
        float yOffset = hemi == 0 ? half : -half;
        for (int i = 0; i <= capRings; ++i) {
            // The first half runs from 0 to 90 degrees and the second from 90 to 180, so the
            // equator ring is made twice, once at each offset. The strip stitched between those
            // two rings is the straight side.
            float theta = kPi * 0.5f * (float(hemi) + float(i) / float(capRings));
            for (int j = 0; j <= segments; ++j) {
                float phi = 2.0f * kPi * float(j) / float(segments);
                Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
                Vec3 p = n * radius + Vec3(0, yOffset, 0);
                m.addVertex(p, n, {float(j) / float(segments), 0.5f + p.y / height});
            }
            ++rows;
        }
    }
    // There is one strip fewer than there are rings: the default 6 cap rings give 14 rings and 13
    // strips.
    stitchGrid(m, 0, rows - 1, segments);
    m.recalculateBounds();
    return m;
}

Mesh Mesh::cylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    Mesh m;
    float h = height * 0.5f;
    for (int row = 0; row < 2; ++row) {
        float y = row == 0 ? h : -h;
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * kPi * float(j) / float(segments);
            Vec3 n(std::cos(phi), 0, std::sin(phi));
            m.addVertex({n.x * radius, y, n.z * radius}, n, {float(j) / float(segments), float(1 - row)});
        }
    }
    stitchGrid(m, 0, 1, segments);
    addCap(m, h, radius, segments, true);
    addCap(m, -h, radius, segments, false);
    m.recalculateBounds();
    return m;
}

Mesh Mesh::cone(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    Mesh m;
    float h = height * 0.5f;
    // The side normal leans up by radius / height to stand square to the side. For radius 0.5 and
    // height 1 the side runs (0.5, -1) and the normal (1, 0.5), whose dot product is 0. The lower
    // limit avoids dividing by a zero height.
    float slope = radius / std::max(height, 1e-6f);
    for (int row = 0; row < 2; ++row) {
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * kPi * float(j) / float(segments);
            Vec3 dir(std::cos(phi), 0, std::sin(phi));
            Vec3 n = Normalized(dir + Vec3(0, slope, 0));
            // The tip is repeated for every column so that each copy can carry the normal of its
            // own direction.
            Vec3 p = row == 0 ? Vec3(0, h, 0) : Vec3(dir.x * radius, -h, dir.z * radius);
            m.addVertex(p, n, {float(j) / float(segments), float(1 - row)});
        }
    }
    stitchGrid(m, 0, 1, segments);
    addCap(m, -h, radius, segments, false);
    m.recalculateBounds();
    return m;
}

Mesh Mesh::plane(float width, float depth, int subdivisions)
{
    subdivisions = std::max(subdivisions, 1);
    Mesh m;
    Vec3 up(0, 1, 0);
    int n = subdivisions;
    for (int i = 0; i <= n; ++i)          // rows along z
        for (int j = 0; j <= n; ++j) {    // columns along x
            float u = float(j) / float(n), v = float(i) / float(n);
            m.addVertex({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, up, {u, v});
        }
    int stride = n + 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            uint32_t bl = uint32_t(i * stride + j);
            uint32_t br = bl + 1;
            uint32_t tl = bl + uint32_t(stride);
            uint32_t tr = tl + 1;
            // Row i + 1 lies further along +Z, so this order is clockwise when seen from above.
            m.addQuad(bl, tl, tr, br);
        }
    m.recalculateBounds();
    return m;
}

Mesh Mesh::wedge(const Vec3& size)
{
    Mesh m;
    Vec3 h = size * 0.5f;
    Vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fr(h.x, -h.y, h.z), fl(-h.x, -h.y, h.z);
    Vec3 rl(-h.x, h.y, 0), rr(h.x, h.y, 0);
    auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        // With clockwise corners in this left-handed convention the cross product points outwards,
        // so the corner order passed in decides both the winding and the normal.
        Vec3 n = Normalized(glm::cross(b - a, c - a));
        uint32_t i0 = m.addVertex(a, n, {0, 0}), i1 = m.addVertex(b, n, {0, 1});
        uint32_t i2 = m.addVertex(c, n, {1, 1}), i3 = m.addVertex(d, n, {1, 0});
        m.addQuad(i0, i1, i2, i3);
    };
    auto tri = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        Vec3 n = Normalized(glm::cross(b - a, c - a));
        // C++ doesn't fix the order in which these three arguments are evaluated. That affects
        // just where the vertices are stored, since each index still arrives in its own corner's
        // place.
        m.addTriangle(m.addVertex(a, n, {0, 0}), m.addVertex(b, n, {0.5f, 1}), m.addVertex(c, n, {1, 0}));
    };
    quad(bl, rl, rr, br);   // front slope
    quad(fr, rr, rl, fl);   // back slope
    quad(fl, bl, br, fr);   // bottom
    tri(fl, rl, bl);        // left gable
    tri(br, rr, fr);        // right gable
    m.recalculateBounds();
    return m;
}

Mesh Mesh::quad()
{
    Mesh m;
    Vec3 n(0, 0, -1);
    uint32_t a = m.addVertex({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t b = m.addVertex({-0.5f, 0.5f, 0}, n, {0, 1});
    uint32_t c = m.addVertex({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t d = m.addVertex({0.5f, -0.5f, 0}, n, {1, 0});
    m.addQuad(a, b, c, d);
    m.recalculateBounds();
    return m;
}

} // namespace eng
