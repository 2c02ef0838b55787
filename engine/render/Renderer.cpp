#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/graphics/FontAtlas.h"
#include "engine/graphics/ScreenOverlay.h"
#include "engine/graphics/TextureFile.h"
#include "engine/platform/Platform.h"
#include "engine/render/GpuCache.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/Painter2D.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shaders.h"
#include "engine/render/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<Renderer> Renderer::create(std::string* error)
{
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->init(error)) return nullptr;
    return r;
}

bool Renderer::init(std::string* error)
{
    std::string missing;
    if (!gl_.load(&missing)) {
        if (error) *error = "OpenGL function " + missing + " is not available";
        return false;
    }
    font_ = std::make_unique<FontAtlas>();
    std::string fontError;
    if (!font_->load(FontAtlas::defaultFontPath(FontFace::Regular), FontAtlas::defaultFontPath(FontFace::Bold),
                     &fontError)) {
        if (error) *error = fontError;
        return false;
    }
    cache_ = std::make_unique<GpuCache>(gl_);
    scene_ = std::make_unique<SceneRenderer>(gl_, *cache_);
    if (!scene_->ok()) {
        if (error) *error = scene_->error();
        return false;
    }
    painter_ = std::make_unique<Painter2D>(gl_, *cache_, *font_);
    if (!painter_->ok()) {
        if (error) *error = "the UI shader does not compile";
        return false;
    }
    ui_ = std::make_unique<UiPainter>();
    target_ = std::make_unique<RenderTarget>(gl_);
    gl_.GenVertexArrays(1, &emptyVao_);
    return true;
}

Renderer::~Renderer()
{
    if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
}

std::string Renderer::rendererName() const
{
    // GetString returns null on failure, and a std::string must not be built from null.
    const char* name = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    return std::string(name ? name : "?") + ", " + (version ? version : "?");
}

void Renderer::renderFrame(Engine& engine, int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    Platform* platform = engine.system<Platform>();
    if (!platform) platform = &engine.emplaceSystem<Platform>(engine);
    platform->setScreenSize(Vec2(float(width), float(height)));
    RenderQuality quality = RenderQuality::from(platform->quality());
    float scale = viewScale(quality);
    int sw = std::max(1, int(std::lround(float(width) * scale)));
    int sh = std::max(1, int(std::lround(float(height) * scale)));

    scene_->prepare(engine);
    // Cameras that only clear (the boot splash's) look the same at full size
    // and need no anti-aliasing: no extra picture, no pass.
    const bool onlyClears = scene_->drawsOnlyClears();
    if (onlyClears) {
        sw = width;
        sh = height;
    }
    // The 3D view is drawn into a picture of its own (the window has no depth
    // buffer, so the UI and the copy on screen take a software renderer's
    // fast paths); a screen with no 3D view (the boot splash, menus over a
    // plain background) needs neither the picture nor the copy.
    bool full = sw == width && sh == height;
    bool fxaa = quality.fxaa && full && !onlyClears;
    // The picture is kept at the largest size the quality allows, the
    // dynamic scale drawing into a corner of it: no reallocation as it moves.
    int tw = std::max(sw, int(std::lround(float(width) * quality.resolutionScale)));
    int th = std::max(sh, int(std::lround(float(height) * quality.resolutionScale)));
    bool offscreen = scene_->drawsAnything() && !onlyClears && target_->ensure(tw, th);
    if (offscreen) target_->bind();
    else gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    viewWidth_ = offscreen ? sw : width;
    viewHeight_ = offscreen ? sh : height;
    // What the overlays leave to be seen (the scope's lens): only that is drawn.
    Vec4 seen(0, 0, float(width), float(height));
    for (ScreenOverlay* o : scene_->overlays()) {
        Vec4 r = OverlayPainter::seenRect(*o, width, height);
        float x0 = std::max(seen.x, r.x), y0 = std::max(seen.y, r.y);
        float x1 = std::min(seen.x + seen.z, r.x + r.z), y1 = std::min(seen.y + seen.w, r.y + r.w);
        seen = Vec4(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    float kx = float(viewWidth_) / float(width), ky = float(viewHeight_) / float(height);
    int cx0 = int(std::floor(seen.x * kx)), cy0 = int(std::floor(seen.y * ky));
    int cx1 = int(std::ceil((seen.x + seen.z) * kx)), cy1 = int(std::ceil((seen.y + seen.w) * ky));
    viewClip_ = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    scene_->render(engine, viewWidth_, viewHeight_, quality, viewClip_);
    if (offscreen) present(width, height, fxaa);

    painter_->begin(width, height);
    for (ScreenOverlay* o : scene_->overlays()) OverlayPainter::draw(*painter_, *o, width, height);
    ui_->draw(engine, *painter_, width, height);
    for (auto& layer : layers_) layer(*painter_, width, height);
    painter_->end();
    cache_->collect();
}

float Renderer::viewScale(const RenderQuality& quality)
{
    auto now = std::chrono::steady_clock::now();
    double since = lastFrame_.time_since_epoch().count() == 0 ? 0.0
                                                              : std::chrono::duration<double>(now - lastFrame_).count();
    lastFrame_ = now;
    if (!quality.dynamicResolution) {
        wasDynamic_ = false;
        return quality.resolutionScale;
    }
    if (!wasDynamic_) dynamic_.reset();
    else dynamic_.frameTook(since, quality.resolutionScale);
    wasDynamic_ = true;
    return dynamic_.scale(quality.resolutionScale);
}

void Renderer::present(int width, int height, bool fxaa)
{
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, width, height);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    // Only the part that was drawn; the overlay covers the rest.
    const auto& c = viewClip_;
    if (c[2] <= 0 || c[3] <= 0) return;
    auto toX = [&](int x) { return int(std::lround(double(x) * width / viewWidth_)); };
    auto toY = [&](int y) { return int(std::lround(double(y) * height / viewHeight_)); };
    // Each compiled on first use; a driver that cannot build one gets the next simpler way.
    if (fxaa && !post_)
        post_ = std::make_unique<ShaderProgram>(gl_, "post", Shaders::kPostVertex, Shaders::kPostFragment,
                                                std::vector<std::string>{});
    gl_.BindVertexArray(emptyVao_);
    if (fxaa && post_->ok()) {
        gl_.Enable(GL_SCISSOR_TEST);
        gl_.Scissor(c[0], c[1], c[2], c[3]);
        post_->use();
        post_->set("uScene", 0);
        post_->set("uTexel", Vec2(1.0f / float(target_->width()), 1.0f / float(target_->height())));
        target_->bindColor(0, true);  // its blend along an edge reads between texels
        gl_.DrawArrays(GL_TRIANGLES, 0, 3);
        gl_.Disable(GL_SCISSOR_TEST);
        return;
    }
    if (!copy_)
        copy_ = std::make_unique<ShaderProgram>(gl_, "copy", Shaders::kCopyVertex, Shaders::kCopyFragment,
                                                std::vector<std::string>{});
    if (!copy_->ok()) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
        gl_.BlitFramebuffer(c[0], c[1], c[0] + c[2], c[1] + c[3], toX(c[0]), toY(c[1]), toX(c[0] + c[2]),
                            toY(c[1] + c[3]), GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    float tw = float(target_->width()), th = float(target_->height());
    auto ndcX = [&](int x) { return float(x) / float(width) * 2.0f - 1.0f; };
    auto ndcY = [&](int y) { return float(y) / float(height) * 2.0f - 1.0f; };
    copy_->use();
    copy_->set("uScene", 0);
    copy_->set("uDst", Vec4(ndcX(toX(c[0])), ndcY(toY(c[1])), ndcX(toX(c[0] + c[2])), ndcY(toY(c[1] + c[3]))));
    copy_->set("uSrc", Vec4(float(c[0]) / tw, float(c[1]) / th, float(c[0] + c[2]) / tw, float(c[1] + c[3]) / th));
    // Texel for pixel at the window's size: the exact copy, cheaper than filtering.
    target_->bindColor(0, viewWidth_ != width || viewHeight_ != height);
    gl_.DrawArrays(GL_TRIANGLES, 0, 6);
}

// Reads the window's framebuffer, so call it after renderFrame() and before a buffer swap, which
// leaves the back buffer undefined. Rows arrive bottom first.
bool Renderer::readPixels(int width, int height, std::vector<uint8_t>& rgba) const
{
    if (width <= 0 || height <= 0) return false;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The picture is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return gl_.GetError() == GL_NO_ERROR;
}

bool Renderer::saveScreenshot(const std::string& pngPath, int width, int height, std::string* error) const
{
    std::vector<uint8_t> rgba;
    if (!readPixels(width, height, rgba)) {
        if (error) *error = "cannot read the frame back";
        return false;
    }
    return TextureFile::savePng(rgba.data(), width, height, pngPath, error);
}

} // namespace eng
