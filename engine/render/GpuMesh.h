#pragma once
// A mesh on the GPU: one interleaved vertex buffer (position, normal packed
// into 10 bits a component, uv, colour as bytes) and an index buffer of 16-bit
// indices where the vertices allow, else 32-bit, behind a vertex array object.
// A software renderer keeps every buffer in memory: 28 bytes a vertex, not 36.
#include "engine/graphics/Mesh.h"
#include "engine/render/GlApi.h"

namespace eng {

class GpuMesh {
public:
    struct Vertex {
        float position[3];
        uint32_t normal;  // signed normalised 2_10_10_10, unit length
        float uv[2];
        uint8_t color[4];
    };

    GpuMesh(const GlApi& gl, const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    int indexCount() const { return indexCount_; }
    // Sets up the attribute layout of Vertex on the bound vertex buffer (locations 0..3).
    static void describeLayout(const GlApi& gl);
    static Vertex pack(const Vec3& p, const Vec3& n, const Vec2& uv, const Color& c);

private:
    const GlApi& gl_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    GLenum indexType_ = GL_UNSIGNED_INT;
};

} // namespace eng
