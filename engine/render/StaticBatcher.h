#pragma once
// Merges renderers marked static into one mesh per material and area, so a
// town of a few hundred boxes costs a few dozen draws. The merge is redone
// only when the set of static renderers (or one's active state) changes.
#include "engine/core/Ref.h"
#include "engine/render/DrawItem.h"
#include "engine/render/GpuMesh.h"

#include <memory>
#include <vector>

namespace eng {

class GpuCache;
class GraphicsAssets;
class Mesh;
class MeshRenderer;

class StaticBatcher {
public:
    static constexpr float kCellSize = 48.0f;   // metres; batches stay cullable

    // Rebuilds if the given renderers differ from the last call's.
    void update(const std::vector<MeshRenderer*>& renderers, GpuCache& cache, GraphicsAssets& assets);
    const std::vector<DrawItem>& items() const { return items_; }
    int rebuildCount() const { return rebuilds_; }

private:
    void rebuild(const std::vector<MeshRenderer*>& renderers, GpuCache& cache, GraphicsAssets& assets);

    std::vector<const MeshRenderer*> last_;
    std::vector<std::unique_ptr<GpuMesh>> gpuMeshes_;        // merged meshes and their coarse twins
    std::vector<std::shared_ptr<const Material>> materials_; // each batch's material (colour baked in)
    std::vector<DrawItem> items_;
    int rebuilds_ = 0;
};

} // namespace eng
