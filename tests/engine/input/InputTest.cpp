/*
 * Drives the input system with no window or device: tests inject key, mouse, pad and touch events
 * into an Input that belongs to an Engine, run a fixed number of frames, then read back the state
 * game code would see. Injected events show from the next frame on, so a frame has to run between
 * an injection and its check. Where the state inside a frame matters, a probe component notes it
 * during its own update. Many tests load the game's real input map, so they depend on its
 * bindings, and the last test feeds broken maps straight to the parser.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::Input;

// The map is the one the game ships, not a fixture, so rebinding a control there, such as "r" for
// Reload, can break the tests below.
std::string mapPath() { return (eng::ContentLibrary::defaultRoot() / "input/InputMap.json").string(); }

// Records what Input reports during each frame's update, and can inject from there.
class InputProbe : public eng::Behaviour {
    TM_COMPONENT(InputProbe, eng::Behaviour)
public:
    // May be left empty; update() checks it before calling.
    std::function<void(Input&, int frame)> onUpdate;
    // Number of updates so far. A test may set it back to 0 to start counting afresh.
    int frame = 0;
    void update() override
    {
        // Counted before the callback runs, so the first update reports frame 1.
        ++frame;
        // The system pointer is dereferenced unchecked, so an Input must be in the engine before
        // any frame runs with a probe in the scene.
        if (onUpdate) onUpdate(*engine().system<Input>(), frame);
    }
};

// Gives each test a fresh engine with one Input system, so no held key or loaded map carries over
// from another test.
class InputTest : public ::testing::Test {
protected:
    InputTest() : engine(types)
    {
        // Registered here so that the type is known before any test body adds a probe to an
        // object.
        types.add<InputProbe>();
        // The engine owns the system and the fixture keeps only its address. It runs on the
        // engine's own clock, which is what lets runFrames drive the smoothing.
        input = &engine.emplaceSystem<Input>(engine.time());
    }
    // Declared before engine because members are constructed in declaration order and engine's
    // constructor is handed this registry.
    eng::TypeRegistry types;
    eng::Engine engine;
    Input* input;
};

TEST_F(InputTest, ShippedMapLoadsAndHasEveryNameTheGameReads)
{
    // Starts before the load so that a failed assertion can print what the loader logged.
    eng::LogCapture log;
    ASSERT_TRUE(input->loadMap(mapPath())) << log.text();
    // "Mouse ScrollWheel" and "Mouse Scroll Wheel" are two separate names, and the map has to hold
    // both.
    const char* names[] = {
        "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Mouse Scroll Wheel", "Fire1", "Fire2",
        "Jump", "Xbox Dpad X", "Xbox Dpad Y", "Joystick Look X", "Joystick Look Y", "Joystick Move X", "Joystick Move Y", "Lean Left", "Lean Right",
        "Toggle Camera", "Melee Attack", "Toggle Flashlight", "Holster Weapon", "Bullet Time",
        "Toggle Deadzone Aiming", "Pause", "Select Next Weapon", "Select Previous Weapon", "Select Next Grenade",
        "Select Weapon 1", "Select Weapon 2", "Select Weapon 3", "Select Weapon 4", "Select Weapon 5",
        "Select Weapon 6", "Select Weapon 7", "Select Weapon 8", "Select Weapon 9", "Reload", "Scanner", "Heal"};
    // EXPECT rather than ASSERT, so one run lists all the missing names.
    for (const char* n : names) EXPECT_TRUE(input->hasAxis(n)) << n;
}

TEST_F(InputTest, PressedAndReleasedLastExactlyOneFrame)
{
    auto& probe = engine.activeScene().createObject("Probe").addComponent<InputProbe>();
    std::vector<std::string> seen;
    probe.onUpdate = [&](Input& in, int frame) {
        // Builds one entry per frame: the frame number, then a word for each state that is true.
        seen.push_back(std::to_string(frame) + (in.getKeyDown("space") ? " down" : "") +
                       (in.getKey("space") ? " held" : "") + (in.getKeyUp("space") ? " up" : ""));
        // Injected in the middle of frame 3: seen from frame 4 on.
        if (frame == 3) in.keyUp("space");
    };
    input->keyDown("Space");  // between frames, as the device loop does; names are case-blind
    engine.runFrames(5);
    // The press waiting before frame 1 gives "down held" there and plain "held" on frames 2 and 3.
    // The release injected during frame 3 shows on frame 4 as "up" without "held", and frame 5 is
    // empty again.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 down held", "2 held", "3 held", "4 up", "5"}));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesStillReadAsAPress)
{
    // Both edges arrive before any frame runs. Comparing only the button's state at the frame
    // boundaries would see no change and lose the click, so each edge has to be remembered by
    // itself.
    input->mouseButton(0, true);
    input->mouseButton(0, false);
    engine.runFrames(1);
    EXPECT_TRUE(input->getMouseButtonDown(0));
    EXPECT_TRUE(input->getMouseButtonUp(0));
    // Down and up are both true for this frame, yet held is false because the button ended it
    // released.
    EXPECT_FALSE(input->getMouseButton(0));
    // The event list keeps both edges in the order they came. The size is asserted first because
    // the next checks index into it.
    ASSERT_EQ(input->pointerEvents().size(), 2u);
    EXPECT_EQ(input->pointerEvents()[0].type, eng::PointerEvent::Type::Down);
    EXPECT_EQ(input->pointerEvents()[1].type, eng::PointerEvent::Type::Up);
}

TEST_F(InputTest, TheBackKeyServesOneTakerPerPressAndRepeatsReachTextEditing)
{
    auto& probe = engine.activeScene().createObject("Probe").addComponent<InputProbe>();
    std::vector<std::string> seen;
    probe.onUpdate = [&](Input& in, int frame) {
        // Taking the back press uses it up, so a second call in the same frame must get false.
        // This way one press cannot close two menus.
        const bool first = in.takeBack();
        const bool second = in.takeBack();
        seen.push_back(std::to_string(frame) + (first ? " taken" : "") + (second ? " twice" : "") +
                       (in.getKeyRepeat("backspace") ? " backspace" : ""));
    };
    for (const char* key : {"escape", "pad b", "pad back"}) {
        // Drops the entries of the previous key, including the one added by the frame that ran
        // after its release.
        seen.clear();
        // rfind with position 0 is a starts-with test. Adding 4 skips "pad ", so "pad back"
        // becomes the pad button "back".
        if (std::string(key).rfind("pad ", 0) == 0) input->padButton(key + 4, true);
        else input->keyDown(key);
        engine.runFrames(2);  // held: the second frame is no new press
        EXPECT_EQ(seen, (std::vector<std::string>{"1 taken", "2"})) << key;
        if (std::string(key).rfind("pad ", 0) == 0) input->padButton(key + 4, false);
        else input->keyUp(key);
        // Lets the release take effect, so that the next key starts from a state where nothing is
        // held.
        engine.runFrames(1);
        // Restarts the numbering, so the same expected strings fit each of the three keys.
        probe.frame = 0;
    }
    seen.clear();
    input->keyDown("backspace");
    engine.runFrames(1);
    // Sent while the key is still held, so it counts as a repeat on the next frame only.
    input->keyRepeat("backspace");
    engine.runFrames(2);
    input->keyUp("backspace");
    input->keyRepeat("backspace");  // a repeat that arrives after the release is stale
    engine.runFrames(1);
    // The first press counts as a repeat too, giving frame 1, and the injected repeat gives frame
    // 2. Frame 3 is merely held and frame 4 follows the release, so both stay empty. No entry says
    // "taken", since backspace is not a back key.
    EXPECT_EQ(seen, (std::vector<std::string>{"1 backspace", "2 backspace", "3", "4"}));
}

TEST_F(InputTest, AxesFromInjectedInput)
{
    ASSERT_TRUE(input->loadMap(mapPath()));
    struct Case {
        const char* what;
        std::function<void(Input&)> inject;
        const char* axis;
        float raw;
        float smoothed;  // after one 1/60 s frame
    };
    // Passed to runFrames so the key ramp has a known length: 3 per second for 1/60 s is 0.05.
    const float dt = 1.0f / 60.0f;
    // Past the dead zone the smoothed value is (raw - 0.19) / 0.81, so 0.595 gives 0.405 / 0.81 =
    // 0.5 and a full stick still reaches 1. The captured mouse moves 25 pixels at 0.1 each, giving
    // 2.5, and two wheel steps give 0.2.
    const Case cases[] = {
        // Pad sticks: the raw reading ignores the 0.19 dead zone, the smoothed one rescales past it.
        {"stick inside dead zone", [](Input& in) { in.padAxis("leftx", 0.1f); }, "Horizontal", 0.1f, 0.0f},
        {"stick half way", [](Input& in) { in.padAxis("leftx", 0.595f); }, "Horizontal", 0.595f, 0.5f},
        {"stick full", [](Input& in) { in.padAxis("leftx", -1.0f); }, "Horizontal", -1.0f, -1.0f},
        {"pad y is up positive", [](Input& in) { in.padAxis("lefty", -0.6f); }, "Vertical", 0.6f,
         (0.6f - 0.19f) / 0.81f},
        // Keys: raw at once, smoothed ramps at 3 per second.
        {"key", [](Input& in) { in.keyDown("d"); }, "Horizontal", 1.0f, 3.0f * dt},
        {"opposite keys cancel", [](Input& in) { in.keyDown("a"); in.keyDown("d"); }, "Horizontal", 0.0f, 0.0f},
        // The captured mouse's motion is per frame, 0.1 per pixel, unsmoothed; a free
        // mouse is the UI's and moves nothing.
        {"mouse", [](Input& in) { in.setPointerCapture(true); in.mouseMotion({500, 300}, {25, -10}); }, "Mouse X", 2.5f, 2.5f},
        {"mouse y", [](Input& in) { in.setPointerCapture(true); in.mouseMoveTo({10, 30}); }, "Mouse Y", 3.0f, 3.0f},
        {"wheel", [](Input& in) { in.setPointerCapture(true); in.scroll(0, -2); }, "Mouse Scroll Wheel", -0.2f, -0.2f},
        {"free mouse", [](Input& in) { in.mouseMotion({500, 300}, {25, -10}); }, "Mouse X", 0.0f, 0.0f},
        {"free wheel", [](Input& in) { in.scroll(0, -2); }, "Mouse Scroll Wheel", 0.0f, 0.0f},
        {"d-pad", [](Input& in) { in.padButton("dpleft", true); }, "Xbox Dpad X", -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, because held keys, stick positions and half-ramped axes
        // would otherwise leak into the next one.
        eng::TypeRegistry t;
        eng::Engine e(t);
        Input& in = e.emplaceSystem<Input>(e.time());
        ASSERT_TRUE(in.loadMap(mapPath()));
        c.inject(in);
        e.runFrames(1, dt);
        EXPECT_NEAR(in.getAxisRaw(c.axis), c.raw, 1e-5f) << c.what;
        EXPECT_NEAR(in.getAxis(c.axis), c.smoothed, 1e-5f) << c.what;
    }
}

TEST_F(InputTest, ButtonsAndTriggers)
{
    ASSERT_TRUE(input->loadMap(mapPath()));
    input->padAxis("righttrigger", 0.8f);  // past half way counts as held
    input->keyDown("r");
    engine.runFrames(1);
    // The trigger is an analogue axis, yet Fire1 reads as a button with the same press and release
    // edges as a key.
    EXPECT_TRUE(input->getButtonDown("Fire1"));
    EXPECT_TRUE(input->getButton("Reload"));
    engine.runFrames(1);
    EXPECT_FALSE(input->getButtonDown("Fire1"));
    EXPECT_TRUE(input->getButton("Fire1"));
    // Back below half way, so the next frame reports the release.
    input->padAxis("righttrigger", 0.2f);
    engine.runFrames(1);
    EXPECT_TRUE(input->getButtonUp("Fire1"));

    // Focus loss lets go of everything held.
    input->releaseAll();
    // The release edge must still be reported, so that game code waiting for the button to come up
    // is not left hanging.
    engine.runFrames(1);
    EXPECT_FALSE(input->getButton("Reload"));
    EXPECT_TRUE(input->getButtonUp("Reload"));
}

TEST_F(InputTest, NamesResolvedOnceReadAsTheNamesDoUntilTheMapIsReplaced)
{
    ASSERT_TRUE(input->loadMap(mapPath()));
    // A reference to the live map: after the load further down it shows the new contents, which is
    // why the old serial is copied out first.
    const eng::InputMap& map = input->map();
    const char* names[] = {"Reload", "Horizontal", "Fire1", "Select Weapon 3", "Mouse X"};
    input->keyDown("r");
    input->keyDown("a");
    input->keyDown("3");
    input->mouseButton(0, true);
    input->mouseMotion({10, 10}, {-30, 4});
    // The three frames cover the press edge, a plain hold and, with "r" let go before the last,
    // the release edge.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 2) input->keyUp("r");
        engine.runFrames(1);
        for (const char* n : names) {
            const eng::InputAxisId id = map.id(n);
            ASSERT_TRUE(id.valid()) << n;
            EXPECT_EQ(input->getButton(id), input->getButton(n)) << n << " frame " << frame;
            EXPECT_EQ(input->getButtonDown(id), input->getButtonDown(n)) << n << " frame " << frame;
            EXPECT_EQ(input->getButtonUp(id), input->getButtonUp(n)) << n << " frame " << frame;
            EXPECT_EQ(input->getAxis(id), input->getAxis(n)) << n << " frame " << frame;
            EXPECT_EQ(input->getAxisRaw(id), input->getAxisRaw(n)) << n << " frame " << frame;
        }
    }
    EXPECT_TRUE(input->getButtonUp(map.id("Reload")));
    // "a" is still held, so the comparisons above ran on a value other than zero.
    EXPECT_LT(input->getAxis(map.id("Horizontal")), 0.0f);

    // Another map: the serial says ids must be resolved again, and an id the
    // new map does not hold reads as nothing.
    const unsigned before = map.serial();
    // Resolved against the old map on purpose, to be used after the replacement.
    const eng::InputAxisId mouseX = map.id("Mouse X");
    ASSERT_GT(mouseX.index, 0);  // beyond the one name of the new map
    ASSERT_TRUE(input->loadMapText(R"({"axes": [{"name": "Reload", "positive": ["t"]}]})", "small.json"));
    EXPECT_NE(map.serial(), before);
    EXPECT_FALSE(map.id("Horizontal").valid());
    // The old index lies past the end of the one-entry map and has to read as zero rather than
    // reach outside it.
    EXPECT_EQ(input->getAxis(mouseX), 0.0f);
    EXPECT_FALSE(input->getButton(eng::InputAxisId{}));
    // Reload is now bound to "t", so resolving the name again must find the new binding.
    input->keyDown("t");
    engine.runFrames(1);
    EXPECT_TRUE(input->getButtonDown(map.id("Reload")));
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAreReportedOnce)
{
    ASSERT_TRUE(input->loadMap(mapPath()));
    // Starts after the map is loaded, so only messages from the lookups are captured.
    eng::LogCapture log;
    EXPECT_EQ(input->getAxis("Horizontl"), 0.0f);
    // A second lookup through a different function, which must not log the name again.
    EXPECT_FALSE(input->getButton("Horizontl"));
    EXPECT_NE(log.text().find("'Horizontl'"), std::string::npos);
    // First and last match being the same means exactly one mention. The check above is needed as
    // well, since with no mention both searches return npos and would compare equal.
    EXPECT_EQ(log.text().find("Horizontl"), log.text().rfind("Horizontl"));
}

TEST_F(InputTest, TouchPhasesAndTapCount)
{
    input->touchBegin(3, {100, 100});
    engine.runFrames(1);
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->touches()[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(input->touches()[0].tapCount, 1);
    // No event arrives for this frame, so a finger that stays down turns from Began to Stationary.
    engine.runFrames(1);
    EXPECT_EQ(input->touches()[0].phase, eng::TouchPhase::Stationary);
    input->touchMove(3, {110, 95});
    engine.runFrames(1);
    EXPECT_EQ(input->touches()[0].phase, eng::TouchPhase::Moved);
    // From (100, 100) to (110, 95) is (10, -5).
    EXPECT_EQ(input->touches()[0].deltaPosition, eng::Vec2(10, -5));
    input->touchEnd(3, {110, 95});
    engine.runFrames(1);
    // A finished touch stays listed for one frame so that its end can be seen.
    EXPECT_EQ(input->touches()[0].phase, eng::TouchPhase::Ended);
    // A second touch at the same place soon after is the second tap.
    input->touchBegin(4, {112, 96});
    engine.runFrames(1);
    // The ended touch is gone by now and only the new one remains. Its id differs, so the tap
    // count goes by place and time rather than by id.
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->touches()[0].id, 4);
    EXPECT_EQ(input->touches()[0].tapCount, 2);
}

TEST(InputMapTest, BadMapsAreReportedWithTheirLocation)
{
    struct Case {
        const char* json;
        const char* expected;
    };
    // Syntax errors are located by line and column: the first text is 10 characters long, so its
    // end is column 11. Errors in well-formed JSON are located by path, with list positions
    // counted from 0.
    const Case cases[] = {
        {"{\"axes\": [", "map.json: line 1, column 11: not valid JSON"},
        {R"({"axes": [{"name": "A", "mouse": "x", "scale": -1e999}]})", "map.json: not valid JSON: "},
        {"{\"axes\": {}}", "map.json: /axes: expected a list"},
        {R"({"axes": [{"name": "A", "positive": ["lef shift"]}]})",
         "map.json: /axes/0/positive/0: unknown control name 'lef shift'"},
        {R"({"axes": [{"name": "A", "mouse": "x"}, {"name": "B", "padAxis": "leftz"}]})",
         "map.json: /axes/1/padAxis: unknown pad axis 'leftz'"},
        {R"({"axes": [{"name": "A", "mouse": "x", "padAxis": "leftx"}]})",
         "map.json: /axes/0: give exactly one of"},
        {R"({"axes": [{"name": "A", "mouse": "x", "scal": 2}]})", "map.json: /axes/0/scal: unknown field"},
        {R"({"axes": [{"name": "A", "padAxis": "leftx", "deadZone": "big"}]})",
         "map.json: /axes/0/deadZone: expected a number"},
        {R"({"axes": [{"positive": ["a"]}]})", "map.json: /axes/0/name: every entry needs a name"},
    };
    for (const Case& c : cases) {
        eng::InputMap map;
        std::vector<std::string> errors;
        EXPECT_FALSE(map.parse(c.json, "map.json", errors)) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        // A starts-with test, so a message may go on after the expected text.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
        // A failed parse leaves no axes at all, even where an earlier entry was good, as with "A"
        // before the bad "B".
        EXPECT_TRUE(map.axes().empty());
    }
}

} // namespace
