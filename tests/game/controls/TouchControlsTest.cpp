/*
 * Operates the on-screen controls from buildTouchControls and follows the effect through
 * InputControl to the player. The fixture adds the platform and UI systems, creates the player and
 * a HUD canvas, and then builds the controls for that player on that canvas. Two tests press
 * controls by their path below the HUD; the third sends raw touches to a screen position. Frames
 * run between a touch and the check on it.
 */
#include "game/kit/KitFixture.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/controls/InputControl.h"
#include "game/controls/TouchControlsFactory.h"

using namespace kittest;

namespace {

class TouchControlsTest : public KitFixture {
protected:
    // The order matters: the UI system exists before there is a canvas, and the player before
    // buildTouchControls, which takes both by reference.
    TouchControlsTest()
    {
        engine.emplaceSystem<eng::Platform>(engine);
        ui = &engine.emplaceSystem<eng::UISystem>(engine);
        player({0, 0, 0});
        eng::GameObject& canvas = scene().createObject("HUD");
        canvas.addComponent<eng::RectTransform>();
        canvas.addComponent<eng::Canvas>();
        controls = buildTouchControls(scene(), canvas, *rig.player);
        run(0.05);
    }
    InputControl& in() { return *rig.player->getComponent<InputControl>(); }

    // The engine holds the system; this is just a pointer to it.
    eng::UISystem* ui = nullptr;
    TouchControls controls;
};

TEST_F(TouchControlsTest, HoldControlsSetTheirFieldWhilePressedAndClearItOnRelease)
{
    struct Case {
        const char* path;
        // A pointer to member lets a table row name the field its control should set; the loop
        // reads it with `in().*c.field`.
        bool InputControl::*field;
    };
    const Case cases[] = {
        {"HUD/TouchControls/Fire", &InputControl::fireHold},
        {"HUD/TouchControls/Zoom", &InputControl::zoomHold},
        {"HUD/TouchControls/Reload", &InputControl::reloadPress},
        {"HUD/TouchControls/Jump", &InputControl::jumpPress},
        {"HUD/TouchControls/Prone", &InputControl::proneHold},
        {"HUD/TouchControls/Grenade", &InputControl::grenadeHold},
        {"HUD/TouchControls/Drop", &InputControl::dropPress},
        {"HUD/TouchControls/PickUp", &InputControl::useHold},
    };
    // A control is released before the next is pressed, so a field cannot be set by a neighbour's
    // finger. One press and one release also keep the grenade button within the four events it
    // responds to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        ASSERT_TRUE(ui->press(c.path, &error)) << error;
        engine.runFrames(2);
        EXPECT_TRUE(in().*c.field);
        ASSERT_TRUE(ui->release(c.path, &error)) << error;
        engine.runFrames(2);
        EXPECT_FALSE(in().*c.field);
    }
}

TEST_F(TouchControlsTest, TheSprintControlTogglesAndTheStickMovesThePlayer)
{
    ASSERT_TRUE(ui->tap("HUD/TouchControls/Sprint"));
    // Frames run after each tap so that the first toggle is seen before the second one undoes it.
    engine.runFrames(2);
    EXPECT_TRUE(in().sprintHold);
    ASSERT_TRUE(ui->tap("HUD/TouchControls/Sprint"));
    engine.runFrames(2);
    EXPECT_FALSE(in().sprintHold);

    const eng::Vec3 start = rig.player->transform().position();
    ASSERT_TRUE(ui->press("HUD/TouchControls/MoveStick"));
    // The drag passes through the stick's axis and the dead zone into moveY and must end as
    // movement along +z, by more than 1 unit in a second.
    ASSERT_TRUE(ui->moveBy("HUD/TouchControls/MoveStick", {0, 200}));
    engine.runSeconds(1.0);
    EXPECT_GT(in().moveY, 0.9f);
    EXPECT_GT(rig.player->transform().position().z - start.z, 1.0f);
    ASSERT_TRUE(ui->release("HUD/TouchControls/MoveStick"));
}

TEST_F(TouchControlsTest, AFingerDraggedOnTheOpenViewTurnsIt)
{
    // A finger on the view beside the buttons, as the screen reports it.
    const eng::Rect pad = eng::RectTransform::screenRectOf(*controls.lookPad);
    // Half the width and three quarters of the height of the pad. The raycast confirms that the
    // pad itself is hit there; on a button the drag would test something else.
    const eng::Vec2 at(pad.min.x + pad.size.x * 0.5f, pad.min.y + pad.size.y * 0.75f);
    const eng::Graphic* hit = ui->raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), controls.lookPad);

    const float yaw = rig.player->transform().eulerAngles().y;
    input->touchBegin(1, at);
    engine.runFrames(1);
    float looked = 0.0f;
    for (int i = 1; i <= 10; ++i) {
        // Touch positions are absolute, so the growing offset moves the finger 8 units a frame, 80
        // in total, which is where touchEnd lifts it.
        input->touchMove(1, at + eng::Vec2(8.0f * float(i), 0.0f));
        engine.runFrames(1);
        // lookX covers one frame's movement, so the turn has to be summed while the finger moves;
        // after the release it must be back at zero.
        looked += in().lookX;
    }
    input->touchEnd(1, at + eng::Vec2(80, 0));
    engine.runFrames(2);
    EXPECT_GT(looked, 0.0f);
    EXPECT_EQ(in().lookX, 0.0f);
    EXPECT_NE(rig.player->transform().eulerAngles().y, yaw);
}

} // namespace
