/*
 * Checks layout arithmetic: how the canvas scales to the screen, how anchored rectangles resolve
 * inside a parent, and how a scroll view moves and clips its content. The fixture supplies the
 * platform, the engine, a canvas and the input helpers. Rectangles are given as a minimum corner
 * and a size with y pointing up, and screen pixels are canvas units times the canvas scale.
 */
#include "UIFixture.h"

#include "engine/ui/ScrollRect.h"

#include <cmath>

namespace {

using namespace uitest;
using eng::Rect;
using eng::Vec2;

TEST_F(UIFixture, CanvasScalesToTheScreenByWidthHeightBothOrTheWholeReference)
{
    using Mode = eng::ScreenMatchMode;
    struct Case {
        Vec2 screen;
        Vec2 reference;
        Mode mode;
        float match;
        float scale;
        Vec2 area;  // canvas units
    };
    // The scale blends the ratios of screen to reference, and the area is the screen divided by
    // it. For 1600x900 on 800x900 the ratios are 2 and 1, so a match of 0.5 gives the square root
    // of 2. Expand takes the smaller ratio and ignores the match: 800/1280 = 0.625 beats 600/720,
    // and 600/0.625 = 960.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, Mode::MatchWidthOrHeight, 0.0f, 1.0f, {1280, 720}},
        {{1280, 720}, {800, 600}, Mode::MatchWidthOrHeight, 0.0f, 1.6f, {800, 450}},   // width
        {{1280, 720}, {800, 600}, Mode::MatchWidthOrHeight, 1.0f, 1.2f, {1066.667f, 600}},   // height
        {{1600, 900}, {800, 900}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f), {1131.371f, 636.396f}},  // halfway in log space
        // The whole reference fits: 4:3 gains height, 21:9 width, nothing is cut.
        {{800, 600}, {1280, 720}, Mode::Expand, 0.5f, 0.625f, {1280, 960}},
        {{2560, 1080}, {1280, 720}, Mode::Expand, 0.5f, 1.5f, {1706.667f, 720}},
        {{1920, 1080}, {1280, 720}, Mode::Expand, 0.5f, 1.5f, {1280, 720}},
    };
    for (const Case& c : cases) {
        platform->setScreenSize(c.screen);
        canvas->referenceResolution = c.reference;
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        // The expected areas are rounded to three decimals, hence the wider tolerance than for the
        // scale.
        EXPECT_NEAR(canvas->rect().size.x, c.area.x, 1e-2f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(canvas->rect().size.y, c.area.y, 1e-2f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UIFixture, RectTransformsLayOutInsideTheirParents)
{
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // in a 400x200 parent at (100, 50)
    };
    // The size is the anchor span times the parent's size, plus size; the pivot then lands on the
    // anchor point plus position. For the top-right case the anchor point is (500, 250), the
    // offset makes it (495, 245), and subtracting the full 50x20 gives (445, 225). The stretched
    // case is 400 - 20 by 200 - 10 around the parent's centre.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {{250, 130}, {100, 40}}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{110, 55}, {380, 190}}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}, {{445, 225}, {50, 20}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {{100, 60}, {400, 30}}},
    };
    auto& parent = box("Parent", {100, 50}, {400, 200});
    for (const Case& c : cases) {
        auto& child = engine.activeScene().createObject("Child", &parent.transform());
        auto& rt = child.addComponent<eng::RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.rect(), c.expected) << c.what;
        // Screen pixels follow the canvas scale.
        platform->setScreenSize({2560, 1440});
        EXPECT_EQ(rt.screenRect(), c.expected.scaled(2.0f)) << c.what;
        // Restores the screen on which a canvas unit is one pixel, for the next case.
        platform->setScreenSize({1280, 720});
        engine.destroy(child);
        engine.runFrames(1);
    }
}

TEST_F(UIFixture, ScrollViewDragsItsContentWithinBoundsAndClipsIt)
{
    auto& view = imageBox("View", {100, 100}, {400, 100});
    auto& content = box("Content", {0, 0}, {1200, 100}, &view);
    auto& item = imageBox("Item", {600, 0}, {100, 100}, &content);  // starts out of view
    auto& scroll = view.addComponent<eng::ScrollRect>();
    scroll.content = content.getComponent<eng::RectTransform>();
    // Without inertia the content stops where the drag ends, so the positions below are exact.
    scroll.inertia = false;

    // The item spans x from 700 to 800 on screen while the view ends at 500, so without clipping
    // this point would hit it.
    EXPECT_EQ(ui->raycast({750, 150}), nullptr);  // clipped by the viewport
    ASSERT_TRUE(ui->drag("Canvas/View", {-400, 0}));
    engine.runFrames(1);
    // The content is 1200 wide in a 400 view, so it can travel 800, and a drag of 400 is half of
    // that. The item now starts at 300, which is why the point at 350 hits it.
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);
    EXPECT_EQ(ui->raycast({350, 150}), item.getComponent<eng::Graphic>());

    ASSERT_TRUE(ui->drag("Canvas/View", {-5000, 0}));
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1.0f);
    scroll.setHorizontalNormalizedPosition(0.25f);
    // A quarter of the 800 travel moves the content 200 to the left of the view's edge at 100.
    EXPECT_FLOAT_EQ(content.getComponent<eng::RectTransform>()->rect().min.x, 100 - 200);
}

} // namespace
