// The scenario runner's `aim` through the kit's smoothed look: it settles on
// far points and on a soldier's head or body, open and through a narrow
// scope, and leaves the view at rest there.
#include "app/AimController.h"
#include "engine/content/ContentLibrary.h"
#include "engine/graphics/Camera.h"
#include "game/kit/AI.h"
#include "game/kit/KitFixture.h"
#include "game/controls/InputControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class AimControllerTest : public kittest::KitFixture {
protected:
    void SetUp() override
    {
        input->loadMap((eng::ContentLibrary::defaultRoot() / "input/InputMap.json").string());
        addMission(4);
        player({0, 0, 0});
    }

    // Steps as the runner does; the frames it took, or -1 after 600.
    int aim(AimController& aim, const eng::Vec3& point)
    {
        for (int frame = 0; frame < 600; ++frame) {
            if (aim.step(engine, point)) return frame;
            engine.runFrames(1);
        }
        return -1;
    }
    float error(const eng::Vec3& point)
    {
        float yaw = 0, pitch = 0;
        EXPECT_TRUE(AimController::angleError(engine, point, yaw, pitch));
        return std::max(std::fabs(yaw), std::fabs(pitch));
    }
};

TEST_F(AimControllerTest, SettlesOpenAndScopedAndLeavesTheViewOnThePoint)
{
    kittest::TestWeapon& w = rifle();
    w.zoomFOV = 3.0f;
    w.zoomSensitivity = 0.03f;
    engine.runFrames(30);
    // Open, anywhere around; through the scope, within a few of its widths
    // (a player turns farther with the scope down).
    const std::vector<eng::Vec3> open = {{150, 1.6f, 0}, {-40, -8, 140}, {-10, 40, -150}, {2, 3, 150}};
    const std::vector<eng::Vec3> scope = {{20, 3, 150}, {-30, -5, 140}, {2, 30, 150}, {3, 2.5f, 149}};
    for (bool scoped : {false, true}) {
        if (scoped) {
            rig.player->getComponent<InputControl>()->zoomButtonClicked(true);
            run(1.5);
        }
        for (const eng::Vec3& p : scoped ? scope : open) {
            const std::string where = std::string(scoped ? "scoped" : "open") + " on (" + std::to_string(p.x) + ", " +
                                      std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
            AimController a;
            const int frames = aim(a, p);
            EXPECT_GE(frames, 0) << "never settled " << where << ", still " << error(p) << " degrees off";
            EXPECT_LT(error(p), 0.05f) << where;
            engine.runFrames(20);  // no more input: the view stays
            EXPECT_LT(error(p), 0.05f) << "drifted off " << where;
        }
    }
}

TEST_F(AimControllerTest, AimsAtTheMiddleOfASoldiersHeadOrBodyThroughTheScope)
{
    kittest::TestWeapon& w = rifle();
    w.zoomFOV = 4.0f;
    w.zoomSensitivity = 0.06f;
    eng::GameObject& sniper = soldier("Sniper", {30, 0, 160}, 180.0f);
    AI& brain = *sniper.getComponent<AI>();
    brain.sightRange = 0.0f;  // stands still, never turns to the player
    brain.listenRange = 0.0f;
    engine.runFrames(30);
    rig.player->getComponent<InputControl>()->zoomButtonClicked(true);
    run(1.5);
    for (bool head : {true, false}) {
        eng::Vec3 point;
        ASSERT_TRUE(AimController::aimPoint(sniper, head, point));
        AimController a;
        ASSERT_GE(aim(a, point), 0) << (head ? "head" : "body");
        // The view's centre line meets the zone's own collider.
        const eng::Transform& cam = eng::Camera::main(engine)->transform();
        auto hit = physics->raycast(cam.position(), cam.forward(), 500.0f, eng::LayerMask{1u << 13});
        ASSERT_TRUE(hit.has_value()) << (head ? "head" : "body");
        EXPECT_TRUE(hit->gameObject()->compareTag(head ? "headshot" : "Flesh")) << hit->gameObject()->name();
    }
}

// A prop has no head or body: the aim goes to the middle of its own collider,
// or of the first one below it, not to a point over its root (a van's root
// sits on the road, a window's on the floor below it).
TEST_F(AimControllerTest, AimsAtAPropsOwnCollider)
{
    eng::GameObject& barrel = wall({10, 0, 80}, {1, 1, 1});
    barrel.getComponent<eng::BoxCollider>()->setCenter({0, 0.5f, 0});
    eng::GameObject& sign = scene().createObject("Sign");
    sign.transform().setPosition({-20, 0, 90});
    eng::GameObject& board = scene().createObject("Board", &sign.transform());
    board.transform().setLocalPosition({0, 6, 0});
    board.addComponent<eng::BoxCollider>().setSize({3, 1, 0.2f});
    eng::GameObject& bare = scene().createObject("Marker");
    bare.transform().setPosition({5, 2, 60});
    struct Case { eng::GameObject* target; eng::Vec3 expected; };
    for (const Case& c : {Case{&barrel, {10, 0.5f, 80}}, Case{&sign, {-20, 6, 90}}, Case{&bare, {5, 3.2f, 60}}}) {
        eng::Vec3 point;
        EXPECT_FALSE(AimController::aimPoint(*c.target, true, point)) << c.target->name();
        EXPECT_LT(eng::Distance(point, c.expected), 1e-4f) << c.target->name() << " (" << point.x << ", " << point.y << ", " << point.z << ")";
    }
    engine.runFrames(30);
    eng::Vec3 point;
    AimController::aimPoint(sign, true, point);
    AimController a;
    ASSERT_GE(aim(a, point), 0);
    const eng::Transform& cam = eng::Camera::main(engine)->transform();
    auto hit = physics->raycast(cam.position(), cam.forward(), 500.0f, eng::LayerMask{0xFFFFFFFFu});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject()->name(), "Board");
}

} // namespace
