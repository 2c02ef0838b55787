#pragma once
// GPU copies of meshes and textures, keyed by their CPU object. An entry goes
// when its source is freed; a texture is uploaded again when its revision moves.
#include "engine/render/GpuMesh.h"
#include "engine/render/GpuTexture.h"

#include <memory>
#include <unordered_map>

namespace eng {

class GpuCache {
public:
    explicit GpuCache(const GlApi& gl) : gl_(gl) {}

    const GpuMesh* mesh(const std::shared_ptr<const Mesh>& mesh);
    const GpuTexture* texture(const std::shared_ptr<const Texture>& texture);
    // Frees entries whose source is gone.
    void collect();
    size_t meshCount() const { return meshes_.size(); }
    const GlApi& gl() const { return gl_; }

private:
    template <class Source, class Gpu> struct Entry {
        std::weak_ptr<const Source> source;
        std::unique_ptr<Gpu> gpu;
    };
    const GlApi& gl_;
    std::unordered_map<const Mesh*, Entry<Mesh, GpuMesh>> meshes_;
    std::unordered_map<const Texture*, Entry<Texture, GpuTexture>> textures_;
};

} // namespace eng
