/*
 * Checks how a player's InputControl turns virtual axes, pad and mouse buttons and direct handler
 * calls into the fields that hold the player's input. The fixture creates the player and runs it
 * briefly, so the tests start with a working component. What goes in through `virtualInput` or
 * `input` reaches the fields when a frame runs, whereas the sprint, grenade and crouch handlers
 * change them at once and are checked without one.
 */
#include "game/kit/KitFixture.h"

#include "game/controls/InputControl.h"

#include <cmath>

using namespace kittest;

namespace {

class InputControlTest : public KitFixture {
protected:
    InputControlTest()
    {
        player({0, 0, 0});
        run(0.05);
    }
    // Dereferenced without a null check: it relies on the constructor having built a player that
    // carries the component.
    InputControl& in() { return *rig.player->getComponent<InputControl>(); }
    FPSPlayer& fps() { return *rig.player->getComponent<FPSPlayer>(); }
};

TEST_F(InputControlTest, TheStickDeadZoneCutsSmallDeflectionsAndRescalesTheRest)
{
    struct Case {
        eng::Vec2 stick;
        eng::Vec2 expected;
    };
    // The zone works on the stick's length and keeps its direction. Up to 0.25 the result is zero;
    // above that the length becomes (length - 0.25) / 0.75, so 0.5 gives 1/3 and 1 stays 1. The
    // last case tells this from a zone on each axis, which would turn 0.6 into about 0.47.
    const Case cases[] = {
        {{0.2f, 0.0f}, {0, 0}},
        {{0.0f, 0.25f}, {0, 0}},
        {{1.0f, 0.0f}, {1, 0}},
        {{0.5f, 0.0f}, {1.0f / 3.0f, 0}},
        {{0.0f, -0.5f}, {0, -1.0f / 3.0f}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 out = InputControl::applyDeadzone(c.stick, 0.25f);
        EXPECT_NEAR(out.x, c.expected.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(out.y, c.expected.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(InputControlTest, TheOnScreenStickDrivesTheMoveFieldsThroughTheDeadZone)
{
    virtualInput->setAxis("Joystick Move X", 0.5f, true);
    virtualInput->setAxis("Joystick Move Y", 0.2f, true);
    engine.runFrames(1);
    // The length is about 0.539, rescaled to about 0.385, which leaves about 0.357 for X. The Y
    // deflection of 0.2 would be cut if it stood alone, but here it counts towards the length.
    EXPECT_NEAR(in().moveX, 0.5f * ((std::hypot(0.5f, 0.2f) - 0.25f) / 0.75f) / std::hypot(0.5f, 0.2f), 1e-4f);
    // Together these have a length of about 0.14, inside the dead zone.
    virtualInput->setAxis("Joystick Move X", 0.1f, true);
    virtualInput->setAxis("Joystick Move Y", 0.1f, true);
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(in().moveX, 0.0f);
    EXPECT_FLOAT_EQ(in().moveY, 0.0f);
}

TEST_F(InputControlTest, TheLookPadPassesThroughAndTheLookStickIsAccelerated)
{
    virtualInput->setAxis("Mouse X", 3.0f, true);
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(in().lookX, 3.0f);
    // The expected value is the input squared with its sign kept, times the frame time in
    // sixtieths of a second: at 60 frames per second 0.5 gives 0.25 and -0.5 gives -0.25.
    const float dt = engine.time().smoothDeltaTime();
    EXPECT_NEAR(in().AccelerateInput(0.5f), 0.5f * 0.5f * dt * 60.0f, 1e-6f);
    EXPECT_NEAR(in().AccelerateInput(-0.5f), -0.5f * 0.5f * dt * 60.0f, 1e-6f);
}

TEST_F(InputControlTest, WhileTheLevelRestartsFireIsReleasedEvenIfTheButtonIsHeld)
{
    in().fireButtonClicked(true);
    engine.runFrames(1);
    EXPECT_TRUE(in().fireHold);
    // The button gets no release event, so the flag alone must clear the hold.
    fps().restarting = true;
    engine.runFrames(1);
    EXPECT_FALSE(in().fireHold);
}

TEST_F(InputControlTest, TwoSprintPressesReturnSprintingToOff)
{
    in().sprintButtonClicked();
    EXPECT_TRUE(in().sprintHold);
    in().sprintButtonClicked();
    EXPECT_FALSE(in().sprintHold);
}

TEST_F(InputControlTest, FromTheFifthGrenadeEventOnTheButtonHasNoEffect)
{
    // Presses and releases both count as events, so two full presses use up the four that work and
    // the fifth event is a press.
    in().grenadeButtonClicked(true);
    in().grenadeButtonClicked(false);
    in().grenadeButtonClicked(true);
    in().grenadeButtonClicked(false);
    EXPECT_FALSE(in().grenadeHold);
    in().grenadeButtonClicked(true);
    EXPECT_FALSE(in().grenadeHold);
}

TEST_F(InputControlTest, AnyCrouchEventSetsZoomToThePlayersCurrentZoom)
{
    // Before each crouch event the zoom button and the player's zoomed flag are made to disagree,
    // so zoomHold shows which of them it was taken from. No frame runs in between, because the
    // player updates zoomed itself.
    in().zoomButtonClicked(true);
    fps().zoomed = false;
    in().crouchButtonClicked(true);
    EXPECT_TRUE(in().crouchHold);
    EXPECT_FALSE(in().zoomHold);
    fps().zoomed = true;
    in().zoomButtonClicked(false);
    in().crouchButtonClicked(false);
    EXPECT_TRUE(in().zoomHold);
}

TEST_F(InputControlTest, TheDirectionPadPressLastsOneFrameAndDesktopButtonsCallTheSameHandlers)
{
    ASSERT_TRUE(input->loadMapText(R"({"axes": [
        {"name": "Xbox Dpad X", "positive": ["pad dpright"], "negative": ["pad dpleft"], "sensitivity": 1000, "gravity": 1000},
        {"name": "Fire", "positive": ["mouse 0"]},
        {"name": "Zoom", "positive": ["mouse 1"]}]})", "test"));
    input->padButton("dpright", true);
    engine.runFrames(1);
    EXPECT_TRUE(in().xboxDpadRightHold);
    EXPECT_TRUE(in().xboxDpadRightPress);
    engine.runFrames(1);
    EXPECT_TRUE(in().xboxDpadRightHold);
    EXPECT_FALSE(in().xboxDpadRightPress);
    input->padButton("dpright", false);
    engine.runFrames(2);
    EXPECT_FALSE(in().xboxDpadRightHold);
    // Both directions share one axis, with left at its negative end, so pressing left must not set
    // the right fields.
    input->padButton("dpleft", true);
    engine.runFrames(1);
    EXPECT_TRUE(in().xboxDpadLeftPress);
    EXPECT_FALSE(in().xboxDpadRightHold);

    // The mouse fires only while the game has captured it; a free mouse is clicking the UI.
    input->mouseButton(0, true);
    engine.runFrames(1);
    EXPECT_FALSE(in().fireHold);
    // Let go and processed before the capture, so that the press below is a new one and not left
    // over from the free mouse.
    input->mouseButton(0, false);
    engine.runFrames(1);
    input->setPointerCapture(true);
    input->mouseButton(0, true);
    engine.runFrames(1);
    EXPECT_TRUE(in().fireHold);
    input->mouseButton(0, false);
    engine.runFrames(1);
    EXPECT_FALSE(in().fireHold);

    // A click within one frame holds for that frame and lets go in the next.
    input->mouseButton(0, true);
    // The release comes before a frame has run, so looking only at the button's present state
    // would miss the click.
    input->mouseButton(0, false);
    engine.runFrames(1);
    EXPECT_TRUE(in().fireHold);
    engine.runFrames(1);
    EXPECT_FALSE(in().fireHold);
}

} // namespace
