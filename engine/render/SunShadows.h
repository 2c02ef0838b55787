#pragma once
// The sun's shadow map, kept from frame to frame. Drawing every caster into a
// large depth map each frame is most of a software renderer's frame, yet the
// town does not move: the merged static batches are drawn into a map of their
// own only when the covered region, the sun or the set of static renderers
// changes. Each frame the live map gets the static depth back where the last
// frame's moving casters were, and the moving casters (characters, the
// rifle, vehicles) are drawn again.
//
// The region is chosen once a frame for every camera that draws, so that
// looking around does not move it: a wide view covers a disc of the shadow
// distance around the camera, a zoomed view the slice it looks along with
// room to aim. Cameras far apart share the region of the one that draws the
// most pixels; the others find their shadows outside the map lit. So the
// static map is drawn at most once a frame, and only when a camera left it.
#include "engine/math/MathTypes.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"

#include <memory>
#include <vector>

namespace eng {

class Camera;

class SunShadows {
public:
    explicit SunShadows(const GlApi& gl);
    SunShadows(const SunShadows&) = delete;
    SunShadows& operator=(const SunShadows&) = delete;

    struct Casters {
        const std::vector<DrawItem>* batches = nullptr;   // static: drawn on a rebuild only
        const std::vector<DrawItem>* items = nullptr;     // those not in a batch are drawn each frame
        int staticRevision = 0;                           // changes when the batches do
    };

    struct View {
        const Camera* camera = nullptr;
        float aspect = 1.0f;
        float pixels = 0.0f;   // area it draws on screen
    };

    // Once a frame, before the cameras draw: makes the live map cover what
    // the views see within the quality's shadow distance. False when there is no map to sample.
    bool prepare(const std::vector<View>& views, const RenderQuality& quality, const Vec3& sunDir,
                 const Casters& casters, RenderStats& stats);

    const Mat4& viewProj() const { return viewProj_; }
    int size() const { return live_.size(); }
    void bindDepth(int unit) const { live_.bindDepth(unit); }
    // Times the static map was drawn (the benchmark and tests watch it).
    int rebuilds() const { return rebuilds_; }

private:
    struct Region {
        Vec3 center{0};
        float radius = 0.0f;
        Vec3 sunDir{0};
        int size = 0;
        int staticRevision = -1;
        bool valid = false;
    };
    struct Sphere {
        Vec3 center{0};
        float radius = 0.0f;   // what the view sees
        float margin = 1.0f;   // room a new region leaves around it
    };
    struct TexelRect {
        int x0, y0, x1, y1;
        bool touches(const TexelRect& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    };

    static Sphere wanted(const View& view, const RenderQuality& quality);
    void rebuild(const Region& region, const Casters& casters, RenderStats& stats);
    void updateMoving(const Casters& casters, RenderStats& stats);
    void beginDepthPass(const ShadowMap& map) const;
    void endDepthPass() const;
    bool drawCaster(const DrawItem& item, RenderStats& stats) const;
    bool texelRect(const Bounds& b, TexelRect& out) const;
    void copyStatic(const TexelRect& r) const;

    const GlApi& gl_;
    std::unique_ptr<ShaderProgram> shader_;
    ShadowMap static_, live_;
    Region region_;
    Mat4 viewProj_{1.0f};
    Frustum frustum_{};
    std::vector<TexelRect> movingRects_;   // where the live map differs from the static one
    int rebuilds_ = 0;
};

} // namespace eng
