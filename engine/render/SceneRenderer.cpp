/*
 * Turns the components of the active and persistent scenes into the 3D part of a frame. prepare()
 * comes first: it gathers draw items, cameras, lights and effects into lists and updates the
 * static batches. The two draws... queries and render() then read those lists, which hold raw
 * pointers into the scene and so last for one frame. render() clears the view, fills the shadow
 * map once, and runs renderCamera for each camera not hidden by a later one: opaque, sky,
 * transparent, billboards, outlines. Passes share GL state, so each puts back the depth, blend and
 * culling settings it changed.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineTracer.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/TextureGenerator.h"
#include "engine/math/MathUtil.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Vec3 toLinear(const Color& c) { return Vec3(c) * Vec3(c); }

// Shared by the world, billboard and outline programs, which all draw vertices of the GpuMesh
// layout.
const std::vector<std::string> kMeshAttributes = {"aPosition", "aNormal", "aUv", "aColor"};

// With 100 opaque items the loop in renderCamera flushes after the 48th and the 96th; the last
// four go out with later commands.
constexpr int kDrawsPerFlush = 48;
// The coarse round primitives (12 segments) look round up to this radius on screen, pixels.
constexpr float kCoarsePixels = 22.0f;

} // namespace

// ---- set-up

SceneRenderer::SceneRenderer(const GlApi& gl, GpuCache& cache) : gl_(gl), cache_(cache), shadows_(gl)
{
    // The lit shader in the variant most frames use, so a driver that cannot
    // build it is reported at start. The rest (sky, particles, outlines,
    // shadows) is compiled on first use: a screen without a 3D view, such as
    // the boot splash, starts without them.
    const ShaderProgram& lit = worldProgram(0, 1);
    // An empty error_ is what ok() takes for success, so it is written only on failure.
    if (!lit.ok()) error_ = lit.error();
    // A core profile context refuses to draw with no vertex array bound; the sky triangle has no
    // attributes, so it binds this empty one.
    gl_.GenVertexArrays(1, &emptyVao_);
    gl_.GenVertexArrays(1, &streamVao_);
    gl_.BindVertexArray(streamVao_);
    gl_.GenBuffers(1, &streamVbo_);
    // The buffer has to be bound before the layout is described, because each attribute pointer
    // records the buffer bound at that moment. Later reallocation of the same buffer name keeps
    // the pointers valid.
    gl_.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    GpuMesh::describeLayout(gl_);
    gl_.BindVertexArray(0);
}

// The GL context has to be current here, since the names belong to it.
SceneRenderer::~SceneRenderer()
{
    gl_.DeleteBuffers(1, &streamVbo_);
    gl_.DeleteVertexArrays(1, &streamVao_);
    gl_.DeleteVertexArrays(1, &emptyVao_);
}

bool SceneRenderer::ok() const { return error_.empty(); }

// Compiles on the first call and returns the kept program afterwards. The sources and attributes
// are ignored once the slot is filled, so a slot must go with one set of sources.
const ShaderProgram& SceneRenderer::program(std::unique_ptr<ShaderProgram>& slot, const char* name,
                                            const char* vertex, const char* fragment,
                                            const std::vector<std::string>& attributes)
{
    if (!slot) slot = std::make_unique<ShaderProgram>(gl_, name, vertex, fragment, attributes);
    return *slot;
}

// Runs make once and keeps the picture in the slot. Holding the shared pointer means the cache is
// handed the same texture object each frame rather than a new one to upload.
const Texture& SceneRenderer::texture(std::shared_ptr<const Texture>& slot, Texture (*make)())
{
    if (!slot) slot = std::make_shared<const Texture>(make());
    return *slot;
}

// Rounds the request to one of six variants: 0 or 4 lights, with 0, 1 or 4 shadow taps. Two lights
// and three taps, for example, become 4 and 1, kept under key 41. Rounding keeps the number of
// compiled programs small, and setFrameUniforms fills the unused light slots.
const ShaderProgram& SceneRenderer::worldProgram(int lights, int shadowTaps)
{
    lights = lights > 0 ? 4 : 0;
    shadowTaps = shadowTaps >= 4 ? 4 : shadowTaps > 0 ? 1 : 0;
    auto& slot = world_[lights * 10 + shadowTaps];
    if (!slot) {
        // Each directive needs its own line break, or it would swallow the shader text that
        // follows.
        std::string defines = "#define LIGHTS " + std::to_string(lights) + "\n#define SHADOW_TAPS " +
                              std::to_string(shadowTaps) + "\n";
        slot = std::make_unique<ShaderProgram>(gl_, "world", Shaders::kWorldVertex, Shaders::kWorldFragment,
                                               kMeshAttributes, defines);
    }
    return *slot;
}

// ---- the scene of this frame

void SceneRenderer::collect(Engine& engine, GraphicsAssets& assets)
{
    // The lists point into the scenes, where objects may be gone by the next frame, so everything
    // is gathered afresh. The single pointers are reset too, as the visit below keeps the first
    // one it finds.
    items_.clear();
    staticRenderers_.clear();
    cameras_.clear();
    lights_.clear();
    emitters_.clear();
    tracers_.clear();
    overlays_.clear();
    skybox_ = nullptr;
    settings_ = nullptr;
    sun_ = nullptr;

    auto visit = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            Component* comp = c.get();
            if (comp->isDestroyed() || !comp->isBehaviour() || !static_cast<Behaviour*>(comp)->enabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(comp)) {
                auto* filter = o.getComponent<MeshFilter>();
                auto mesh = filter ? filter->sharedMesh() : nullptr;
                if (!mesh || mesh->indices.empty()) continue;
                const Material& m = r->activeMaterial();
                // Static opaque meshes are drawn by the batcher. One that is also outlined still
                // gets an item of its own, marked inBatch: the main pass skips it, and
                // drawOutlines finds it.
                bool batched = r->isStatic && !m.isBlended();
                if (batched) staticRenderers_.push_back(r);
                if (batched && !r->outline) continue;
                DrawItem item;
                item.mesh = cache_.mesh(mesh);
                item.model = o.transform().localToWorld();
                // The inverse transpose keeps normals at right angles to surfaces under uneven
                // scale: a model stretched by 2 along x has its normals' x halved, not doubled.
                item.normalMatrix = Mat4(glm::transpose(glm::inverse(Mat3(item.model))));
                item.bounds = mesh->bounds().transformed(item.model);
                // The item keeps the material's address, so the material must stay alive until
                // render() is done with the lists.
                item.material = &m;
                item.color = m.finalColor() * r->color;
                if (!m.mainTexture.empty()) item.texture = cache_.texture(assets.texture(m.mainTexture.path));
                item.castShadows = r->castShadows;
                item.receiveShadows = r->receiveShadows;
                item.outline = r->outline;
                item.outlineColor = r->outlineColor;
                item.layer = o.layer();
                item.inBatch = batched;
                items_.push_back(item);
            } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
                cameras_.push_back(cam);
            } else if (auto* light = dynamic_cast<Light*>(comp)) {
                lights_.push_back(light);
                // The brightest directional light becomes the sun; on equal intensity the one
                // visited first stays.
                if (light->type == LightType::Directional && (!sun_ || light->intensity > sun_->intensity)) sun_ = light;
            } else if (auto* e = dynamic_cast<ParticleEmitter*>(comp)) {
                if (e->isAlive()) emitters_.push_back(e);
            } else if (auto* t = dynamic_cast<LineTracer*>(comp)) {
                if (!t->finished()) tracers_.push_back(t);
            } else if (auto* ov = dynamic_cast<ScreenOverlay*>(comp)) {
                overlays_.push_back(ov);
            } else if (auto* sky = dynamic_cast<Skybox*>(comp)) {
                if (!skybox_) skybox_ = sky;
            } else if (auto* rs = dynamic_cast<RenderSettings*>(comp)) {
                if (!settings_) settings_ = rs;
            }
        }
    };
    // The active scene goes first, so its Skybox and RenderSettings win over those of the
    // persistent scene.
    engine.activeScene().forEachObject(visit);
    engine.persistentScene().forEachObject(visit);
    // Lower depth draws first and higher depth on top. The sort is stable, so cameras of equal
    // depth keep the order they were visited in instead of swapping between frames.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// Must run before the queries below and before render(). The counters are reset here, and the
// batcher comes after collect() because it reads the static renderers found there.
void SceneRenderer::prepare(Engine& engine)
{
    stats_ = {};
    GraphicsAssets& assets = GraphicsAssets::of(engine);
    collect(engine, assets);
    batcher_.update(staticRenderers_, cache_, assets);
}

// Also true with no camera at all. Overlays do not count, as they are painted outside the 3D view,
// but a skybox camera does, since the sky is a real draw.
bool SceneRenderer::drawsOnlyClears() const
{
    if (!items_.empty() || !batcher_.items().empty() || !emitters_.empty() || !tracers_.empty()) return false;
    return std::none_of(cameras_.begin(), cameras_.end(),
                        [](const Camera* c) { return c->clearFlags == CameraClear::Skybox; });
}

// The viewport's z and w are its width and height, so a camera with an empty viewport does not
// count.
bool SceneRenderer::drawsAnything() const
{
    return std::any_of(cameras_.begin(), cameras_.end(), [](const Camera* c) { return c->viewport.z > 0.0f && c->viewport.w > 0.0f; });
}

void SceneRenderer::render(Engine& engine, int width, int height, const RenderQuality& quality,
                           const std::array<int, 4>& clip)
{
    // The caller binds the target beforehand. Its name is remembered because rendering shadows
    // uses another framebuffer, and the cameras must return to this one.
    GLint target = 0;
    gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    gl_.Enable(GL_DEPTH_TEST);
    // Equal depth has to pass: after the depth prepass the lit draw arrives at exactly the stored
    // depth, and a strict less-than would reject it.
    gl_.DepthFunc(GL_LEQUAL);
    // glClear leaves the depth buffer alone while depth writes are off, so they are turned on
    // before clearing.
    gl_.DepthMask(GL_TRUE);
    gl_.FrontFace(GL_CW);
    gl_.CullFace(GL_BACK);
    gl_.Enable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);

    // Whatever no camera covers (or a first camera that clears depth only)
    // shows dark, not last frame. Only the view's corner of a larger picture.
    gl_.Viewport(0, 0, width, height);
    // Clearing ignores the viewport and obeys the scissor, so it is the scissor that keeps the
    // clear inside the clip.
    gl_.Scissor(clip[0], clip[1], clip[2], clip[3]);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.ClearColor(0.05f, 0.05f, 0.06f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Disable(GL_SCISSOR_TEST);
    if (cameras_.empty()) return;
    float time = engine.time().unscaledTime();
    const Vec2 screen{float(width), float(height)};

    // A camera whose whole picture a later one clears over draws nothing
    // anyone sees (the player's view under a full-screen intro camera).
    std::vector<std::pair<Camera*, Vec4>> drawn;
    for (size_t i = 0; i < cameras_.size(); ++i) {
        Vec4 rect = cameras_[i]->pixelRect(screen);
        // Skipping views under a pixel also keeps the width to height divisions below away from
        // zero.
        if (rect.z < 1.0f || rect.w < 1.0f) continue;
        bool covered = false;
        for (size_t j = i + 1; j < cameras_.size() && !covered; ++j) {
            const Camera& later = *cameras_[j];
            // Only a camera that clears colour can hide an earlier one; with depth-only or no
            // clearing the earlier picture shows through. One later camera has to cover the whole
            // rectangle: two that take half each do not count.
            if (later.clearFlags != CameraClear::Skybox && later.clearFlags != CameraClear::Color) continue;
            Vec4 r = later.pixelRect(screen);
            covered = r.x <= rect.x && r.y <= rect.y && r.x + r.z >= rect.x + rect.z && r.y + r.w >= rect.y + rect.w;
        }
        if (!covered) drawn.emplace_back(cameras_[i], rect);
    }

    // One shadow map for the frame's cameras.
    shadowsReady_ = false;
    if (sun_ && sun_->shadows) {
        std::vector<SunShadows::View> views;
        // Each view carries its aspect and its pixel count: 1280 by 720 gives about 1.78 and
        // 921600.
        for (auto& [cam, rect] : drawn) views.push_back({cam, rect.z / rect.w, rect.z * rect.w});
        SunShadows::Casters casters{&batcher_.items(), &items_, batcher_.rebuildCount()};
        shadowsReady_ = shadows_.prepare(views, quality, sun_->transform().forward(), casters, stats_);
    }

    for (auto& [cam, rect] : drawn) {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
        // Lights nearest to this camera win the few slots the shader has.
        pointLights_.clear();
        std::vector<const Light*> locals;
        for (const Light* l : lights_)
            if (l->type != LightType::Directional && l->intensity > 0.0f) locals.push_back(l);
        Vec3 camPos = cam->transform().position();
        // Sorted by distance to the edge of the light's reach, not to its centre: a light 10 away
        // with range 8 scores 2 and beats one 5 away with range 1, which scores 4.
        std::sort(locals.begin(), locals.end(), [&](const Light* a, const Light* b) {
            return Distance(a->transform().position(), camPos) - a->range < Distance(b->transform().position(), camPos) - b->range;
        });
        for (const Light* l : locals) {
            if (int(pointLights_.size()) >= quality.maxPointLights) break;
            PointLight p;
            p.position = Vec4(l->transform().position(), std::max(l->range, 0.01f));
            p.color = Vec4(toLinear(l->color) * l->intensity, l->type == LightType::Spot ? 1.0f : 0.0f);
            // The cosine is of half the cone: a spot angle of 60 gives cos 30, about 0.866. The
            // clamp keeps the half angle below 90 degrees, so the cosine stays positive.
            p.direction = Vec4(l->transform().forward(), std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad));
            pointLights_.push_back(p);
        }
        renderCamera(*cam, rect, quality, time, clip);
        ++stats_.cameras;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    gl_.Disable(GL_SCISSOR_TEST);
}

// ---- one camera

void SceneRenderer::renderCamera(const Camera& cam, const Vec4& rect, const RenderQuality& quality, float time,
                                 const std::array<int, 4>& clip)
{
    float aspect = rect.z / rect.w;
    Mat4 viewProj = cam.projectionMatrix(aspect) * cam.viewMatrix();
    Vec3 camPos = cam.transform().position();

    Mat4 shadowViewProj = shadowsReady_ ? shadows_.viewProj() : Mat4(1.0f);
    // Zero taps selects the shader variant without shadows, which makes the identity matrix above
    // harmless.
    int taps = shadowsReady_ ? quality.shadowTaps : 0;

    int x = int(std::round(rect.x)), y = int(std::round(rect.y));
    int w = int(std::round(rect.z)), h = int(std::round(rect.w));
    // The viewport is the camera's full rectangle even when the clip is smaller. Shrinking it
    // would squeeze the picture; the scissor alone cuts it.
    gl_.Viewport(x, y, w, h);
    int sx0 = std::max(x, clip[0]), sy0 = std::max(y, clip[1]);
    int sx1 = std::min(x + w, clip[0] + clip[2]), sy1 = std::min(y + h, clip[1] + clip[3]);
    // Where the rectangle and the clip do not meet, the size becomes zero and nothing is drawn; GL
    // rejects a negative size and would keep the old scissor.
    gl_.Scissor(sx0, sy0, std::max(0, sx1 - sx0), std::max(0, sy1 - sy0));
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    Skybox defaults;
    const Skybox& sky = skybox_ ? *skybox_ : defaults;
    switch (cam.clearFlags) {
    case CameraClear::Skybox:
        gl_.ClearColor(sky.horizonColor.r, sky.horizonColor.g, sky.horizonColor.b, 1.0f);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Color:
        gl_.ClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly:
        gl_.Clear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }

    Frustum frustum = Frustum::fromMatrix(viewProj);
    uint32_t mask = cam.cullingMask.bits;
    // The layer is a bit number: layer 3 passes when bit 3 of the mask is set. Only items outside
    // the frustum count as culled, not those on masked layers.
    auto visible = [&](const DrawItem& item) {
        if (!((mask >> item.layer) & 1u)) return false;
        if (!frustum.intersects(item.bounds)) { ++stats_.itemsCulled; return false; }
        return true;
    };

    // Opaque.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    const ShaderProgram& world = worldProgram(int(pointLights_.size()), taps);
    world.use();
    setFrameUniforms(world, viewProj, camPos, shadowViewProj, taps);
    // Near to far, so the depth test rejects hidden pixels before they are shaded.
    std::vector<std::pair<float, const DrawItem*>> opaque;
    std::vector<const DrawItem*> blended;
    // Approximates the distance to the item's near side by taking off half the bounds' diagonal.
    // With the centre 5 away and a half diagonal of 7 the camera may be inside, and the result is
    // 0.
    auto distanceTo = [&](const DrawItem& item) {
        Vec3 c = item.bounds.center();
        return std::max(0.0f, Distance(c, camPos) - glm::length(item.bounds.extents()));
    };
    for (const DrawItem& item : batcher_.items())
        if (visible(item)) opaque.emplace_back(distanceTo(item), &item);
    // Blended items are set aside untested; their visibility check comes with the far to near
    // sort, so none is counted twice.
    for (const DrawItem& item : items_) {
        if (item.inBatch) continue;
        if (item.material->isBlended()) {
            blended.push_back(&item);
            continue;
        }
        if (visible(item)) opaque.emplace_back(distanceTo(item), &item);
    }
    std::sort(opaque.begin(), opaque.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // A software renderer rasterises what it was given when flushed, on its
    // own threads: flushing every few dozen draws lets it draw the near part
    // of the view while this thread is still handing over the rest.
    // Round parts whose facets would be under a pixel here draw coarse.
    float pixelsPerMetreAtOne = rect.w * 0.5f / std::tan(std::clamp(cam.fieldOfView, 1.0f, 170.0f) * 0.5f * kDeg2Rad);
    // In a view 720 high with a 60 degree field of view, one unit at distance 1 spans about 624
    // pixels. A part of radius 0.1 then goes coarse beyond about 2.8. The prepass and the lit pass
    // must both choose through here: different meshes would leave different depths, and lit pixels
    // would be lost.
    auto meshFor = [&](float d, const DrawItem& item) {
        bool coarse = item.coarseMesh && item.coarseRadius * pixelsPerMetreAtOne < kCoarsePixels * d;
        return coarse ? item.coarseMesh : item.mesh;
    };
    if (quality.depthPrepass) {
        // Depth first, so the lit shader runs once per visible pixel: pays
        // where the lit shader is dear and the view is deep in buildings.
        const ShaderProgram& depth = program(depth_, "depth", Shaders::kShadowVertex, Shaders::kShadowFragment,
                                             {"aPosition"});
        depth.use();
        depth.set("uViewProj", viewProj);
        gl_.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        for (auto& [d, item] : opaque) {
            // Culling has to match drawItem, or back faces would be lit without having laid down
            // their depth.
            if (item->material->doubleSided) gl_.Disable(GL_CULL_FACE);
            depth.set("uModel", item->model);
            meshFor(d, *item)->draw();
            if (item->material->doubleSided) gl_.Enable(GL_CULL_FACE);
        }
        gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The prepass has already settled the depths, so the lit pass only tests against them.
        gl_.DepthMask(GL_FALSE);
        // Uniforms go to the program in use, so the lit one must be current again before drawItem
        // sets its own.
        world.use();
    }
    // Sends off the clears and any prepass before the lit draws begin.
    gl_.Flush();
    int sinceFlush = 0;
    for (auto& [d, item] : opaque) {
        drawItem(world, *item, meshFor(d, *item));
        if (++sinceFlush == kDrawsPerFlush) {
            gl_.Flush();
            sinceFlush = 0;
        }
    }

    gl_.DepthMask(GL_TRUE);
    // Comes before the transparent items: they write no depth, so a sky drawn later could paint
    // over them.
    if (cam.clearFlags == CameraClear::Skybox) drawSky(viewProj, camPos, time);

    // Transparent, far to near.
    if (!blended.empty()) {
        std::vector<std::pair<float, const DrawItem*>> order;
        for (const DrawItem* item : blended)
            if (visible(*item)) order.emplace_back(Distance(item->bounds.center(), camPos), item);
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        gl_.Enable(GL_BLEND);
        gl_.DepthMask(GL_FALSE);
        world.use();
        setFrameUniforms(world, viewProj, camPos, shadowViewProj, taps);
        for (auto& [d, item] : order) {
            // The alpha factors keep an opaque picture opaque. Additive items leave the stored
            // alpha alone; for the others, a source alpha of 0.5 over 1 gives 0.5 + 1 * 0.5 = 1.
            if (item->material->additive) gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            drawItem(world, *item);
        }
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_BLEND);
    }

    drawBillboards(cam, viewProj);
    // Last, so that nothing else of this camera covers the outlines.
    drawOutlines(viewProj, camPos, time, mask);
    gl_.Disable(GL_SCISSOR_TEST);
}

void SceneRenderer::setFrameUniforms(const ShaderProgram& s, const Mat4& viewProj, const Vec3& cameraPos,
                                     const Mat4& shadowViewProj, int shadowTaps)
{
    RenderSettings defaults;
    const RenderSettings& rs = settings_ ? *settings_ : defaults;
    s.set("uViewProj", viewProj);
    s.set("uShadowViewProj", shadowViewProj);
    s.set("uCameraPos", cameraPos);
    // Without a sun the direction is a valid placeholder and the colour is black, which leaves
    // ambient and point lights.
    Vec3 sunDir = sun_ ? Normalized(sun_->transform().forward()) : Vec3(0, -1, 0);
    Vec3 sunColor = sun_ ? toLinear(sun_->color) * sun_->intensity : Vec3(0);
    s.set("uSunDir", sunDir);
    s.set("uSunColor", sunColor);
    s.set("uAmbientSky", toLinear(rs.ambientSkyColor) * rs.ambientIntensity);
    s.set("uAmbientGround", toLinear(rs.ambientGroundColor) * rs.ambientIntensity);
    // Fog is switched off by a density of zero rather than by a separate flag.
    s.set("uFog", Vec4(Vec3(rs.fogColor), rs.fog ? rs.fogDensity : 0.0f));
    s.set("uTexture", 0);
    s.set("uShadowMap", 1);
    s.set("uShadowTaps", shadowTaps);
    // One texel's width in texture coordinates, such as 1/2048 for a map 2048 wide; zero while no
    // map has been created.
    s.set("uShadowTexel", shadows_.size() > 0 ? 1.0f / float(shadows_.size()) : 0.0f);
    if (!pointLights_.empty()) {
        // Unused slots reach nowhere and add nothing.
        Vec4 pos[4], col[4], dir[4];
        // Four matches the LIGHTS value that worldProgram compiles for any count above zero. With
        // two lights, slots 0 and 1 are real and the other two are filled in.
        for (size_t i = 0; i < 4; ++i) {
            bool used = i < pointLights_.size();
            pos[i] = used ? pointLights_[i].position : Vec4(0, -1e6f, 0, 1e-3f);
            col[i] = used ? pointLights_[i].color : Vec4(0);
            dir[i] = used ? pointLights_[i].direction : Vec4(0, 0, 1, 0);
        }
        s.setArray("uLightPos", pos, 4);
        s.setArray("uLightColor", col, 4);
        s.setArray("uLightDir", dir, 4);
    }
    shadows_.bindDepth(1);
}

// Draws with the given mesh, or with the item's own when none is given. The program must already
// be in use with its frame uniforms set.
void SceneRenderer::drawItem(const ShaderProgram& s, const DrawItem& item, const GpuMesh* mesh)
{
    if (!mesh) mesh = item.mesh;
    if (!mesh) return;
    const Material& m = *item.material;
    s.set("uModel", item.model);
    s.set("uNormalMatrix", item.normalMatrix);
    s.set("uColor", item.color);
    s.set("uEmission", m.emission);
    s.set("uSmoothness", m.smoothness);
    s.set("uUnlit", m.unlit ? 1 : 0);
    s.set("uTexScale", m.textureScale);
    // With no texture, unit 0 still holds the one from an earlier draw, so the shader has to be
    // told not to use it.
    s.set("uHasTexture", item.texture ? 1 : 0);
    if (item.texture) item.texture->bind(0);
    if (m.doubleSided) gl_.Disable(GL_CULL_FACE);
    mesh->draw();
    if (m.doubleSided) gl_.Enable(GL_CULL_FACE);
    ++stats_.drawCalls;
    ++stats_.itemsDrawn;
    stats_.triangles += mesh->indexCount() / 3;
}

// ---- sky

void SceneRenderer::drawSky(const Mat4& viewProj, const Vec3& cameraPos, float time)
{
    Skybox defaults;
    const Skybox& sky = skybox_ ? *skybox_ : defaults;
    RenderSettings rsDefaults;
    const RenderSettings& rs = settings_ ? *settings_ : rsDefaults;
    Vec3 sunTo = sky.sunDirection;
    // A sun direction left at about zero means following the scene's sun. The light's forward is
    // the way it shines, so it is negated to point at the sun.
    if (glm::length(sunTo) < 1e-4f) sunTo = sun_ ? -sun_->transform().forward() : Vec3(0.3f, 0.6f, 0.7f);
    sunTo = Normalized(sunTo);
    const ShaderProgram& sp = program(sky_, "sky", Shaders::kSkyVertex, Shaders::kSkyFragment, {});
    texture(clouds_, [] { return TextureGenerator::noise(128, Colors::Black, Colors::White, 4, 77); });
    sp.use();
    sp.set("uInvViewProj", glm::inverse(viewProj));
    sp.set("uCameraPos", cameraPos);
    sp.set("uZenith", Vec3(sky.zenithColor));
    sp.set("uHorizon", Vec3(sky.horizonColor));
    sp.set("uGround", Vec3(sky.groundColor));
    sp.set("uSunTo", sunTo);
    // The cap keeps a strong sun from blowing out the sky: intensity 3 counts as 1.5.
    sp.set("uSunColor", Vec3(sky.sunColor) * (sun_ ? std::min(sun_->intensity, 1.5f) : 0.6f));
    sp.set("uSunCos", std::cos(std::clamp(sky.sunSize, 0.1f, 20.0f) * kDeg2Rad));
    sp.set("uFog", Vec4(Vec3(rs.fogColor), rs.fog ? rs.fogDensity : 0.0f));
    sp.set("uClouds", 0);
    sp.set("uCloud", Vec4(Vec3(sky.cloudColor), std::clamp(sky.cloudCover, 0.0f, 1.0f)));
    // The clouds drift along both axes at different rates: speed 0.01 gives an offset of (1, 0.4)
    // after 100 seconds.
    sp.set("uCloudOffset", Vec2(time * sky.cloudSpeed, time * sky.cloudSpeed * 0.4f));
    cache_.texture(clouds_)->bind(0);
    // The sky leaves no depth behind, so what follows is tested against the opaque items alone.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.BindVertexArray(emptyVao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.Enable(GL_CULL_FACE);
    gl_.DepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// ---- particles and tracers

void SceneRenderer::streamVertices(const void* data, size_t bytes)
{
    gl_.BindVertexArray(streamVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    // Grows at least twofold, so a slowly rising count does not reallocate each time: from 1000
    // bytes, a request for 1200 gives 2000 and one for 5000 gives 5000. The vertex array stays
    // bound on return, and the caller's draw relies on that.
    if (bytes > streamCapacity_) {
        streamCapacity_ = std::max(bytes, streamCapacity_ * 2);
        gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamCapacity_), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

void SceneRenderer::drawBillboards(const Camera& cam, const Mat4& viewProj)
{
    if (emitters_.empty() && tracers_.empty()) return;
    Vec3 camPos = cam.transform().position();
    Quat rot = cam.transform().rotation();
    // Quads built along the camera's own right and up always face it.
    Vec3 right = rot * Vec3(1, 0, 0), up = rot * Vec3(0, 1, 0);
    RenderSettings rsDefaults;
    const RenderSettings& rs = settings_ ? *settings_ : rsDefaults;
    uint32_t mask = cam.cullingMask.bits;

    const ShaderProgram& bb = program(billboard_, "billboard", Shaders::kBillboardVertex, Shaders::kBillboardFragment,
                                      kMeshAttributes);
    texture(softDot_, [] { return TextureGenerator::softDot(64); });
    bb.use();
    bb.set("uViewProj", viewProj);
    bb.set("uCameraPos", camPos);
    bb.set("uTexture", 0);
    bb.set("uFog", Vec4(Vec3(rs.fogColor), rs.fog ? rs.fogDensity : 0.0f));
    gl_.Enable(GL_BLEND);
    // The depth test stays on, so walls hide particles, but particles write no depth and so do not
    // cut holes in one another.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);

    std::vector<GpuMesh::Vertex> verts;
    // Draws the vertices gathered so far and empties the list, so the next emitter can use another
    // texture or blend mode.
    auto flush = [&](bool additive, const GpuTexture* tex) {
        if (verts.empty()) return;
        if (additive) gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        bb.set("uAdditive", additive ? 1 : 0);
        tex->bind(0);
        streamVertices(verts.data(), verts.size() * sizeof(GpuMesh::Vertex));
        gl_.DrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
        ++stats_.drawCalls;
        verts.clear();
    };
    // Takes the corners in order around the quad and splits it along p0 to p2 into two triangles.
    // The fixed normal just fills the vertex format.
    auto quadVerts = [&](const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Color& c) {
        Vec3 n(0, 1, 0);
        GpuMesh::Vertex a = GpuMesh::pack(p0, n, {0, 0}, c), b = GpuMesh::pack(p1, n, {0, 1}, c);
        GpuMesh::Vertex d = GpuMesh::pack(p2, n, {1, 1}, c), e = GpuMesh::pack(p3, n, {1, 0}, c);
        verts.insert(verts.end(), {a, b, d, a, d, e});
    };

    // Emitters far to near; each is one draw with its own texture and blending.
    std::vector<std::pair<float, ParticleEmitter*>> order;
    for (ParticleEmitter* e : emitters_)
        if ((mask >> e->gameObject().layer()) & 1u) order.emplace_back(Distance(e->transform().position(), camPos), e);
    std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [d, e] : order) {
        const GpuTexture* tex = nullptr;
        if (!e->texture.empty()) tex = cache_.texture(GraphicsAssets::of(e->engine()).texture(e->texture.path));
        if (!tex) tex = cache_.texture(softDot_);
        for (const auto& p : e->particles()) {
            float size = e->sizeOf(p) * 0.5f;
            // Particles turn 40 degrees per second of age: a spin of 10 at age 2 makes 90 degrees.
            float a = (p.spin + p.age * 40.0f) * kDeg2Rad;
            Vec3 ax = (right * std::cos(a) + up * std::sin(a)) * size;
            Vec3 ay = (-right * std::sin(a) + up * std::cos(a)) * size;
            quadVerts(p.position - ax - ay, p.position - ax + ay, p.position + ax + ay, p.position + ax - ay,
                      e->colorOf(p));
        }
        flush(e->additive, tex);
    }

    // Tracers: at least about a pixel and a half wide at any distance.
    float pixelAngle = 2.0f * std::tan(std::clamp(cam.fieldOfView, 1.0f, 170.0f) * 0.5f * kDeg2Rad) / 720.0f;
    for (LineTracer* t : tracers_) {
        if (!((mask >> t->gameObject().layer()) & 1u)) continue;
        Vec3 a, b;
        t->currentSegment(a, b);
        Vec3 dir = b - a;
        if (glm::length(dir) < 1e-4f) continue;
        auto side = [&](const Vec3& p) {
            // At right angles to both the line and the direction to the camera, so the ribbon
            // shows its broad side. Looking straight along the line leaves no such direction, and
            // the offset falls to zero.
            Vec3 s = glm::cross(dir, camPos - p);
            float len = glm::length(s);
            // With a 60 degree field of view pixelAngle is about 0.0016, so at distance 100 a
            // tracer is at least 0.24 wide, or 0.12 to each side.
            float w = std::max(t->width, Distance(p, camPos) * pixelAngle * 1.5f) * 0.5f;
            return len > 1e-6f ? s / len * w : Vec3(0);
        };
        Vec3 sa = side(a), sb = side(b);
        Color c = t->currentColor();
        // The soft dot's middle row gives a line a soft edge across its width.
        Vec3 n(0, 1, 0);
        GpuMesh::Vertex v0 = GpuMesh::pack(a - sa, n, {0, 0.5f}, c), v1 = GpuMesh::pack(a + sa, n, {1, 0.5f}, c);
        GpuMesh::Vertex v2 = GpuMesh::pack(b + sb, n, {1, 0.5f}, c), v3 = GpuMesh::pack(b - sb, n, {0, 0.5f}, c);
        verts.insert(verts.end(), {v0, v1, v2, v0, v2, v3});
    }
    // Adding light gives the same sum in any order, so the tracers need no sorting and share one
    // draw.
    flush(true, cache_.texture(softDot_));

    gl_.Enable(GL_CULL_FACE);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

// ---- X-ray outlines

void SceneRenderer::drawOutlines(const Mat4& viewProj, const Vec3& cameraPos, float time, uint32_t mask)
{
    // Leaving early also puts off compiling the outline program until something is outlined.
    bool any = std::any_of(items_.begin(), items_.end(), [](const DrawItem& i) { return i.outline; });
    if (!any) return;
    const ShaderProgram& ol = program(outline_, "outline", Shaders::kWorldVertex, Shaders::kOutlineFragment,
                                      kMeshAttributes);
    ol.use();
    ol.set("uViewProj", viewProj);
    ol.set("uCameraPos", cameraPos);
    // Swings between 0.7 and 1.0 about once a second.
    ol.set("uPulse", 0.85f + 0.15f * std::sin(time * 6.0f));
    // With no depth test the outlines show through walls.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    Frustum frustum = Frustum::fromMatrix(viewProj);
    // Items marked inBatch are drawn here too; this pass is why collect() keeps them.
    for (const DrawItem& item : items_) {
        if (!item.outline || !item.mesh || !((mask >> item.layer) & 1u) || !frustum.intersects(item.bounds)) continue;
        ol.set("uModel", item.model);
        ol.set("uNormalMatrix", item.normalMatrix);
        ol.set("uColor", item.outlineColor);
        item.mesh->draw();
        ++stats_.drawCalls;
    }
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
}

} // namespace eng
