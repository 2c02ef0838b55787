/*
 * Looks the mesh up on first request and again when the path has changed, so editing the public
 * path field is enough. A mesh given by setMesh() overrides the path until setMeshPath() is
 * called.
 */
#include "engine/graphics/MeshFilter.h"

#include "engine/core/Engine.h"
#include "engine/graphics/GraphicsAssets.h"

namespace eng {

void MeshFilter::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("mesh", mesh);
}

std::shared_ptr<const Mesh> MeshFilter::sharedMesh() const
{
    if (fromCode_) return cached_;
    if (!resolved_ || cachedPath_ != mesh.path) {
        // Stays false while detached, so the null from such a call is retried later.
        resolved_ = isAttached();
        cachedPath_ = mesh.path;
        cached_ = (mesh.path.empty() || !isAttached()) ? nullptr : GraphicsAssets::of(engine()).mesh(mesh.path);
    }
    return cached_;
}

void MeshFilter::setMesh(std::shared_ptr<const Mesh> m)
{
    cached_ = std::move(m);
    fromCode_ = true;
}

void MeshFilter::setMeshPath(const std::string& path)
{
    mesh.path = path;
    fromCode_ = false;
    cached_.reset();
    resolved_ = false;
}

} // namespace eng
