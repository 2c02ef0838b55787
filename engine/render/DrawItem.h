#pragma once
// One mesh to draw this frame, with everything the passes need to know.
#include "engine/graphics/Bounds.h"
#include "engine/graphics/Material.h"

#include <memory>

namespace eng {

class GpuMesh;
class GpuTexture;

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    // Drawn instead of mesh where round parts of this radius (metres) would
    // show facets smaller than a pixel anyway; null when there is none.
    const GpuMesh* coarseMesh = nullptr;
    float coarseRadius = 0.0f;
    Mat4 model{1.0f};
    Mat4 normalMatrix{1.0f};
    Bounds bounds;                      // world space
    const Material* material = nullptr;
    Color color{1.0f};                  // material colour times renderer colour
    const GpuTexture* texture = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;
    bool outline = false;
    Color outlineColor{1.0f};
    int layer = 0;
    float sortKey = 0.0f;
    bool inBatch = false;                // drawn by a static batch; kept for the outline pass
};

} // namespace eng
