/*
 * Creates GPU copies on first request and hands out raw pointers that the cache still owns, so
 * callers must not keep them past a collect().
 */
#include "engine/render/GpuCache.h"

namespace eng {

const GpuMesh* GpuCache::mesh(const std::shared_ptr<const Mesh>& mesh)
{
    if (!mesh) return nullptr;
    // An unseen key gets an empty entry here, which the null gpu test then fills.
    auto& e = meshes_[mesh.get()];
    // A new mesh at the address of a freed one must not reuse its buffers.
    if (!e.gpu || e.source.expired()) {
        e.gpu = std::make_unique<GpuMesh>(gl_, *mesh);
        e.source = mesh;
    }
    return e.gpu.get();
}

const GpuTexture* GpuCache::texture(const std::shared_ptr<const Texture>& texture)
{
    if (!texture || texture->empty()) return nullptr;
    auto& e = textures_[texture.get()];
    if (!e.gpu || e.source.expired()) {
        e.gpu = std::make_unique<GpuTexture>(gl_, *texture);
        e.source = texture;
    } else if (e.gpu->revision() != texture->revision()) {
        // Refills the same object, so pointers handed out earlier stay valid.
        e.gpu->upload(*texture);
    }
    return e.gpu.get();
}

void GpuCache::collect()
{
    // erase() returns the next iterator; the erased one cannot be advanced.
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);
    for (auto it = textures_.begin(); it != textures_.end();)
        it = it->second.source.expired() ? textures_.erase(it) : std::next(it);
}

} // namespace eng
