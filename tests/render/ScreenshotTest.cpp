// Renders the demo town offscreen and looks at the pixels. Skips when the
// machine cannot give an OpenGL context (no Mesa, no offscreen driver).
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/FontAtlas.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/TextLayout.h"
#include "engine/graphics/TextureFile.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Painter2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"
#include "tests/render/DemoTown.h"
#include "tests/render/GlTestSupport.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

// Window, UI layout, rendering and pixel indexing share this size. If one of them used another,
// at() would read the wrong pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Window and renderer are opened once for the suite, while types, engine and scene are new for
// each test, so no test sees another's town.
class ScreenshotTest : public ::testing::Test {
protected:
    // A failure here does not fail the suite. It leaves renderer_ null and the cause in
    // skipReason_, and SetUp() then skips each test with that text.
    static void SetUpTestSuite()
    {
        if (const char* reason = gltest::sanitizerSkipReason()) {
            skipReason_ = reason;
            return;
        }
        // Must be set before the window opens, as SDL picks its video driver then. A driver named
        // in the environment is left in charge.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        eng::SdlWindow::Config config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        config.vsync = false;
        window_ = eng::SdlWindow::open(config, &skipReason_).release();
        if (!window_) skipReason_ = "no OpenGL context: " + skipReason_;
        if (window_) {
            // Comes after the window because the renderer needs its OpenGL context.
            renderer_ = eng::Renderer::create(&skipReason_).release();
            if (!renderer_) skipReason_ = "no renderer: " + skipReason_;
        }
    }
    static void TearDownTestSuite()
    {
        // The renderer goes first, while the context that owns its GL objects still exists. Both
        // pointers may be null after a skip, which delete accepts.
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override
    {
        if (!renderer_) GTEST_SKIP() << skipReason_;
        eng::registerGraphicsTypes(types_);
        eng::registerUITypes(types_);
        engine_ = std::make_unique<eng::Engine>(types_);
        engine_->emplaceSystem<eng::Input>(engine_->time());
        // Gives the UI the size of the picture, so that rectangles from the layout can be used as
        // pixel coordinates.
        engine_->emplaceSystem<eng::Platform>(*engine_).setScreenSize({float(kWidth), float(kHeight)});
        engine_->emplaceSystem<eng::UISystem>(*engine_);
    }

    // Runs 30 frames, then draws one picture and returns it as four bytes per pixel. Repeated
    // calls go on with the same engine, so time moves on between pictures. Shadows are set after
    // the level so that the argument has the last word.
    std::vector<uint8_t> render(int qualityLevel = 4, bool shadows = true)
    {
        auto& quality = engine_->system<eng::Platform>()->quality();
        quality.setLevel(qualityLevel);
        quality.setShadows(shadows ? eng::ShadowQuality::All : eng::ShadowQuality::Disable);
        engine_->runFrames(30);
        renderer_->renderFrame(*engine_, kWidth, kHeight);
        std::vector<uint8_t> rgba;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(renderer_->readPixels(kWidth, kHeight, rgba));
        return rgba;
    }
    void save(const std::vector<uint8_t>& rgba, const std::string& name)
    {
        auto path = std::filesystem::path(::testing::TempDir()) / name;
        eng::TextureFile::savePng(rgba.data(), kWidth, kHeight, path.string());
    }
    // Row 0 is the bottom of the picture. Pixel (320, 8) starts at byte (8 * 640 + 320) * 4 =
    // 21760. Nothing checks the range, so callers must stay inside the picture.
    static eng::Color at(const std::vector<uint8_t>& rgba, int x, int y)
    {
        const uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        return eng::Color(p[0], p[1], p[2], 255) / 255.0f;
    }
    // Share of pixels, from 0 to 1, whose three channel differences add up to more than 24. A
    // change of 8 in each channel is exactly 24 and does not count. Both pictures must have the
    // same size and not be empty.
    static double differingFraction(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        size_t differ = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
            if (d > 24) ++differ;
        }
        return double(differ) / double(a.size() / 4);
    }

    static eng::SdlWindow* window_;
    static eng::Renderer* renderer_;
    static std::string skipReason_;
    // Declared before engine_, which is built on it, so that it is destroyed after the engine.
    eng::TypeRegistry types_;
    std::unique_ptr<eng::Engine> engine_;
};

eng::SdlWindow* ScreenshotTest::window_ = nullptr;
eng::Renderer* ScreenshotTest::renderer_ = nullptr;
std::string ScreenshotTest::skipReason_;

TEST_F(ScreenshotTest, TownIsLitAndVariedAndTheHudTextIsDrawn)
{
    demo::buildTown(*engine_);
    auto rgba = render();
    save(rgba, "tessmoor_town.png");

    std::set<uint32_t> colours;
    // Keeps five bits per channel, so tiny shading differences do not count as new colours: (200,
    // 100, 50) becomes 25, 12, 6.
    for (size_t i = 0; i < rgba.size(); i += 4)
        colours.insert(uint32_t(rgba[i] >> 3) << 10 | uint32_t(rgba[i + 1] >> 3) << 5 | uint32_t(rgba[i + 2] >> 3));
    EXPECT_GT(colours.size(), 400u) << "the picture is nearly one colour";

    // Sky above, ground below: the top is bluer than the bottom.
    eng::Color top = at(rgba, kWidth / 2, kHeight - 60), bottom = at(rgba, kWidth / 2, 8);
    EXPECT_GT(top.b, bottom.b);

    // The yellow HUD label: count its pixels inside the label's rectangle.
    eng::GameObject* label = engine_->find("Canvas/Panel/Label");
    ASSERT_NE(label, nullptr);
    eng::Rect r = eng::RectTransform::screenRectOf(*label);
    int yellow = 0, inside = 0;
    for (int y = int(r.min.y); y < int(r.max().y); ++y)
        for (int x = int(r.min.x); x < int(r.max().x); ++x) {
            // Parts of the label outside the picture are left out, as at() must not be asked for
            // them.
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            ++inside;
            eng::Color c = at(rgba, x, y);
            if (c.r > 0.75f && c.g > 0.55f && c.g < 0.95f && c.b < 0.35f) ++yellow;
        }
    // First makes sure that the rectangle is large enough to judge. The two limits on yellow then
    // catch both missing glyphs and a rectangle filled solid.
    EXPECT_GT(inside, 1000);
    EXPECT_GT(yellow, 150) << "the label's text is missing";
    EXPECT_LT(yellow, inside / 2) << "the label is a block, not text";
}

// The font atlas starts small and grows as glyphs come: text laid out before
// it grows in the same frame still reads, and the glyphs that made it grow show.
TEST_F(ScreenshotTest, TextStaysRightWhenTheFontAtlasGrowsMidFrame)
{
    std::string many;  // Latin, Greek and Cyrillic letters (two bytes each): far more than the first atlas holds
    for (auto [first, last] : {std::pair{0xC0u, 0x24Fu}, {0x391u, 0x3A9u}, {0x3B1u, 0x3C9u}, {0x410u, 0x44Fu}})
        for (uint32_t c = first; c <= last; ++c) {
            many += char(0xC0 | (c >> 6));
            many += char(0x80 | (c & 0x3F));
            many += ' ';
        }
    const eng::Rect title{{20, float(kHeight - 70)}, {400, 60}};
    auto draw = [&](bool grow, int* atlasHeight) {
        eng::FontAtlas font;
        EXPECT_TRUE(font.load(eng::FontAtlas::defaultFontPath(eng::FontFace::Regular),
                              eng::FontAtlas::defaultFontPath(eng::FontFace::Bold)));
        eng::GpuCache cache(renderer_->gl());
        eng::Painter2D painter(renderer_->gl(), cache, font);
        const eng::GlApi& gl = renderer_->gl();
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        painter.begin(kWidth, kHeight);
        eng::TextDrawStyle big;
        big.layout.size = 40;
        big.color = eng::Color(1.0f, 0.84f, 0.0f, 1.0f);
        painter.text("Tessmoor 1944", eng::Vec4(title.min.x, title.min.y, title.size.x, title.size.y), big);
        if (grow) {
            eng::TextDrawStyle small;
            small.layout.size = 12;
            painter.text(many, eng::Vec4(10, 10, kWidth - 20, kHeight - 100), small);
        }
        painter.end();
        *atlasHeight = font.height();
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer_->readPixels(kWidth, kHeight, rgba));
        return rgba;
    };
    int firstHeight = 0, grownHeight = 0;
    const auto alone = draw(false, &firstHeight);
    const auto grown = draw(true, &grownHeight);
    save(grown, "tessmoor_font_growth.png");
    EXPECT_EQ(firstHeight, eng::FontAtlas::kFirstHeight);
    EXPECT_GT(grownHeight, 2 * eng::FontAtlas::kFirstHeight);

    int titlePixels = 0, differ = 0, textBelow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const eng::Color a = at(alone, x, y), g = at(grown, x, y);
            if (y >= int(title.min.y)) {
                if (a.r > 0.5f) ++titlePixels;
                if (std::abs(a.r - g.r) + std::abs(a.g - g.g) + std::abs(a.b - g.b) > 0.1f) ++differ;
            } else if (g.b > 0.5f) {
                ++textBelow;  // white: the many glyphs
            }
        }
    EXPECT_GT(titlePixels, 1000) << "the title is missing";
    EXPECT_EQ(differ, 0) << "the title changed when the atlas grew under it";
    EXPECT_GT(textBelow, 5000) << "the glyphs that grew the atlas are missing";
}

// Every character the HUD and the menus show has ink at the smallest size an
// 800x600 window gives their text (canvas scale 0.625 of sizes 15 to 18), at any
// sub-pixel place: a thin stem ("I", "l", "|") must not fall between pixels.
TEST_F(ScreenshotTest, EveryGlyphHasInkAtTheSmallestTextSize)
{
    std::string chars = "SENSITIVITY ";
    for (char c = '!'; c <= '~'; ++c) chars += c;
    eng::FontAtlas font;
    ASSERT_TRUE(font.load(eng::FontAtlas::defaultFontPath(eng::FontFace::Regular),
                          eng::FontAtlas::defaultFontPath(eng::FontFace::Bold)));
    eng::GpuCache cache(renderer_->gl());
    eng::Painter2D painter(renderer_->gl(), cache, font);
    const eng::GlApi& gl = renderer_->gl();
    std::vector<std::string> missing;
    for (const float size : {8.0f, 9.375f, 10.0f, 10.625f})
        for (const eng::FontFace face : {eng::FontFace::Regular, eng::FontFace::Bold}) {
            gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
            gl.ClearColor(0, 0, 0, 1);
            gl.Clear(GL_COLOR_BUFFER_BIT);
            painter.begin(kWidth, kHeight);
            eng::TextDrawStyle style;
            style.layout.size = size;
            style.layout.face = face;
            style.layout.wrap = false;
            // Eight rows, each an eighth of a pixel further right and up.
            std::vector<std::vector<eng::GlyphQuad>> rows;
            for (int row = 0; row < 8; ++row) {
                const eng::Vec4 rect(4.0f + float(row) * 0.125f, 20.0f + float(row) * 40.0f + float(row) * 0.125f,
                                     float(kWidth - 8), 30.0f);
                rows.push_back(eng::TextLayout::layout(font, chars, style.layout, rect));
                painter.text(chars, rect, style);
            }
            painter.end();
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(renderer_->readPixels(kWidth, kHeight, rgba));
            const std::vector<uint32_t> visible = [&] {
                std::vector<uint32_t> v;
                for (uint32_t c : eng::decodeUtf8(chars))
                    if (font.glyph(face, c).visible) v.push_back(c);
                return v;
            }();
            for (int row = 0; row < 8; ++row) {
                ASSERT_EQ(rows[size_t(row)].size(), visible.size());
                for (size_t i = 0; i < visible.size(); ++i) {
                    const eng::GlyphQuad& q = rows[size_t(row)][i];
                    float ink = 0.0f;
                    for (int y = std::max(0, int(q.min.y) - 1); y <= std::min(kHeight - 1, int(q.max.y) + 1); ++y)
                        for (int x = std::max(0, int(q.min.x) - 1); x <= std::min(kWidth - 1, int(q.max.x) + 1); ++x)
                            ink = std::max(ink, at(rgba, x, y).r);
                    if (ink < 0.25f)
                        missing.push_back(std::string(1, char(visible[i])) + " at " + std::to_string(size) +
                                          (face == eng::FontFace::Bold ? " bold" : "") + " row " +
                                          std::to_string(row) + " ink " + std::to_string(ink));
                }
            }
        }
    std::string report;
    for (size_t i = 0; i < std::min<size_t>(missing.size(), 40); ++i) report += missing[i] + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " glyphs without ink:\n" << report;
}

// Meshes go to the GPU with 16-bit indices where their vertices allow and
// 32-bit past that, and with packed normals: a quad at the end of a mesh of
// 70,000 vertices draws as one of four, and each is lit by the way it faces
// (a normal towards the camera, with negative components, takes the sun).
TEST_F(ScreenshotTest, MeshesDrawWholeAndLitByTheirNormalsAtEveryIndexSize)
{
    eng::GameObject& camObj = engine_->activeScene().createObject("Camera");
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.clearFlags = eng::CameraClear::Color;
    cam.backgroundColor = eng::Color(0.0f, 0.0f, 0.6f, 1.0f);
    eng::GameObject& env = engine_->activeScene().createObject("Environment");
    auto& settings = env.addComponent<eng::RenderSettings>();
    settings.ambientIntensity = 0.2f;
    settings.fogDensity = 0.0f;
    eng::GameObject& sun = engine_->activeScene().createObject("Sun");
    auto& light = sun.addComponent<eng::Light>();
    light.type = eng::LightType::Directional;  // shines along +z, the way the camera looks

    // A 2 x 2 quad facing -z (towards the camera) or +z, after `padding` unused vertices.
    auto quad = [](size_t padding, float facing) {
        eng::Mesh m;
        m.positions.assign(padding, eng::Vec3(0));
        for (eng::Vec3 p : {eng::Vec3(-1, -1, 0), eng::Vec3(-1, 1, 0), eng::Vec3(1, 1, 0), eng::Vec3(1, -1, 0)})
            m.positions.push_back(p);
        m.normals.assign(m.positions.size(), eng::Vec3(0, 0, facing));
        const auto base = uint32_t(padding);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);  // both sides
        m.completeAttributes();
        m.recalculateBounds();
        return m;
    };
    auto& assets = eng::GraphicsAssets::of(*engine_);
    const struct {
        const char* mesh;
        size_t padding;
        float facing;
        float x;
    } quads[] = {{"mesh:test/small_front", 0, -1, -4.5f},
                 {"mesh:test/small_back", 0, 1, -1.5f},
                 {"mesh:test/large_front", 70000, -1, 1.5f},
                 {"mesh:test/large_back", 70000, 1, 4.5f}};
    for (const auto& q : quads) {
        assets.registerMesh(q.mesh, quad(q.padding, q.facing));
        demo::meshObject(*engine_, q.mesh, q.mesh, {q.x, 0, 12}, eng::Vec3(0), eng::Vec3(1), eng::Colors::White, "",
                         eng::Vec2(1), false);
    }
    auto rgba = render(2, false);
    save(rgba, "tessmoor_index_sizes.png");
    // Each quad's centre on screen: the camera's 60 degree view puts x = +-1.5 and +-4.5 at 12 m here.
    auto brightness = [&](float x) {
        const float tanHalf = std::tan(cam.fieldOfView * 0.5f * eng::kDeg2Rad);
        const float aspect = float(kWidth) / float(kHeight);
        const int px = int((0.5f + 0.5f * x / (12.0f * tanHalf * aspect)) * float(kWidth));
        const eng::Color c = at(rgba, px, kHeight / 2);
        EXPECT_LT(c.b - c.r, 0.3f) << "no quad at x = " << x;
        return c.r + c.g + c.b;
    };
    const float smallFront = brightness(-4.5f), smallBack = brightness(-1.5f);
    const float largeFront = brightness(1.5f), largeBack = brightness(4.5f);
    EXPECT_GT(smallFront, smallBack + 0.5f);
    EXPECT_GT(largeFront, largeBack + 0.5f);
    EXPECT_NEAR(smallFront, largeFront, 0.05f);
    EXPECT_NEAR(smallBack, largeBack, 0.05f);
}

TEST_F(ScreenshotTest, QualityLevelsAndShadowsChangeThePicture)
{
    demo::TownOptions options;
    // HUD and smoke are off so that the drifting particles, which differ between two calls of
    // render(), do not pass for an effect of quality or shadows.
    options.hud = false;
    options.effects = false;
    demo::buildTown(*engine_, options);
    auto high = render(4, true);
    auto noShadows = render(4, false);
    auto low = render(1, true);
    save(low, "tessmoor_town_low.png");
    // Two percent of 640 by 360 is 4608 pixels.
    EXPECT_GT(differingFraction(high, noShadows), 0.02) << "shadows do not show";
    EXPECT_GT(differingFraction(high, low), 0.02) << "low and high quality look the same";
}

TEST_F(ScreenshotTest, ScopeShowsALensInABlackSurround)
{
    demo::TownOptions options;
    options.scope = true;
    options.hud = false;
    demo::buildTown(*engine_, options);
    auto rgba = render();
    save(rgba, "tessmoor_scope.png");
    // Samples sit two pixels in from the corners. The limit on the sum of channels allows about 12
    // of 255 steps in total.
    for (auto [x, y] : {std::pair{2, 2}, {kWidth - 3, 2}, {2, kHeight - 3}, {kWidth - 3, kHeight - 3}}) {
        eng::Color c = at(rgba, x, y);
        EXPECT_LT(c.r + c.g + c.b, 0.05f) << "corner " << x << "," << y << " is not black";
    }
    // Inside the lens, away from the reticle, the world shows.
    eng::Color lens = at(rgba, kWidth / 2 + 40, kHeight / 2 + 50);
    EXPECT_GT(lens.r + lens.g + lens.b, 0.3f);
}

// Late frames draw the 3D view smaller and scale it up to the window; the HUD
// stays at the window's own resolution, its text as sharp as before.
TEST_F(ScreenshotTest, DynamicResolutionShrinksThe3DViewButNotTheHud)
{
    demo::buildTown(*engine_);
    auto countYellow = [&](const std::vector<uint8_t>& rgba) {
        eng::Rect r = eng::RectTransform::screenRectOf(*engine_->find("Canvas/Panel/Label"));
        int yellow = 0;
        for (int y = std::max(0, int(r.min.y)); y < std::min(kHeight, int(r.max().y)); ++y)
            for (int x = std::max(0, int(r.min.x)); x < std::min(kWidth, int(r.max().x)); ++x) {
                eng::Color c = at(rgba, x, y);
                if (c.r > 0.75f && c.g > 0.55f && c.g < 0.95f && c.b < 0.35f) ++yellow;
            }
        return yellow;
    };
    // Medium quality: the view at the window's size goes straight to the screen.
    auto full = render(2, true);
    EXPECT_EQ(renderer_->viewWidth(), kWidth);
    EXPECT_EQ(renderer_->viewHeight(), kHeight);
    int sharp = countYellow(full);
    ASSERT_GT(sharp, 150);

    engine_->system<eng::Platform>()->quality().setDynamicResolution(true);
    render(2, true);
    for (int i = 0; i < 200; ++i) renderer_->dynamicResolution().frameTook(1.0 / 20.0, 1.0f);
    auto scaled = render(2, true);
    save(scaled, "tessmoor_town_dynamic.png");
    EXPECT_LE(renderer_->viewWidth(), kWidth * 3 / 4);
    EXPECT_GE(renderer_->viewWidth(), int(kWidth * eng::DynamicResolution::kMinScale));
    EXPECT_NEAR(double(renderer_->viewHeight()) / kHeight, double(renderer_->viewWidth()) / kWidth, 0.01);
    EXPECT_NEAR(countYellow(scaled), sharp, sharp / 10) << "the HUD was scaled with the 3D view";
    // The world still fills the window: sky above, ground below, as at full size.
    eng::Color top = at(scaled, kWidth / 2, kHeight - 60), bottom = at(scaled, kWidth / 2, 8);
    EXPECT_GT(top.b, bottom.b);
    EXPECT_LT(differingFraction(full, scaled), 0.25) << "the scaled view does not match the full one";

    // Turned off: the full size at once.
    engine_->system<eng::Platform>()->quality().setDynamicResolution(false);
    render(2, true);
    EXPECT_EQ(renderer_->viewWidth(), kWidth);
}

// A full-screen intro camera over the player's view: the view underneath is
// not drawn at all, and the sun's static shadow map is drawn once for the
// frame's cameras and again only when a camera leaves the region it covers.
TEST_F(ScreenshotTest, HiddenCamerasAreSkippedAndTheShadowMapIsRedrawnOnlyWhenACameraLeavesIt)
{
    demo::TownOptions options;
    options.hud = false;
    options.effects = false;
    eng::Camera& player = demo::buildTown(*engine_, options);
    eng::GameObject& introObject = engine_->activeScene().createObject("Intro Camera");
    introObject.transform().setPosition({6.0f, 9.0f, -30.0f});
    introObject.transform().setEulerAngles({14, -8, 0});
    auto& intro = introObject.addComponent<eng::Camera>();
    intro.depth = 10.0f;
    intro.farClip = 600.0f;

    auto frame = [&] {
        engine_->runFrames(1);
        renderer_->renderFrame(*engine_, kWidth, kHeight);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer_->readPixels(kWidth, kHeight, rgba));
        return rgba;
    };
    auto withBoth = render(4, true);
    EXPECT_EQ(renderer_->stats().cameras, 1) << "the covered player camera was drawn";
    player.setEnabled(false);
    auto introOnly = frame();
    EXPECT_LT(differingFraction(withBoth, introOnly), 0.001) << "skipping the covered camera changed the picture";
    player.setEnabled(true);

    // The intro camera drifts as intro cameras do: a few centimetres a frame.
    int before = renderer_->shadowRebuilds();
    for (int i = 0; i < 20; ++i) {
        introObject.transform().setPosition(introObject.transform().position() + eng::Vec3(0.05f, 0, 0.05f));
        frame();
        EXPECT_LE(renderer_->stats().shadowRebuilds, 1);
    }
    EXPECT_EQ(renderer_->shadowRebuilds(), before) << "a drift inside the covered region redrew the static map";
    // Far away: the region follows, once.
    introObject.transform().setPosition({6.0f, 9.0f, 140.0f});
    frame();
    frame();
    EXPECT_EQ(renderer_->shadowRebuilds(), before + 1);

    // A scope coming up narrows the view over many frames: a few redraws, not one per step.
    int beforeZoom = renderer_->shadowRebuilds();
    for (int i = 0; i <= 30; ++i) {
        intro.fieldOfView = 50.0f - 42.0f * float(i) / 30.0f;
        frame();
    }
    EXPECT_LE(renderer_->shadowRebuilds() - beforeZoom, 4);
    intro.fieldOfView = 50.0f;

    // Both cameras on screen side by side, far apart, both moving every frame:
    // never more than one static map a frame.
    intro.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    player.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    for (int i = 0; i < 10; ++i) {
        introObject.transform().setPosition(introObject.transform().position() + eng::Vec3(0, 0, float(i % 2) * 60.0f - 30.0f));
        frame();
        EXPECT_EQ(renderer_->stats().cameras, 2);
        EXPECT_LE(renderer_->stats().shadowRebuilds, 1);
    }
}

// The 3D view is drawn into a picture of its own and copied or scaled onto
// the window: whatever the scale, the picture arrives the right way up, in
// its own colours and in place. A red block over the top-left quarter of a
// green view shows where each quarter ended up.
TEST_F(ScreenshotTest, TheViewReachesTheWindowUprightInItsColoursAtEveryScale)
{
    eng::GameObject& camObj = engine_->activeScene().createObject("Camera");
    auto& cam = camObj.addComponent<eng::Camera>();
    cam.clearFlags = eng::CameraClear::Color;
    cam.backgroundColor = eng::Color(0.0f, 0.6f, 0.0f, 1.0f);
    eng::GameObject& block =
        demo::meshObject(*engine_, "Block", "mesh:cube", {-5.0f, 5.0f, 10.0f}, eng::Vec3(0), eng::Vec3(10), eng::Colors::Red);
    block.getComponent<eng::MeshRenderer>()->material().unlit = true;

    struct Case {
        const char* name;
        int level;
        bool dynamic;
    } cases[] = {{"window's size, copied", 2, false},
                 {"three quarters, scaled", 1, false},
                 {"dynamic, scaled", 2, true},
                 {"anti-aliased", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_->system<eng::Platform>()->quality().setDynamicResolution(c.dynamic);
        if (c.dynamic) {
            render(c.level);
            for (int i = 0; i < 200; ++i) renderer_->dynamicResolution().frameTook(1.0 / 20.0, 1.0f);
        }
        auto rgba = render(c.level);
        if (c.dynamic) EXPECT_LT(renderer_->viewWidth(), kWidth);
        auto red = [](eng::Color p) { return p.r > 0.9f && p.g < 0.1f && p.b < 0.1f; };
        auto green = [](eng::Color p) { return p.r < 0.1f && p.g > 0.5f && p.b < 0.1f; };
        EXPECT_TRUE(red(at(rgba, kWidth / 4, kHeight * 3 / 4))) << "top left";
        EXPECT_TRUE(green(at(rgba, kWidth * 3 / 4, kHeight * 3 / 4))) << "top right";
        EXPECT_TRUE(green(at(rgba, kWidth / 4, kHeight / 4))) << "bottom left";
        EXPECT_TRUE(green(at(rgba, kWidth * 3 / 4, kHeight / 4))) << "bottom right";
        // The block's edges lie on the window's middle lines.
        int edgeX = 0, edgeY = kHeight - 1;
        while (edgeX < kWidth && red(at(rgba, edgeX, kHeight * 3 / 4))) ++edgeX;
        while (edgeY >= 0 && red(at(rgba, kWidth / 4, edgeY))) --edgeY;
        EXPECT_NEAR(edgeX, kWidth / 2, 2);
        EXPECT_NEAR(edgeY, kHeight / 2, 2);
    }
    engine_->system<eng::Platform>()->quality().setDynamicResolution(false);
}

TEST_F(ScreenshotTest, NoCameraClearsToDarkAndDrawsNoGarbage)
{
    // No town is built, so there is no camera; render() must still give a readable picture.
    auto rgba = render();
    eng::Color c = at(rgba, kWidth / 2, kHeight / 2);
    EXPECT_LT(c.r + c.g + c.b, 0.3f);
}

} // namespace
