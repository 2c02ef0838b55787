#pragma once
// Draws the 3D part of a frame: for each enabled camera in order of depth,
// the sun's shadow map, opaque geometry (culled against the view), the sky,
// transparent geometry back to front, particles, tracers and the X-ray
// outlines of marked renderers.
#include "engine/graphics/Texture.h"
#include "engine/math/MathTypes.h"
#include "engine/render/DrawItem.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/SunShadows.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace eng {

class Camera;
class Engine;
class GpuCache;
class GraphicsAssets;
class Light;
class LineTracer;
class MeshRenderer;
class ParticleEmitter;
class RenderSettings;
class ScreenOverlay;
class Skybox;
class Texture;

class SceneRenderer {
public:
    SceneRenderer(const GlApi& gl, GpuCache& cache);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool ok() const;
    const std::string& error() const { return error_; }

    // Gathers this frame's scene; call before drawsAnything and render.
    void prepare(Engine& engine);
    // Some camera covers part of the screen.
    bool drawsAnything() const;
    // The cameras only clear (no sky, nothing to draw): a picture the same at any scale.
    bool drawsOnlyClears() const;
    // Draws the prepared scene into the bound framebuffer of the given size,
    // only inside clip (x, y, w, h in its pixels).
    void render(Engine& engine, int width, int height, const RenderQuality& quality, const std::array<int, 4>& clip);
    const RenderStats& stats() const { return stats_; }
    // Times the static shadow map was drawn since the start.
    int shadowRebuilds() const { return shadows_.rebuilds(); }
    // Overlays found while collecting the scene, for the 2D pass.
    const std::vector<ScreenOverlay*>& overlays() const { return overlays_; }

private:
    struct PointLight {
        Vec4 position;   // xyz, range
        Vec4 color;      // rgb times intensity, w 1 for spot
        Vec4 direction;  // xyz, cosine of the half angle
    };

    void collect(Engine& engine, GraphicsAssets& assets);
    void renderCamera(const Camera& camera, const Vec4& pixelRect, const RenderQuality& quality, float time,
                      const std::array<int, 4>& clip);
    void setFrameUniforms(const ShaderProgram& s, const Mat4& viewProj, const Vec3& cameraPos,
                          const Mat4& shadowViewProj, int shadowTaps);
    // mesh: the item's own when null.
    void drawItem(const ShaderProgram& s, const DrawItem& item, const GpuMesh* mesh = nullptr);
    void drawSky(const Mat4& viewProj, const Vec3& cameraPos, float time);
    void drawBillboards(const Camera& camera, const Mat4& viewProj);
    void drawOutlines(const Mat4& viewProj, const Vec3& cameraPos, float time, uint32_t mask);
    void streamVertices(const void* data, size_t bytes);

    const GlApi& gl_;
    GpuCache& cache_;
    std::string error_;
    // The lit shader in the variant this camera needs, compiled on first use.
    const ShaderProgram& worldProgram(int lights, int shadowTaps);
    // The program or texture in slot, made on first use.
    const ShaderProgram& program(std::unique_ptr<ShaderProgram>& slot, const char* name, const char* vertex,
                                 const char* fragment, const std::vector<std::string>& attributes);
    const Texture& texture(std::shared_ptr<const Texture>& slot, Texture (*make)());

    std::map<int, std::unique_ptr<ShaderProgram>> world_;
    std::unique_ptr<ShaderProgram> outline_, sky_, billboard_, depth_;
    SunShadows shadows_;
    bool shadowsReady_ = false;   // this frame's map can be sampled
    std::shared_ptr<const Texture> softDot_, clouds_;
    GLuint emptyVao_ = 0, streamVao_ = 0, streamVbo_ = 0;
    size_t streamCapacity_ = 0;
    StaticBatcher batcher_;

    // This frame's scene.
    std::vector<DrawItem> items_;
    std::vector<MeshRenderer*> staticRenderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<LineTracer*> tracers_;
    std::vector<ScreenOverlay*> overlays_;
    const Skybox* skybox_ = nullptr;
    const RenderSettings* settings_ = nullptr;
    const Light* sun_ = nullptr;
    std::vector<PointLight> pointLights_;
    RenderStats stats_;
};

} // namespace eng
