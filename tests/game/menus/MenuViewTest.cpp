// The menu's 3D view on screens of every shape: the rifle on its stand stays
// whole, in the open area right of the start screen's column.
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/progress/ProgressKeys.h"
#include "ShippedMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The shown rifle's left and right edges on the screen, pixels.
std::pair<float, float> rifleOnScreen(ShippedMenu& m)
{
    eng::Camera* camera = eng::Camera::main(*m.engine);
    EXPECT_NE(camera, nullptr);
    float left = 1e9f, right = -1e9f;
    eng::GameObject* rifles = m.engine->find("Showroom/Rifles");
    EXPECT_NE(rifles, nullptr);
    if (!camera || !rifles) return {0, 0};
    const eng::Vec2 screen = m.platform().screenSize();
    for (eng::MeshRenderer* r : rifles->getComponentsInChildren<eng::MeshRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const eng::Bounds b = r->worldBounds();
        if (b.empty()) continue;
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vec3 p(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z);
            const float x = camera->worldToScreenPoint(p, screen).x;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    return {left, right};
}

} // namespace

TEST(MenuView, TheRifleStaysWholeRightOfTheColumnFrom4By3To21By9)
{
    for (eng::Vec2 size : {eng::Vec2(800, 600), eng::Vec2(1024, 768), eng::Vec2(1280, 720), eng::Vec2(2560, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        ShippedMenu m;
        Keys::TutorialOfGame.set(m.prefs(), 1);
        Keys::TutorialOfUpgrade.set(m.prefs(), 2);
        m.platform().setScreenSize(size);
        m.enterMenu();
        const float column = eng::RectTransform::screenRectOf(*m.find(kScreens + "Start/Edge")).max().x;
        auto [left, right] = rifleOnScreen(m);
        EXPECT_GT(left, column) << "clear of the start screen's column";
        EXPECT_LT(right, size.x) << "inside the screen";
    }
}
