/*
 * Sends touch, mouse, pad and keyboard input through the UI system and checks what the widgets do
 * with it. Most tests build widgets on the fixture's canvas, bind their events to named methods,
 * feed input in, run a frame or more and compare the recorder's list of calls, each a method name
 * with its argument if it has one. The recorder, canvas and input state live as long as a test, so
 * tests that loop over cases clear the calls and destroy their widgets between rounds. The last
 * tests cover error reports and widgets that depend on the input device.
 */
#include "UIFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ShowForInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextForInput.h"
#include "engine/ui/Toggle.h"

#include <functional>

namespace {

using namespace uitest;
using eng::Vec2;

TEST_F(UIFixture, AClickReachesOnlyTheTopmostInteractableButton)
{
    struct Case {
        const char* what;
        // Runs after both buttons are built and bound, and changes the one thing its case is
        // about.
        std::function<void(eng::GameObject& under, eng::GameObject& over)> setup;
        std::vector<std::string> expected;
    };
    // Under and Over overlap in x from 150 to 300 and y from 120 to 200. An empty list means that
    // the press was blocked without a click on either button. The label case hides Over first, so
    // Under is the button that the full-screen image has to cover.
    const Case cases[] = {
        {"later sibling is on top", [](auto&, auto&) {}, {"Number 2"}},
        {"a non-interactable button swallows the press",
         [](auto&, eng::GameObject& over) { over.getComponent<eng::Button>()->setInteractable(false); }, {}},
        {"a graphic that is no raycast target lets it through",
         [](auto&, eng::GameObject& over) { over.getComponent<eng::Image>()->raycastTarget = false; }, {"Number 1"}},
        {"an inactive button lets it through", [](auto&, eng::GameObject& over) { over.setActive(false); },
         {"Number 1"}},
        {"a disabled image lets it through",
         [](auto&, eng::GameObject& over) { over.getComponent<eng::Image>()->setEnabled(false); }, {"Number 1"}},
        {"a label without a button of its own blocks what is under it",
         [this](auto&, eng::GameObject& over) { over.setActive(false); imageBox("Label", {0, 0}, {1280, 720}); },
         {}},
        {"a canvas with a lower sort order is below even when it comes later",
         [this](auto&, eng::GameObject& over) {
             auto& back = engine.activeScene().createObject("Back");
             back.addComponent<eng::Canvas>().sortOrder = -1;
             over.transform().setParent(&back.transform(), false);
         },
         {"Number 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& under = imageBox("Under", {100, 100}, {200, 100});
        auto& over = imageBox("Over", {150, 120}, {200, 100});
        // Both buttons call the same method, and the argument tells which one was clicked: 1 for
        // the lower, 2 for the upper.
        auto b1 = bind("Number"), b2 = bind("Number");
        b1.intArg = 1;
        b2.intArg = 2;
        under.addComponent<eng::Button>().onClick.push_back(b1);
        over.addComponent<eng::Button>().onClick.push_back(b2);
        c.setup(under, over);
        // The recorder is shared by all cases, so calls from the one before have to go.
        recorder->calls.clear();
        // Tap where both overlap.
        input->touchBegin(1, {200, 150});
        input->touchEnd(1, {200, 150});
        engine.runFrames(1);
        EXPECT_EQ(recorder->calls, c.expected);
        // Clean up for the next case.
        for (auto* o : {&under, &over}) engine.destroy(*o);
        // Back and Label exist only in the cases that made them, so either lookup may find
        // nothing.
        if (auto* b = engine.find("Back")) engine.destroy(*b);
        if (auto* l = engine.find("Label")) engine.destroy(*l);
        engine.runFrames(1);
    }
}

TEST_F(UIFixture, ReleasingAwayFromTheButtonIsNoClick)
{
    auto& b = imageBox("B", {100, 100}, {100, 100});
    b.addComponent<eng::Button>().onClick.push_back(bind("Clicked"));
    input->touchBegin(1, {150, 150});
    // The button covers 100 to 200 on both axes, so the finger is well outside when it lifts.
    input->touchMove(1, {400, 400});
    input->touchEnd(1, {400, 400});
    engine.runFrames(1);
    EXPECT_TRUE(recorder->calls.empty());
    // An ordinary tap afterwards shows that the abandoned press left the button usable.
    tap("Canvas/B");
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Clicked"});
}

TEST_F(UIFixture, HoldControlSendsTrueOnPressAndFalseOnReleaseOrExit)
{
    auto& fire = imageBox("Fire", {1000, 100}, {150, 150});
    auto& hold = fire.addComponent<eng::HoldButton>();
    // Press and release are bound to the same method without a set argument, so the true or false
    // in the record comes from the control itself.
    hold.onPress.push_back(bind("Held"));
    hold.onRelease.push_back(bind("Held"));

    ASSERT_TRUE(ui->press("Canvas/Fire"));
    // Three frames of holding still give one call: the press is reported once and not repeated per
    // frame.
    engine.runFrames(3);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Held true"});
    EXPECT_TRUE(hold.isHeld());
    ASSERT_TRUE(ui->release("Canvas/Fire"));
    engine.runFrames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Held true", "Held false"}));

    // Sliding off the control lets go of it; lifting the finger later sends nothing more.
    recorder->calls.clear();
    ASSERT_TRUE(ui->press("Canvas/Fire"));
    engine.runFrames(1);
    // The control starts at x = 1000 and is 150 wide, so moving 300 to the left takes the finger
    // off it.
    ASSERT_TRUE(ui->moveBy("Canvas/Fire", {-300, 0}));
    engine.runFrames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Held true", "Held false"}));
    // The helper still succeeds, as the finger is down until now, but the control already let go
    // when the finger left it.
    ASSERT_TRUE(ui->release("Canvas/Fire"));
    engine.runFrames(1);
    EXPECT_EQ(recorder->calls.size(), 2u);

    // A tap spans a frame, so per-frame readers see the hold.
    recorder->calls.clear();
    tap("Canvas/Fire");
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Held true", "Held false"}));
}

// Reads the click count in the immediate-mode pass, as a double-tap handler does.
class ClickCountProbe : public eng::Behaviour {
    TM_COMPONENT(ClickCountProbe, eng::Behaviour)
public:
    // The highest count seen since the test last set it to 0, so it does not matter in which frame
    // or pass the count appeared.
    int highest = 0;
    void onGUI() override
    {
        // There may be no current event during a pass, hence the null check. The pointer's own
        // count is read as well, so either source can supply the maximum.
        const eng::UIEvent* e = engine().system<eng::UISystem>()->currentEvent();
        if (e) highest = std::max(highest, e->clickCount);
        highest = std::max(highest, engine().system<eng::UISystem>()->pointerClickCount());
    }
};

TEST_F(UIFixture, DoubleTapGivesClickCountTwoEvenWhilePaused)
{
    registry.add<ClickCountProbe>();
    auto& probe = engine.activeScene().createObject("Probe").addComponent<ClickCountProbe>();
    imageBox("Backdrop", {0, 0}, {1280, 720});
    // Created after the backdrop, so it lies on top of it and takes the tap meant for it.
    imageBox("Far", {1100, 600}, {100, 100});
    // Game time stands still from here on, so double taps have to be timed by a clock that ignores
    // the time scale.
    engine.time().setTimeScale(0.0f);

    struct Case {
        const char* what;
        const char* second;
        double pause;
        int expected;
    };
    const Case cases[] = {
        {"quick second tap at the same place", "Canvas/Backdrop", 0.0, 2},
        {"too late", "Canvas/Backdrop", 0.5, 1},
        {"somewhere else", "Canvas/Far", 0.0, 1},
    };
    for (const Case& c : cases) {
        engine.runSeconds(1.0);  // forget earlier taps
        tap("Canvas/Backdrop");
        engine.runSeconds(c.pause);
        // Reset between the two taps, so the result is the count of the second tap alone.
        probe.highest = 0;
        tap(c.second);
        EXPECT_EQ(probe.highest, c.expected) << c.what;
    }
}

TEST_F(UIFixture, SliderBindingReceivesItsValue)
{
    struct Case {
        float min, max;
        bool whole;
        eng::SliderDirection direction;
        float drag;  // from the centre, pixels
        float expected;
    };
    // The track is 200 pixels wide and the drag starts at its centre, so 50 pixels add a quarter
    // of the range: 0.5 + 0.25 = 0.75, or 0.25 when the direction is reversed. With whole numbers,
    // 30 pixels give 0.65 * 10 = 6.5 before rounding. A drag of 500 runs past the end and stops at
    // the maximum.
    const Case cases[] = {
        {0, 1, false, eng::SliderDirection::LeftToRight, 50, 0.75f},
        {0, 1, false, eng::SliderDirection::RightToLeft, 50, 0.25f},
        {0, 10, true, eng::SliderDirection::LeftToRight, 30, 7.0f},  // 6.5 rounds up
        {0, 1, false, eng::SliderDirection::LeftToRight, 500, 1.0f},
        {-1, 1, false, eng::SliderDirection::LeftToRight, -100, -1.0f},
    };
    for (const Case& c : cases) {
        auto& o = imageBox("Slider", {540, 350}, {200, 20});
        auto& s = o.addComponent<eng::Slider>();
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.direction = c.direction;
        s.onValueChanged.push_back(bind("Value"));
        recorder->calls.clear();
        ASSERT_TRUE(ui->drag("Canvas/Slider", {c.drag, 0}));
        engine.runFrames(1);
        EXPECT_FLOAT_EQ(s.value(), c.expected);
        // back() on an empty vector is undefined, so the test stops here if no call came.
        ASSERT_FALSE(recorder->calls.empty());
        // A drag may report values on the way, so just the last call has to carry the final one.
        EXPECT_EQ(recorder->calls.back(), "Value " + eng::FormatFloat(c.expected));
        engine.destroy(o);
        engine.runFrames(1);
    }
}

TEST_F(UIFixture, InputFieldEndsItsEditWithTheText)
{
    // Both ways of leaving the field must give the same result, so the whole edit is repeated for
    // each.
    for (const char* ending : {"return", "press elsewhere"}) {
        SCOPED_TRACE(ending);
        auto& o = imageBox("Name", {100, 500}, {300, 40});
        auto& label = box("Label", {0, 0}, {300, 40}, &o).addComponent<eng::Text>();
        auto& field = o.addComponent<eng::InputField>();
        field.characterLimit = 5;
        field.textComponent = &label;
        field.onEndEdit.push_back(bind("Edited"));
        imageBox("Elsewhere", {800, 100}, {100, 100});
        recorder->calls.clear();

        tap("Canvas/Name");
        EXPECT_TRUE(field.isFocused());
        EXPECT_TRUE(ui->wantsTextInput());
        input->textInput("h\xC3\xA9llo w\xC3\xB6rld");  // characters, not bytes, count against the limit
        engine.runFrames(1);
        // The first five characters take six bytes because the accented letter needs two. A limit
        // counted in bytes would have dropped the "o" here already.
        EXPECT_EQ(field.text(), "h\xC3\xA9llo");
        input->keyDown("backspace");
        engine.runFrames(1);
        input->keyUp("backspace");
        EXPECT_EQ(label.text, "h\xC3\xA9ll");
        // Typing and deleting send nothing; the edit is reported once, when it ends.
        EXPECT_TRUE(recorder->calls.empty());

        // Converting to std::string compares the text; two char pointers would be compared by
        // address.
        if (std::string(ending) == "return") {
            input->keyDown("return");
            engine.runFrames(1);
            input->keyUp("return");
        } else {
            tap("Canvas/Elsewhere");
        }
        EXPECT_FALSE(field.isFocused());
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"Edited h\xC3\xA9ll"});
        engine.destroy(o);
        engine.destroy(*engine.find("Elsewhere"));
        engine.runFrames(1);
    }
}

TEST_F(UIFixture, ToggleGroupKeepsOneOn)
{
    auto& groupObject = box("Group", {0, 0}, {1280, 720});
    auto& group = groupObject.addComponent<eng::ToggleGroup>();
    eng::Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        auto& o = imageBox("T" + std::to_string(i), {100.0f + 200 * i, 100}, {100, 100}, &groupObject);
        toggles[i] = &o.addComponent<eng::Toggle>();
        // The first toggle starts on without a notification, and the binding is added afterwards,
        // so the recorder is still empty at the first tap.
        toggles[i]->setIsOnWithoutNotify(i == 0);
        toggles[i]->group = &group;
        toggles[i]->onValueChanged.push_back(bind("Held"));
    }
    // T0 goes off and T2 comes on. T1 was off already and reports nothing, so there are two calls
    // and not three.
    tap("Canvas/Group/T2");
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The others go off before the new one reports, so handlers end on the new state.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Held false", "Held true"}));
    tap("Canvas/Group/T2");  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
}

TEST_F(UIFixture, UnknownBoundMethodIsReportedWithTheButtonPath)
{
    auto& hud = box("HUD", {0, 0}, {1280, 720});
    auto& b = imageBox("FireButton", {10, 10}, {100, 100}, &hud);
    // No method has this name, and binding it is not an error yet: the problem is reported when
    // the click tries to call it.
    b.addComponent<eng::Button>().onClick.push_back(bind("fireButtonClickd"));
    // The capture has to exist before the tap, or the message would be missed.
    eng::LogCapture log;
    tap("Canvas/HUD/FireButton");
    // The log must hold both the widget's full path and the method name, so that a bad binding can
    // be found in a large scene.
    EXPECT_NE(log.text().find("Canvas/HUD/FireButton"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("fireButtonClickd"), std::string::npos) << log.text();
}

TEST_F(UIFixture, HelpersReportWidgetsThatCannotBeTouched)
{
    auto& hidden = imageBox("Hidden", {0, 0}, {10, 10});
    hidden.setActive(false);
    // Active but created outside the canvas, so it fails for that reason alone.
    engine.activeScene().createObject("Loose");
    struct Case {
        const char* path;
        const char* reason;
    };
    // These are fragments of the message, so its other wording may change without breaking the
    // test.
    const Case cases[] = {{"Canvas/Nope", "does not exist"}, {"Canvas/Hidden", "is not active"},
                          {"Loose", "is not on a canvas"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ui->tap(c.path, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // Releasing asks for an earlier press first, so a hidden widget that was not pressed gives
    // this reason and not "is not active".
    EXPECT_FALSE(ui->release("Canvas/Hidden", &error));
    EXPECT_NE(error.find("is not pressed"), std::string::npos);
}

// A label's wording follows the device the player used last; a text a script
// writes meanwhile becomes the label's own (touch) text.
TEST_F(UIFixture, LabelsSayWhatTheActiveDeviceDoes)
{
    auto& o = box("Hint", {0, 0}, {400, 40});
    auto& label = o.addComponent<eng::Text>();
    label.text = "Tap PLAY";
    auto& w = o.addComponent<eng::TextForInput>();
    w.keyboardMouse = "Click PLAY";
    w.pad = "Press A on PLAY";
    struct Step {
        std::function<void()> use;
        const char* text;
    };
    // The steps build on each other and their order matters. Touch 1 stays down through the mouse
    // step, which shows that the latest input decides and not the finger still on the screen. In
    // the last step the script writes its text while the mouse wording is showing; a new touch
    // must then bring up "Tap DEPLOY" and not the old "Tap PLAY".
    const Step steps[] = {{[] {}, "Tap PLAY"},
                          {[&] { input->keyDown("w"); }, "Click PLAY"},
                          {[&] { input->padButton("a", true); }, "Press A on PLAY"},
                          {[&] { input->touchBegin(1, {5, 5}); }, "Tap PLAY"},
                          {[&] { input->mouseMotion({9, 9}, {4, 0}); }, "Click PLAY"},
                          {[&] { label.text = "Tap DEPLOY"; input->touchEnd(1, {5, 5}); input->touchBegin(2, {5, 5}); },
                           "Tap DEPLOY"}};
    for (const Step& s : steps) {
        s.use();
        // The label is updated during a frame, so one has to run before its text is compared.
        engine.runFrames(1);
        EXPECT_EQ(label.text, s.text);
    }
}

// A part shown only for some devices is neither drawn nor hit for the others,
// and stays active all the while.
TEST_F(UIFixture, PartsShownForOtherDevicesAreNeitherDrawnNorHit)
{
    auto& touchOnly = imageBox("Touch", {0, 0}, {100, 100});
    auto& f = touchOnly.addComponent<eng::ShowForInput>();
    // Only touch stays enabled. The component sits on the outer box, and the button inside must
    // follow it without one of its own.
    f.keyboardMouse = f.pad = false;
    auto& button = imageBox("Fire", {10, 10}, {50, 50}, &touchOnly);
    button.addComponent<eng::Button>().onClick.push_back(bind("fired"));
    for (auto [device, shown] : {std::pair{eng::InputDevice::Touch, true}, {eng::InputDevice::KeyboardMouse, false},
                                 {eng::InputDevice::Pad, false}}) {
        // No frame runs after the switch, so drawing and hit testing must follow the device at
        // once.
        input->setActiveDevice(device);
        EXPECT_EQ(ui->isShown(button), shown);
        // The point lies inside both boxes, so a null result means that neither the button nor its
        // parent was hit.
        EXPECT_EQ(ui->raycast({30, 30}) != nullptr, shown);
        // Two entries when shown, one for each image; none of them may remain for the other
        // devices.
        EXPECT_EQ(ui->drawList().size(), shown ? 2u : 0u);
        // The object counts as active even while hidden, unlike one switched off with
        // setActive(false).
        EXPECT_TRUE(button.activeInHierarchy());
    }
}

} // namespace
