#include "engine/render/SunShadows.h"

#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Shaders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Views at least this wide turn freely: the map covers every direction.
constexpr float kWideFov = 25.0f;
// Room left when a region is chosen: walking for a wide view, aiming for a zoomed one.
constexpr float kWideMargin = 1.1f;
constexpr float kZoomedMargin = 1.25f;
// A region this much larger than the view needs is replaced by a tighter one.
constexpr float kTooLarge = 1.5f;
// A region outgrown in place (a view zooming in) grows by at least this much.
constexpr float kGrowth = 1.4f;
constexpr float kMostZoom = 6.0f;
// Casters up to this far towards the sun from the region still shade it.
constexpr float kCasterReach = 150.0f;
// Texels around a moving caster's footprint that filtering and the offset reach.
constexpr int kRectPad = 2;

} // namespace

SunShadows::SunShadows(const GlApi& gl) : gl_(gl), static_(gl), live_(gl) {}

SunShadows::Sphere SunShadows::wanted(const View& view, const RenderQuality& quality)
{
    const Camera& cam = *view.camera;
    // Zoomed views reach further; a scope's, as far as the most zoomed, so
    // the region does not grow with every step of the zoom coming up.
    float fov = std::clamp(cam.fieldOfView, 1.0f, 170.0f);
    float zoom = fov < kWideFov ? kMostZoom : std::clamp(60.0f / fov, 1.0f, kMostZoom);
    float reach = std::min(cam.farClip, quality.shadowDistance * zoom);
    Vec3 pos = cam.transform().position();
    if (fov >= kWideFov) return {pos, reach, kWideMargin};
    float nearZ = std::max(cam.nearClip, 0.01f);
    float tanY = std::tan(fov * 0.5f * kDeg2Rad), tanX = tanY * std::max(view.aspect, 0.01f);
    Quat rot = cam.transform().rotation();
    Vec3 corners[8];
    int k = 0;
    for (float d : {nearZ, reach})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) corners[k++] = pos + rot * Vec3(sx * tanX * d, sy * tanY * d, d);
    Vec3 center(0);
    for (const Vec3& c : corners) center += c / 8.0f;
    float radius = 0.0f;
    for (const Vec3& c : corners) radius = std::max(radius, Distance(c, center));
    return {center, radius, kZoomedMargin};
}

bool SunShadows::prepare(const std::vector<View>& views, const RenderQuality& quality, const Vec3& sunDir,
                         const Casters& casters, RenderStats& stats)
{
    if (quality.shadowMapSize <= 0 || glm::length(sunDir) < 0.5f || views.empty()) return false;
    // Compiled with the first shadow drawn: a screen without one never needs it.
    if (!shader_)
        shader_ = std::make_unique<ShaderProgram>(gl_, "shadow", Shaders::kShadowVertex, Shaders::kShadowFragment,
                                                  std::vector<std::string>{"aPosition"});
    if (!shader_->ok()) return false;

    // Start from the view drawing the most pixels and take in the others
    // while the region stays near its size; the rest go without.
    std::vector<Sphere> spheres;
    size_t main = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        spheres.push_back(wanted(views[i], quality));
        if (views[i].pixels > views[main].pixels) main = i;
    }
    Sphere need = spheres[main];
    float largest = 0.0f;
    for (const Sphere& s : spheres) largest = std::max(largest, s.radius);
    for (const Sphere& s : spheres) {
        float d = Distance(s.center, need.center);
        if (d + s.radius <= need.radius) continue;
        if (d + need.radius <= s.radius) {
            need = {s.center, s.radius, need.margin};
            continue;
        }
        float radius = (d + s.radius + need.radius) * 0.5f;
        if (radius > largest * kTooLarge) continue;
        if (d > 1e-4f) need.center += (s.center - need.center) * ((radius - need.radius) / d);
        need.radius = radius;
    }

    Region want;
    want.center = need.center;
    want.radius = std::ceil(need.radius * need.margin);
    want.sunDir = Normalized(sunDir);
    want.size = quality.shadowMapSize;
    want.staticRevision = casters.staticRevision;
    want.valid = true;

    // The map stays while it holds what is needed and is not much larger.
    const Region& r = region_;
    bool reuse = r.valid && r.size == want.size && r.staticRevision == want.staticRevision &&
                 glm::dot(r.sunDir, want.sunDir) > 0.99999f && Distance(need.center, r.center) + need.radius <= r.radius &&
                 r.radius <= want.radius * kTooLarge;
    if (!reuse) {
        bool outgrown = r.valid && Distance(need.center, r.center) < r.radius * 0.25f && want.radius > r.radius;
        if (outgrown) want.radius = std::ceil(std::max(want.radius, std::min(r.radius * kGrowth, want.radius * kGrowth)));
        rebuild(want, casters, stats);
    }
    if (!region_.valid) return false;
    updateMoving(casters, stats);
    return true;
}

void SunShadows::rebuild(const Region& region, const Casters& casters, RenderStats& stats)
{
    if (!static_.ensure(region.size) || !live_.ensure(region.size)) {
        region_ = {};
        return;
    }
    region_ = region;
    ++rebuilds_;
    ++stats.shadowRebuilds;
    Vec3 up = std::abs(region.sunDir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(Vec3(0), region.sunDir, up);
    Vec3 c = Vec3(lightView * Vec4(region.center, 1.0f));
    // On whole texels, so that a region moved with the walking player keeps the shadows' edges in place.
    float texel = 2.0f * region.radius / float(region.size);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    float R = region.radius;
    Mat4 proj = glm::orthoLH_NO(c.x - R, c.x + R, c.y - R, c.y + R, c.z - R - kCasterReach, c.z + R);
    viewProj_ = proj * lightView;
    frustum_ = Frustum::fromMatrix(viewProj_);

    beginDepthPass(static_);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    if (casters.batches)
        for (const DrawItem& item : *casters.batches) drawCaster(item, stats);
    endDepthPass();
    copyStatic({0, 0, region.size, region.size});
    movingRects_.clear();
}

void SunShadows::updateMoving(const Casters& casters, RenderStats& stats)
{
    if (!region_.valid) return;
    for (const TexelRect& r : movingRects_) copyStatic(r);
    movingRects_.clear();
    if (!casters.items) return;

    beginDepthPass(live_);
    std::vector<TexelRect> rects;
    for (const DrawItem& item : *casters.items) {
        if (item.inBatch || !drawCaster(item, stats)) continue;
        TexelRect r;
        if (texelRect(item.bounds, r)) rects.push_back(r);
    }
    endDepthPass();

    // A character's parts overlap: merge touching footprints, so each is copied back once.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!rects[i].touches(rects[j])) continue;
                TexelRect& a = rects[i];
                const TexelRect& b = rects[j];
                a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                rects.erase(rects.begin() + std::ptrdiff_t(j));
                merged = true;
                break;
            }
    }
    movingRects_ = std::move(rects);
}

void SunShadows::beginDepthPass(const ShadowMap& map) const
{
    map.bind();
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_FRONT);
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(1.5f, 2.0f);
    shader_->use();
    shader_->set("uViewProj", viewProj_);
}

void SunShadows::endDepthPass() const
{
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
    gl_.CullFace(GL_BACK);
}

bool SunShadows::drawCaster(const DrawItem& item, RenderStats& stats) const
{
    if (!item.castShadows || !item.mesh || item.material->isBlended() || !frustum_.intersects(item.bounds))
        return false;
    shader_->set("uModel", item.model);
    item.mesh->draw();
    ++stats.drawCalls;
    ++stats.shadowCasters;
    return true;
}

bool SunShadows::texelRect(const Bounds& b, TexelRect& out) const
{
    Vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        Vec3 p((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        Vec4 q = viewProj_ * Vec4(p, 1.0f);
        Vec2 t = (Vec2(q) / q.w * 0.5f + 0.5f) * float(region_.size);
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    int n = region_.size;
    out.x0 = std::clamp(int(std::floor(lo.x)) - kRectPad, 0, n);
    out.y0 = std::clamp(int(std::floor(lo.y)) - kRectPad, 0, n);
    out.x1 = std::clamp(int(std::ceil(hi.x)) + kRectPad, 0, n);
    out.y1 = std::clamp(int(std::ceil(hi.y)) + kRectPad, 0, n);
    return out.x1 > out.x0 && out.y1 > out.y0;
}

void SunShadows::copyStatic(const TexelRect& r) const
{
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, static_.framebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, live_.framebuffer());
    gl_.BlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace eng
