/*
 * Presses and drags on-screen joysticks and reads back the virtual axes they feed. The first test
 * moves fingers by UI path, with a stick and a look pad on the canvas together. The second sends
 * raw mouse events, to settle whether a mouse movement counts through the input map or through the
 * pad. Input shows up in the axes when a frame runs, so the tests call runFrames between an event
 * and the check on it.
 */
#include "UIFixture.h"

#include "engine/ui/VirtualJoystick.h"

namespace {

using namespace uitest;
using eng::Vec2;

TEST_F(UIFixture, JoystickAxesFromADrag)
{
    // Both passes expect the same axis values, which ties them to canvas units and not pixels: at
    // scale 2 the 40-unit drag covers 80 pixels and must still read 40 / 80 = 0.5.
    for (float screenScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(screenScale);
        platform->setScreenSize(Vec2(1280, 720) * screenScale);
        auto& stickObject = imageBox("Stick", {50, 50}, {200, 200});
        auto& stick = stickObject.addComponent<eng::VirtualJoystick>();
        stick.radius = 80;
        auto& padObject = imageBox("Look", {640, 0}, {640, 720});
        padObject.addComponent<eng::VirtualJoystick>().mode = eng::JoystickMode::LookPad;
        auto axis = [&](const char* name) { return virtualInput->getAxis(name); };

        ASSERT_TRUE(ui->press("Canvas/Stick"));
        ASSERT_TRUE(ui->moveBy("Canvas/Stick", Vec2(40, 0) * screenScale));  // half the radius
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(axis("Joystick Move X"), 0.5f);
        EXPECT_FLOAT_EQ(axis("Joystick Move Y"), 0.0f);
        ASSERT_TRUE(ui->moveBy("Canvas/Stick", Vec2(0, 300) * screenScale));  // far out: length stays 1
        engine.runFrames(1);
        EXPECT_NEAR(glm::length(Vec2(axis("Joystick Move X"), axis("Joystick Move Y"))), 1.0f, 1e-5f);
        // With the first drag the offset is about (40, 300), so after shortening to length 1 its Y
        // part is about 0.99.
        EXPECT_GT(axis("Joystick Move Y"), 0.9f);

        // The look pad reports this frame's movement (0.1 per canvas unit), then nothing.
        ASSERT_TRUE(ui->press("Canvas/Look"));
        ASSERT_TRUE(ui->moveBy("Canvas/Look", Vec2(30, -10) * screenScale));
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(axis("Mouse X"), 3.0f);
        EXPECT_FLOAT_EQ(axis("Mouse Y"), -1.0f);
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(axis("Mouse X"), 0.0f);
        EXPECT_GT(axis("Joystick Move Y"), 0.9f);  // both fingers at once

        ASSERT_TRUE(ui->release("Canvas/Stick"));
        ASSERT_TRUE(ui->release("Canvas/Look"));
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(axis("Joystick Move X"), 0.0f);
        EXPECT_FLOAT_EQ(axis("Joystick Move Y"), 0.0f);
        // The next pass builds new objects under the same paths, so the old ones have to go first.
        engine.destroy(stickObject);
        engine.destroy(padObject);
        engine.runFrames(1);
    }
}

TEST_F(UIFixture, CapturedMouseReachesTheVirtualAxesAndAFreeOneOnlyThroughTheLookPad)
{
    const char* map = R"({"axes": [{"name": "Mouse X", "mouse": "x", "scale": 0.1}]})";
    ASSERT_TRUE(input->loadMapText(map, "test map"));
    imageBox("Look", {640, 0}, {640, 720}).addComponent<eng::VirtualJoystick>().mode = eng::JoystickMode::LookPad;

    input->setPointerCapture(true);
    input->mouseMotion({100, 100}, {50, 0});
    engine.runFrames(1);
    // 50 units of motion times the map's scale of 0.1.
    EXPECT_FLOAT_EQ(virtualInput->getAxis("Mouse X"), 5.0f);

    // A free mouse moving over the screen turns nothing...
    input->setPointerCapture(false);
    // This leaves the pointer at (900, 300), inside the look pad, so the button press below lands
    // on the pad.
    input->mouseMotion({900, 300}, {50, 0});
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(virtualInput->getAxis("Mouse X"), 0.0f);
    // ... and dragging the look pad counts once, through the pad.
    input->mouseButton(0, true);
    engine.runFrames(1);
    input->mouseMotion({920, 300}, {20, 0});
    engine.runFrames(1);
    // 20 units times the pad's 0.1; counted through the input map as well, the motion would give
    // 4.0.
    EXPECT_FLOAT_EQ(virtualInput->getAxis("Mouse X"), 2.0f);
}

} // namespace
