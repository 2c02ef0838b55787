/*
 * Turns a CPU mesh into one packed vertex buffer and one index buffer, recorded in a vertex array
 * object so that drawing needs a single bind. The constructor packs the vertices, filters the
 * triangles, then uploads both. The upload order matters: the vertex array must be bound before
 * the layout and the index buffer, because it records them. Needs a current GL context from
 * construction to destruction.
 */
#include "engine/render/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace eng {

namespace {

// Each component becomes a signed 10-bit integer: 1.0 gives 511, and -1.0 gives -511, which the
// mask keeps as 513. The top two bits stay zero.
uint32_t packNormal(Vec3 n)
{
    const float length = glm::length(n);
    // A zero-length normal would divide by zero, so it points up instead.
    n = length > 1e-6f ? n / length : Vec3(0, 1, 0);
    auto bits = [](float x) { return uint32_t(int(std::lround(std::clamp(x, -1.0f, 1.0f) * 511.0f))) & 0x3FFu; };
    return bits(n.x) | bits(n.y) << 10 | bits(n.z) << 20;
}

template <class Index> void uploadIndices(const GlApi& gl, const std::vector<uint32_t>& indices)
{
    std::vector<Index> narrow(indices.begin(), indices.end());
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * sizeof(Index)), narrow.data(), GL_STATIC_DRAW);
}

} // namespace

GpuMesh::Vertex GpuMesh::pack(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c)
{
    Vertex v{};
    v.position[0] = p.x; v.position[1] = p.y; v.position[2] = p.z;
    v.normal = packNormal(n);
    v.uv[0] = uv.x; v.uv[1] = uv.y;
    // Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 128.
    for (int i = 0; i < 4; ++i) v.color[i] = uint8_t(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return v;
}

void GpuMesh::describeLayout(const GlApi& gl)
{
    const GLsizei stride = sizeof(Vertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

GpuMesh::GpuMesh(const GlApi& gl, const Mesh& mesh) : gl_(gl)
{
    std::vector<Vertex> verts(mesh.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0);
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Colors::White;
        verts[i] = pack(mesh.positions[i], n, uv, c);
    }
    // Indices past the vertex count would read out of bounds on some drivers; drop those triangles.
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a < verts.size() && b < verts.size() && c < verts.size()) indices.insert(indices.end(), {a, b, c});
    }
    // Counts only the kept triangles, so draw() never reads past the uploaded indices.
    indexCount_ = int(indices.size());

    gl_.GenVertexArrays(1, &vao_);
    gl_.BindVertexArray(vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    // Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_ must
    // already be bound.
    describeLayout(gl_);
    gl_.GenBuffers(1, &ibo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // With 65536 vertices the highest index is 65535, which still fits 16 bits. Above that,
    // indexType_ keeps its 32-bit default.
    if (verts.size() <= 0x10000) {
        indexType_ = GL_UNSIGNED_SHORT;
        uploadIndices<uint16_t>(gl_, indices);
    } else {
        uploadIndices<uint32_t>(gl_, indices);
    }
    // Unbound so that a later index buffer bind cannot replace the one this vertex array holds.
    gl_.BindVertexArray(0);
}

GpuMesh::~GpuMesh()
{
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteBuffers(1, &ibo_);
    gl_.DeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const
{
    if (indexCount_ == 0) return;
    gl_.BindVertexArray(vao_);
    gl_.DrawElements(GL_TRIANGLES, indexCount_, indexType_, nullptr);
}

} // namespace eng
