/*
 * Asks the asset store for sprites, meshes, materials and textures by path and compares the
 * results with what was painted, written to disk or refused. Files are read when an asset is first
 * asked for, and results are cached, so asking again gives the same pointer. Problems go to the
 * log, which LogCapture collects, and the caller still gets null or a default. The text tests need
 * no store: they measure and place glyphs from a font atlas and check how bad fonts and broken
 * UTF-8 are handled.
 */
#include "engine/core/Log.h"
#include "engine/graphics/FontAtlas.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/TextLayout.h"
#include "engine/graphics/TextureFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace eng;

TEST(GraphicsAssetsTest, BuiltInSpritesArePaintedIntoOneAtlas)
{
    // The temp folder serves as content root; the sprites asked for below are painted by the code
    // and need no files in it.
    GraphicsAssets assets(::testing::TempDir());
    for (const char* name : {"sprites/cash", "sprites/gold", "sprites/energy", "sprites/healthkit", "sprites/scanner",
                             "sprites/grip", "sprites/scope", "sprites/magazine", "sprites/muzzle", "sprites/lock",
                             "sprites/star", "sprites/trophy", "sprites/arrow", "sprites/play", "sprites/pause",
                             "sprites/gear", "sprites/close", "sprites/ranks/0", "sprites/rounded"}) {
        const Sprite* s = assets.sprite(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_TRUE(s->texture);
        // Painted: some pixel of its rectangle is not transparent.
        bool painted = false;
        // rect holds x, y, width and height in atlas pixels. Every third pixel in both directions
        // is looked at, and the search stops at the first one that is more than half opaque.
        for (int y = int(s->rect.y); y < int(s->rect.y + s->rect.w) && !painted; y += 3)
            for (int x = int(s->rect.x); x < int(s->rect.x + s->rect.z) && !painted; x += 3)
                painted = s->texture->pixel(x, y).a > 0.5f;
        EXPECT_TRUE(painted) << name;
    }
    for (int i = 0; i < IconAtlas::kFlagCount; ++i) EXPECT_TRUE(assets.hasSprite("sprites/flags/" + std::to_string(i)));
    EXPECT_GE(IconAtlas::kFlagCount, 10);
    EXPECT_TRUE(assets.sprite("sprites/rounded")->isSliced());
    // The same texture pointer for two sprites shows that they share one atlas.
    EXPECT_EQ(assets.sprite("sprites/cash")->texture, assets.sprite("sprites/gold")->texture);
}

TEST(GraphicsAssetsTest, UnknownPathsAreReportedOnceAndGiveNothing)
{
    GraphicsAssets assets(::testing::TempDir());
    LogCapture log;
    EXPECT_EQ(assets.mesh("mesh:nothing"), nullptr);
    EXPECT_EQ(assets.mesh("mesh:nothing"), nullptr);
    EXPECT_EQ(assets.sprite("sprites/nothing"), nullptr);
    // Unlike a mesh or sprite, a missing material never comes back null, so callers can use the
    // result without a check.
    EXPECT_NE(assets.material("materials/nothing"), nullptr) << "a missing material draws plain white";
    EXPECT_NE(log.text().find("unknown mesh 'mesh:nothing'"), std::string::npos);
    // First and last occurrence at the same place mean exactly one report for two requests. The
    // check above has already ruled out that both are npos.
    EXPECT_EQ(log.text().find("mesh:nothing"), log.text().rfind("mesh:nothing")) << "reported twice";
    EXPECT_NE(log.text().find("unknown material 'materials/nothing'"), std::string::npos);
    EXPECT_NE(assets.mesh("mesh:box"), nullptr);
    EXPECT_NE(assets.texture("textures/bricks"), nullptr);
}

TEST(GraphicsAssetsTest, MaterialFilesLoadAndBadFieldsNameFileAndField)
{
    auto root = std::filesystem::path(::testing::TempDir()) / "gfx_content";
    std::filesystem::create_directories(root / "materials");
    std::ofstream(root / "materials/brick.json")
        << R"({"color": "#ff8000", "mainTexture": "textures/bricks", "textureScale": [2, 3], "unlit": "yes", "shiny": 1})";
    GraphicsAssets assets(root);
    LogCapture log;
    auto m = assets.material("materials/brick");
    // The green part of #ff8000 is hex 80, so 128 of 255, about 0.502.
    EXPECT_NEAR(m->color.g, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(m->mainTexture.path, "textures/bricks");
    EXPECT_EQ(m->textureScale, Vec2(2, 3));
    // The text "yes" is not converted; the field keeps its default while the good fields of the
    // same file still load.
    EXPECT_FALSE(m->unlit);
    EXPECT_NE(log.text().find("brick.json: /unlit: expected true or false"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("brick.json: /shiny: unknown field 'shiny' on Material"), std::string::npos) << log.text();
    EXPECT_EQ(assets.material("materials/brick"), m) << "cached";
}

TEST(GraphicsAssetsTest, MaterialPropertiesByShaderName)
{
    Material m;
    EXPECT_TRUE(m.setColor("_Color", Colors::Red));
    EXPECT_TRUE(m.setColor("_TintColor", Color(1, 1, 1, 0.5f)));
    EXPECT_FALSE(m.setColor("_Nope", Colors::Green));
    EXPECT_EQ(m.getColor("_Color"), Colors::Red);
    // The final colour is the product of the two, part by part: opaque red times white at half
    // alpha gives red at half alpha. Setting the tint leaves _Color as it was.
    EXPECT_EQ(m.finalColor(), Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(m.setTexture("_MainTex", "textures/grass"));
    EXPECT_EQ(m.mainTexture.path, "textures/grass");
}

TEST(TextLayoutTest, WrapsAtSpacesAndAlignsLines)
{
    FontAtlas font;
    // The text tests need real font files, so on a machine without them this one is skipped rather
    // than failed.
    if (!font.load(FontAtlas::defaultFontPath(FontFace::Regular), FontAtlas::defaultFontPath(FontFace::Bold)))
        GTEST_SKIP() << "DejaVu fonts are not installed";
    TextStyle style;
    style.size = 20;
    Vec2 one = TextLayout::measure(font, "sniper rifle", style);
    // At 70 percent of its full width the text no longer fits and breaks at its only space, giving
    // two lines of equal height.
    Vec2 wrapped = TextLayout::measure(font, "sniper rifle", style, one.x * 0.7f);
    EXPECT_LT(wrapped.x, one.x);
    EXPECT_NEAR(wrapped.y, one.y * 2.0f, 0.5f);
    EXPECT_NEAR(TextLayout::measure(font, "a\nb\nc", style).y, one.y * 3.0f, 0.5f);

    style.horizontal = HAlign::Center;
    style.wrap = false;
    auto quads = TextLayout::layout(font, "MID", style, Vec4(100, 100, 200, 40));
    ASSERT_EQ(quads.size(), 3u);
    // The box runs from x = 100 to 300. Centred text leaves equal gaps at both ends, within a few
    // pixels because glyph outlines do not fill their advance evenly.
    float left = quads.front().min.x - 100.0f, right = 300.0f - quads.back().max.x;
    EXPECT_NEAR(left, right, 3.0f);
    // Broken UTF-8 does not stop the rest of the line.
    EXPECT_EQ(decodeUtf8("a\xff" "b\xc3\xa9").size(), 4u);
    // The two bytes form one character: the low bits of C3 give C0, the low bits of A9 give 29,
    // and together they make E9.
    EXPECT_EQ(decodeUtf8("\xc3\xa9").front(), 0xE9u);
}

} // namespace

TEST(GraphicsAssetsTest, TexturesAndMaterialsAreOnlyReadInsideTheContentFolder)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(::testing::TempDir()) / "gfx_escape";
    // A run that was cut short may have left its links behind, and create_symlink throws if the
    // name is taken.
    fs::remove_all(base);
    const fs::path root = base / "content";
    fs::create_directories(root / "materials");
    Texture secret(4, 4, Colors::Red);
    // The picture and the material outside really exist, so a null or a default below comes from
    // the refusal and not from a missing file.
    ASSERT_TRUE(TextureFile::savePng(secret, (base / "secret.png").string()));
    std::ofstream(base / "secret.json") << R"({"unlit": true})";
    fs::create_symlink(base / "secret.png", root / "materials" / "linked.png");
    fs::create_symlink(base, root / "outside");

    GraphicsAssets assets(root);
    LogCapture log;
    // Four ways out of the folder: an absolute path, a step up, a link to a file, and a path
    // through a linked folder. The links have harmless names, so comparing the text of the path is
    // not enough to catch them.
    for (const std::string& path : {(base / "secret").string(), std::string("../secret"), std::string("materials/linked"),
                                    std::string("outside/secret")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(assets.texture(path), nullptr);
        // The file outside sets unlit to true, so false shows that the default came back instead.
        EXPECT_FALSE(assets.material(path)->unlit) << "a material from outside is never read";
    }
    EXPECT_NE(log.text().find("'materials/linked.png' leads outside the content folder"), std::string::npos)
        << log.text();

    // A material may not name one either: its texture path is refused when the file is read.
    std::ofstream(root / "materials" / "bad.json") << R"({"mainTexture": ")" + (base / "secret").string() + R"("})";
    EXPECT_TRUE(assets.material("materials/bad")->mainTexture.empty());
    EXPECT_NE(log.text().find("bad.json: /mainTexture: asset path"), std::string::npos) << log.text();
    // remove_all deletes links without following them, which matters here as "outside" points back
    // to the folder being removed.
    fs::remove_all(base);
}

TEST(GraphicsAssetsTest, TexturesMadeTogetherAreTheOnesMadeOneByOne)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(::testing::TempDir()) / "gfx_prefetch";
    fs::remove_all(base);
    const fs::path root = base / "content";
    fs::create_directories(root / "textures");
    Texture flag(4, 2, Color(0, 0, 1, 1));
    // The other texels are plain blue, so this byte makes the first one differ from every other
    // corner. With width and height unequal, a turned picture shows too.
    flag.mutablePixels()[0] = 255;  // one odd texel: a flipped or swapped picture shows
    ASSERT_TRUE(TextureFile::savePng(flag, (root / "textures" / "flag.png").string()));
    std::ofstream(root / "textures" / "broken.png") << "not a picture";
    ASSERT_TRUE(TextureFile::savePng(flag, (base / "secret.png").string()));

    // Two stores on the same folder with separate caches, so neither can hand the other its
    // result.
    GraphicsAssets oneByOne(root), together(root);
    LogCapture log;
    // The list mixes paint-on-demand textures, a file, a duplicate, an empty path, a broken file,
    // a missing one and one outside the folder. None of these may stop the others or write to the
    // log.
    together.prefetchTextures({"textures/bricks", "textures/flag", "textures/bricks", "textures/camo_snow", "",
                               "textures/broken", "textures/none", "../secret", "textures/white"});
    EXPECT_EQ(log.text(), "") << "what cannot be made is reported when it is asked for, once";
    for (const char* path : {"textures/bricks", "textures/flag", "textures/camo_snow", "textures/white"}) {
        SCOPED_TRACE(path);
        auto made = together.texture(path), expected = oneByOne.texture(path);
        ASSERT_TRUE(made && expected);
        EXPECT_EQ(made->width(), expected->width());
        EXPECT_EQ(made->pixels(), expected->pixels());
        // Asking again must return the very same object, not an equal one made anew.
        EXPECT_EQ(together.texture(path), made) << "kept in the cache";
    }
    EXPECT_EQ(together.texture("textures/flag")->pixels()[0], 255);
    // Prefetching left these failures unreported, so the first direct request is the one that has
    // to log the reason.
    for (const char* path : {"textures/broken", "textures/none", "../secret"}) EXPECT_EQ(together.texture(path), nullptr) << path;
    EXPECT_NE(log.text().find("textures/broken.png: not a PNG image"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("unknown texture 'textures/none'"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("texture '../secret.png' must be a path relative to the content folder"),
              std::string::npos)
        << log.text();
    fs::remove_all(base);
}

TEST(TextLayoutTest, AFontThatCannotBeReadSaysWhich)
{
    const std::string missing = ::testing::TempDir() + "/no-such-font.ttf";
    const std::string junk = ::testing::TempDir() + "/junk-font.ttf";
    std::ofstream(junk) << "not a font";
    // One path does not exist, the other exists but holds plain text. Each failure has its own
    // message, and both name the file.
    for (const auto& [regular, expected] : {std::pair{missing, "cannot read font " + missing},
                                            std::pair{junk, junk + " is not a TrueType font"}}) {
        FontAtlas font;
        std::string error;
        EXPECT_FALSE(font.load(regular, regular, &error));
        // rfind with position 0 can only match at the start, so this checks the beginning of the
        // message and leaves room for more detail after it.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
    std::filesystem::remove(junk);
}
