#pragma once
// Which mesh an object shows: a path ("mesh:box", "mesh:sphere", ... or a
// model a game class registered, e.g. "mesh:rifle/m24") or a mesh set by code.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/graphics/Mesh.h"

#include <memory>

namespace eng {

class MeshFilter : public Component {
    TM_COMPONENT(MeshFilter, Component)
public:
    AssetPath mesh;

    void reflect(Reflector& r) override;

    // The mesh to draw; resolved through the engine's GraphicsAssets and cached.
    std::shared_ptr<const Mesh> sharedMesh() const;
    // A mesh made by code for this object only; clones made by Instantiate do
    // not carry it, so register shared models with GraphicsAssets and use a path.
    void setMesh(std::shared_ptr<const Mesh> m);
    void setMeshPath(const std::string& path);

private:
    mutable std::shared_ptr<const Mesh> cached_;
    mutable std::string cachedPath_;
    mutable bool resolved_ = false;
    bool fromCode_ = false;
};

} // namespace eng
