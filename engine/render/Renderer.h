#pragma once
// Draws whole frames of an engine: the 3D view of every camera (at the
// quality's resolution scale, anti-aliased at high quality), then the screen
// overlays, the UI and any extra 2D layers on top at full resolution. Needs a
// current OpenGL context; one renderer per context.
#include "engine/render/DynamicResolution.h"
#include "engine/render/GlApi.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/SceneRenderer.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class FontAtlas;
class GpuCache;
class Painter2D;
class RenderTarget;
class ShaderProgram;
class UiPainter;

class Renderer {
public:
    using Layer2D = std::function<void(Painter2D&, int width, int height)>;

    // Loads the GL functions of the current context, compiles shaders and reads
    // the fonts. nullptr with the reason in error when anything is missing.
    static std::unique_ptr<Renderer> create(std::string* error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame into the default framebuffer of the given size.
    void renderFrame(Engine& engine, int width, int height);
    // Extra 2D drawing after the UI (debug read-outs, tools, demos).
    void addLayer(Layer2D layer) { layers_.push_back(std::move(layer)); }

    // The finished frame, RGBA rows from the bottom.
    bool readPixels(int width, int height, std::vector<uint8_t>& rgba) const;
    bool saveScreenshot(const std::string& pngPath, int width, int height, std::string* error = nullptr) const;

    const RenderStats& stats() const { return scene_->stats(); }
    // The 3D view's size in the last frame, pixels.
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }
    // Fed with the time between frames; tests feed it themselves.
    DynamicResolution& dynamicResolution() { return dynamic_; }
    int shadowRebuilds() const { return scene_->shadowRebuilds(); }
    const GlApi& gl() const { return gl_; }
    Painter2D& painter() { return *painter_; }
    std::string rendererName() const;

private:
    Renderer() = default;
    bool init(std::string* error);
    void present(int width, int height, bool fxaa);
    float viewScale(const RenderQuality& quality);

    GlApi gl_;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<FontAtlas> font_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<Painter2D> painter_;
    std::unique_ptr<UiPainter> ui_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<ShaderProgram> post_, copy_;
    GLuint emptyVao_ = 0;
    std::vector<Layer2D> layers_;
    DynamicResolution dynamic_;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool wasDynamic_ = false;
    int viewWidth_ = 0, viewHeight_ = 0;
    std::array<int, 4> viewClip_{};   // x, y, w, h of the view drawn this frame
};

} // namespace eng
