// The shipped mission played on a desktop, every input a real SDL event through
// the device layer (offscreen video driver): who owns the mouse in each phase,
// what each mouse button and the wheel do, the touch controls giving way to
// key hints, the keys of the dialogs, and a new player's way on from a lost
// first level.
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlDevices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/controls/InputControl.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"
#include "tests/game/mission/RealMissionFixture.h"
#include "tests/render/GlTestSupport.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace {

// Plays the mission by putting SDL events on SDL's own queue, letting the device layer poll them
// into the engine, and then reading the game's and the UI's state. The input helpers build the
// events; key(), windowEvent() and clickWidget() also run the frames that deliver them, while
// motion(), button() and wheel() leave that to the caller. The window lasts for one test, but the
// device layer belongs to one engine, so it is dropped before a new game and attached again after
// it. Tests start a level, pass the briefing or tutorial as a player would, and then check who
// holds the mouse, what fired and which scene follows.
class DesktopPlayTest : public missiontest::RealMissionFixture {
protected:
    void SetUp() override
    {
        if (const char* reason = gltest::sanitizerSkipReason()) GTEST_SKIP() << reason;
        RealMissionFixture::SetUp();
        // GTEST_SKIP in the base SetUp returns from that call alone, so the skip has to be noticed
        // here before a mission that may not be loaded is used.
        if (IsSkipped()) return;
        // Offscreen is the default and not a demand: a driver named in the environment is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        eng::SdlWindow::Config config;
        config.width = 640;
        config.height = 360;
        config.hidden = true;
        std::string error;
        window = eng::SdlWindow::open(config, &error);
        if (!window) GTEST_SKIP() << "no SDL window: " << error;
        attachDevices();
    }
    void TearDown() override
    {
        // The device layer was built on both the engine and the window, so it goes before the
        // fixture's teardown and before the window closes. After a skip both pointers may be null,
        // and resetting them does nothing.
        devices.reset();
        RealMissionFixture::TearDown();
        window.reset();
    }
    // The device layer of the present game (a new game is a new engine).
    void attachDevices()
    {
        devices = std::make_unique<eng::SdlDevices>(engine(), *window);
        // The UI is laid out in drawable pixels, which can outnumber the window's 640 x 360 units;
        // clickWidget() converts back.
        engine().system<eng::Platform>()->setScreenSize(
            eng::Vec2(float(window->drawableWidth()), float(window->drawableHeight())));
        // Opening a window queues events of its own, and an earlier game may have left some.
        // Dropping them means the first poll sees just what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void fresh(bool tutorials)
    {
        // The old device layer refers to the old engine, so it must be gone before newGame()
        // replaces that engine.
        devices.reset();
        newGame(false);
        // A tutorial key of 0 means not yet done. The keys are set after the new game and before
        // any level starts, so that the level finds them.
        if (tutorials)
            for (const IntKey* k : {&Keys::TutorialOfGameplay, &Keys::TutorialOfDiaBtns, &Keys::TutorialOfUpgrade}) set(*k, 0);
        attachDevices();
    }

    // One frame of the windowed loop: the device layer's events, then the engine.
    void frame(int n = 1)
    {
        // Polling comes first so that an event pushed before frame() is seen by the engine frame
        // right after it.
        for (int i = 0; i < n; ++i) {
            devices->poll();
            engine().runFrames(1);
        }
    }
    // SDL copies the event into its queue, so a caller may change the same struct and push it
    // again.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    // Press and release get a frame each, so the game sees the key held for one frame and then let
    // go. A call therefore advances the game by two frames.
    void key(SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
        frame();
        e.type = SDL_KEYUP;
        push(e);
        frame();
    }
    // Queues the motion without running a frame. The position stays at the centre of the 640 x 360
    // window whatever dx and dy are; the view turns by the relative part.
    void motion(int dx, int dy)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 320;
        e.motion.y = 180;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    // Queues one press or release; the caller runs the frames between them and so decides how long
    // the button is held.
    void button(int sdlButton, bool down, int x = 320, int y = 180)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = Uint8(sdlButton);
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    // Positive y is a notch away from the user. The direction is set to normal so that the sign is
    // not read as flipped.
    void wheel(int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(e);
    }
    void windowEvent(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
        frame();
    }
    // A left click at a widget's centre, in window coordinates (y down).
    void clickWidget(const std::string& path)
    {
        eng::GameObject* o = eng::UISystem::findWidget(engine(), path);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_NE(o, nullptr) << path;
        const eng::Vec2 c = eng::RectTransform::screenRectOf(*o).center();
        const int x = int(c.x * 640.0f / float(window->drawableWidth()));
        // UI coordinates run upwards and window coordinates downwards, hence the subtraction. With
        // a drawable of 1280 x 720, a centre at (960, 180) becomes x = 960 * 640 / 1280 = 480 and
        // y = 360 - 180 * 360 / 720 = 270.
        const int y = int(360.0f - c.y * 360.0f / float(window->drawableHeight()));
        motion(0, 0);
        button(SDL_BUTTON_LEFT, true, x, y);
        frame();
        button(SDL_BUTTON_LEFT, false, x, y);
        frame(2);
    }

    // These accessors look their object up on each call, because a new game or a scene change
    // replaces it. The object must exist at that moment: the gameplay ones need a loaded mission.
    eng::Input& input() { return *engine().system<eng::Input>(); }
    eng::UISystem& ui() { return *engine().system<eng::UISystem>(); }
    SmoothMouseLook& look() { return *engine().findObjectOfType<SmoothMouseLook>(); }
    InputControl& controls() { return *engine().findObjectOfType<InputControl>(); }
    FPSPlayer& player() { return *engine().findObjectOfType<FPSPlayer>(); }
    // A widget that cannot be found counts as not shown, so a false result does not prove that the
    // path exists.
    bool shown(const std::string& path)
    {
        eng::GameObject* o = eng::UISystem::findWidget(engine(), path);
        return o && ui().isShown(*o);
    }
    // The briefing's OK comes up once the objective has been typed; Enter presses it.
    void confirmByKey()
    {
        eng::GameObject* ok = eng::UISystem::findWidget(engine(), "HUD/ObjectiveDialog/OkButton");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(runUntil([&] { return ok->activeInHierarchy(); }, 30.0));
        key(SDLK_RETURN);
        ASSERT_TRUE(GameplayScript::isGameStarted);
        // Two more frames let the hand-over from the dialog to the game take effect before callers
        // look at the pointer.
        frame(2);
    }
    // How far the view turns for a mouse motion, once the look's smoothing has settled.
    float turnFor(int dx)
    {
        // The result is the change of the look's accumulated horizontal input over 20 frames. It
        // is exactly 0 when the motion was withheld from the view, which is what the paused phases
        // expect.
        const float before = look().inputX;
        motion(dx, 0);
        frame(20);
        return look().inputX - before;
    }

    // Declared before devices, so that plain member destruction would also drop the device layer
    // first.
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::SdlDevices> devices;
};

TEST_F(DesktopPlayTest, TheMouseTurnsTheViewOnlyWhileThePlayerIsInControl)
{
    startLevel(1, 0);
    immortalPlayer();
    frame(2);
    // The briefing: the pointer is the UI's, and moving it turns nothing.
    EXPECT_FALSE(input().pointerCaptured());
    EXPECT_FLOAT_EQ(turnFor(60), 0.0f);

    confirmByKey();
    EXPECT_TRUE(input().pointerCaptured());
    EXPECT_GT(turnFor(60), 1.0f) << "the captured mouse turns the view";

    // Each enter must pause a running game and each leave must resume it, since the next row
    // starts from the state the last one left.
    struct Phase {
        const char* what;
        std::function<void()> enter, leave;
    };
    const Phase phases[] = {
        {"Escape pauses, Escape resumes", [&] { key(SDLK_ESCAPE); }, [&] { key(SDLK_ESCAPE); }},
        {"P pauses, RESUME clicked", [&] { key(SDLK_p); }, [&] { clickWidget("HUD/PauseDialog/Box/ResumeButton"); }},
        {"focus lost pauses, Enter resumes", [&] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); },
         [&] { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); key(SDLK_RETURN); }},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.what);
        // Taken before the pause and compared after the resume, so a shot set off by the click or
        // key that closed the dialog would show as a missing bullet.
        const int bullets = player().WeaponBehaviorComponent->bulletsLeft;
        p.enter();
        EXPECT_TRUE(gameplay->isGamePaused);
        EXPECT_TRUE(gameplay->PauseDialog->activeSelf());
        // The pause itself is expected at once, but the pointer gets one more frame. The device
        // layer polls before the engine runs, so it can follow a pause made in this frame only at
        // the next poll.
        frame();
        EXPECT_FALSE(input().pointerCaptured());
        EXPECT_FALSE(devices->relativeMouse());
        EXPECT_FLOAT_EQ(turnFor(60), 0.0f);
        p.leave();
        EXPECT_FALSE(gameplay->isGamePaused);
        frame();
        EXPECT_TRUE(input().pointerCaptured());
        EXPECT_FALSE(controls().fireHold) << "the click on the dialog reached the rifle";
        EXPECT_EQ(player().WeaponBehaviorComponent->bulletsLeft, bullets);
    }

    // The end dialogs are the UI's again.
    player().hitPoints = 0.0f;
    // Zero hit points lose the mission even after immortalPlayer(); the dialog takes a while to
    // come up, so it is waited for.
    ASSERT_TRUE(runUntil([&] { return gameplay->GameFailDialog->activeSelf(); }, 20.0));
    frame();
    EXPECT_FALSE(input().pointerCaptured());
    EXPECT_FLOAT_EQ(turnFor(60), 0.0f);
}

TEST_F(DesktopPlayTest, EachMouseButtonAndTheWheel)
{
    set(Keys::TotalScopesUnlock, 2);  // a scope that dials 12, 8 and 4 degrees
    startLevel(1, 0);
    immortalPlayer();
    confirmByKey();
    // The buttons mean something only with a weapon in hand. Until then a press that does not fire
    // would prove nothing.
    ASSERT_TRUE(runUntil([&] { return player().WeaponBehaviorComponent && !player().WeaponBehaviorComponent->unarmed; }, 10.0));
    KitWeapon& rifle = *player().WeaponBehaviorComponent;
    const int weapon = engine().findObjectOfType<PlayerWeapons>()->currentWeapon;

    struct Case {
        int sdlButton;
        bool fires, zooms;
    };
    // Left fires and right zooms; the middle and side buttons must do neither.
    for (const Case& c : {Case{SDL_BUTTON_LEFT, true, false}, Case{SDL_BUTTON_RIGHT, false, true},
                          Case{SDL_BUTTON_MIDDLE, false, false}, Case{SDL_BUTTON_X1, false, false},
                          Case{SDL_BUTTON_X2, false, false}}) {
        SCOPED_TRACE(c.sdlButton);
        button(c.sdlButton, true);
        frame(30);
        EXPECT_EQ(controls().fireHold, c.fires);
        EXPECT_EQ(player().zoomed, c.zooms);
        // Shows that the press did arrive. Without this the buttons expected to do nothing would
        // pass even if their events were lost.
        EXPECT_TRUE(input().getMouseButton(eng::SdlDevices::mouseButtonNumber(c.sdlButton)));
        button(c.sdlButton, false);
        frame(30);
        EXPECT_FALSE(controls().fireHold);
        EXPECT_FALSE(player().zoomed);
    }

    // The wheel dials the scope while it is up, and switches no weapon.
    wheel(1);
    frame(2);
    EXPECT_EQ(engine().findObjectOfType<PlayerWeapons>()->currentWeapon, weapon);
    button(SDL_BUTTON_RIGHT, true);
    frame(30);
    ASSERT_TRUE(player().zoomed);
    // The scope comes up at its narrowest step, which is where the wheel sequence below starts.
    EXPECT_FLOAT_EQ(rifle.zoomFOV, 4.0f);
    // A notch down widens and a notch up narrows, stopping at both ends without wrapping round.
    // From 4 the steps give 8, 12 and again 12, then 8, 4 and again 4.
    for (auto [notch, fov] : {std::pair{-1, 8.0f}, {-1, 12.0f}, {-1, 12.0f}, {1, 8.0f}, {1, 4.0f}, {1, 4.0f}}) {
        wheel(notch);
        frame(2);
        EXPECT_FLOAT_EQ(rifle.zoomFOV, fov) << "after a notch of " << notch;
    }
    // The held zoom is let go before the mode changes, so the toggle starts from an unzoomed view.
    button(SDL_BUTTON_RIGHT, false);
    frame(2);

    // Zoom as a toggle: a click zooms in, the next zooms out.
    controls().zoomToggle = true;
    // The state is read 30 frames after the release, when a hold-to-zoom would already have ended.
    // The first pass leaves the scope up and the second takes it down.
    for (bool zoomedAfter : {true, false}) {
        button(SDL_BUTTON_RIGHT, true);
        frame();
        button(SDL_BUTTON_RIGHT, false);
        frame(30);
        EXPECT_EQ(player().zoomed, zoomedAfter);
    }
}

TEST_F(DesktopPlayTest, TouchControlsGiveWayToKeyHintsUntilTheFirstTouch)
{
    startLevel(1, 0);
    confirmByKey();
    const std::string touch = "HUD/TouchControls", heal = "HUD/MissionButtons/HealButton";
    // Being drawn and taking clicks are separate matters, so this asks the raycast what lies at
    // the centre of Fire. The hit may be a graphic below the button in the hierarchy. The
    // rectangle is already in UI coordinates and needs no flip.
    auto fireHit = [&] {
        eng::GameObject* fire = eng::UISystem::findWidget(engine(), touch + "/Fire");
        eng::Graphic* hit = fire ? ui().raycast(eng::RectTransform::screenRectOf(*fire).center()) : nullptr;
        return hit && hit->transform().isChildOf(fire->transform());
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool touchShown, keysShown, padShown;
    };
    // The order matters: each row after the first starts from the display the previous one left
    // and expects a different one, so a step that did nothing would fail. Exactly one of the three
    // displays is expected at a time.
    const Step steps[] = {
        {"keyboard and mouse from the start", [] {}, false, true, false},
        {"a finger", [&] {
             // SDL gives finger positions as fractions of the window, so 0.5 and 0.5 are its
             // centre.
             SDL_Event e{};
             e.type = SDL_FINGERDOWN;
             e.tfinger.x = 0.5f;
             e.tfinger.y = 0.5f;
             push(e);
             frame();
             e.type = SDL_FINGERUP;
             push(e);
             frame();
         }, true, false, false},
        {"a key", [&] { key(SDLK_w); }, false, true, false},
        {"the pad", [&] {
             // The event goes straight into the queue, so no controller has to be connected.
             SDL_Event e{};
             e.type = SDL_CONTROLLERBUTTONDOWN;
             e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_UP;
             push(e);
             frame();
             e.type = SDL_CONTROLLERBUTTONUP;
             push(e);
             frame();
         }, false, false, true},
        {"the mouse", [&] { motion(5, 0); frame(); }, false, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // TouchControls stays active even while isShown() is false, so giving way to another
        // device does not disturb the active flag that the mission sets.
        EXPECT_TRUE(eng::UISystem::findWidget(engine(), touch)->activeInHierarchy()) << "the mission's own show and hide is untouched";
        EXPECT_EQ(shown(touch), s.touchShown);
        EXPECT_EQ(shown(touch + "/LookPad"), s.touchShown);
        EXPECT_EQ(fireHit(), s.touchShown);
        for (const char* status : {"HUD/StatusBar/Health", "HUD/StatusBar/Ammo", "HUD/StatusBar/KillCounter", "HUD/StatusBar/Clock",
                                   "HUD/MissionButtons/ScannerButton", "HUD/MissionButtons/HealButton"})
            EXPECT_TRUE(shown(status)) << status;
        EXPECT_EQ(shown(heal + "/KeyHint"), s.keysShown);
        EXPECT_EQ(shown(heal + "/PadHint"), s.padShown);
    }
    // Labels are read by path whether or not they are on show: the last step was the mouse, yet
    // the pad's Y is still checked.
    EXPECT_EQ(eng::UISystem::findText(engine(), heal + "/KeyHint")->text, "H");
    EXPECT_EQ(eng::UISystem::findText(engine(), "HUD/MissionButtons/ScannerButton/KeyHint")->text, "X");
    EXPECT_EQ(eng::UISystem::findText(engine(), "HUD/MissionButtons/PauseButton/KeyHint")->text, "Esc");
    EXPECT_EQ(eng::UISystem::findText(engine(), "HUD/StatusBar/Ammo/KeyHint")->text, "R");
    EXPECT_EQ(eng::UISystem::findText(engine(), "HUD/MissionButtons/ScannerButton/PadHint")->text, "Y");
}

// A new player who loses the first level: the failure dialog's buttons work
// by mouse and by key, and the dialog-button tutorial waits for the next win.
TEST_F(DesktopPlayTest, ALostFirstLevelLeadsOnByMouseAndByKey)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* scene;
    };
    // Both ways out of the failure dialog, each by key and by mouse.
    const Case cases[] = {
        {"Enter restarts", [&] { key(SDLK_RETURN); }, "Gameplay"},
        {"Escape goes home", [&] { key(SDLK_ESCAPE); }, "MainMenu"},
        {"RESTART clicked", [&] { clickWidget("HUD/GameFailDialog/RestartButton"); }, "Gameplay"},
        {"HOME clicked", [&] { clickWidget("HUD/GameFailDialog/HomeButton"); }, "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case leaves the mission, so the next one needs a new game with its tutorials still
        // to come.
        fresh(true);
        startLevel(1, 0);
        frame();
        ASSERT_TRUE(TutorialScript::isTutorial);
        // The tutorial's second page says what the mouse does, and Enter ends it.
        EXPECT_EQ(eng::UISystem::findText(engine(), "HUD/Tutorial/Page2/Body")->text,
                  "Move the mouse to look around.\nFind the targets marked in red.");
        ASSERT_TRUE(runUntil([&] { return shown("HUD/Tutorial/Page3"); }, 15.0));
        // Enter on the last page both ends the tutorial and starts the mission, with no briefing
        // to confirm afterwards.
        key(SDLK_RETURN);
        EXPECT_FALSE(TutorialScript::isTutorial);
        EXPECT_TRUE(GameplayScript::isGameStarted);

        player().hitPoints = 0.0f;
        ASSERT_TRUE(runUntil([&] { return gameplay->GameFailDialog->activeSelf(); }, 20.0));
        frame();
        for (const char* b : {"HUD/GameFailDialog/RestartButton", "HUD/GameFailDialog/HomeButton"})
            EXPECT_TRUE(eng::UISystem::findWidget(engine(), b)->getComponent<eng::Button>()->interactable()) << b;
        EXPECT_FALSE(eng::UISystem::findWidget(engine(), "HUD/GameCompleteDialog/HomeButton")->getComponent<eng::Button>()->interactable())
            << "the completion dialog still waits for NEXT";

        // RESTART loads a scene of the same name, so the change is recognised by address. The old
        // pointer is compared and not read through.
        const eng::Scene* mission = &engine().activeScene();
        c.act();
        EXPECT_TRUE(gameplay->Loading->activeSelf());
        ASSERT_TRUE(runUntil([&] { return &engine().activeScene() != mission; }, 30.0));
        EXPECT_EQ(engine().activeScene().name(), c.scene);
        // Still 0 after the loss, so the dialog-button tutorial and the upgrade tutorial remain to
        // be shown.
        EXPECT_EQ(get(Keys::TutorialOfDiaBtns), 0);
        EXPECT_EQ(get(Keys::TutorialOfUpgrade), 0);
    }
}

// Clicking through the briefing and the tutorial with the mouse hands the mouse
// to the game without the click reaching the rifle.
TEST_F(DesktopPlayTest, ClickingThroughTheBriefingNeverFires)
{
    struct Case {
        const char* what;
        bool tutorials;
        const char* button;
    };
    for (const Case& c : {Case{"the briefing's OK", false, "HUD/ObjectiveDialog/OkButton"},
                          Case{"the tutorial's GOT IT", true, "HUD/Tutorial/Page3/GotItButton"}}) {
        SCOPED_TRACE(c.what);
        fresh(c.tutorials);
        startLevel(1, 0);
        immortalPlayer();
        ASSERT_TRUE(runUntil([&] { return shown(c.button); }, 30.0));
        frame();
        EXPECT_FALSE(input().pointerCaptured());
        clickWidget(c.button);
        EXPECT_TRUE(GameplayScript::isGameStarted);
        EXPECT_FALSE(TutorialScript::isTutorial);
        // A full clip says nothing while the player is unarmed, so the weapon is waited for, and
        // the frames after that give a delayed shot time to happen.
        ASSERT_TRUE(runUntil([&] { return player().WeaponBehaviorComponent && !player().WeaponBehaviorComponent->unarmed; }, 10.0));
        frame(30);
        EXPECT_TRUE(input().pointerCaptured());
        EXPECT_FALSE(controls().fireHold);
        const KitWeapon& rifle = *player().WeaponBehaviorComponent;
        EXPECT_EQ(rifle.bulletsLeft, rifle.bulletsPerClip) << "the click went on to the rifle";
        EXPECT_GT(turnFor(60), 1.0f);
    }
}

// After a lost first level and a retry, the next win brings the dialog-button
// tutorial back: HOME waits for NEXT again, by mouse and by key, and NEXT
// hands over to the menu's upgrade tutorial.
TEST_F(DesktopPlayTest, TheDialogTutorialResumesOnTheWinAfterALostFirstLevel)
{
    fresh(true);
    startLevel(1, 0);
    frame();
    ASSERT_TRUE(runUntil([&] { return shown("HUD/Tutorial/Page3"); }, 15.0));
    key(SDLK_RETURN);
    player().hitPoints = 0.0f;
    ASSERT_TRUE(runUntil([&] { return gameplay->GameFailDialog->activeSelf(); }, 20.0));
    frame();
    const eng::Scene* lost = &engine().activeScene();
    clickWidget("HUD/GameFailDialog/RestartButton");
    ASSERT_TRUE(runUntil([&] { return &engine().activeScene() != lost; }, 30.0));
    // Lets the new scene run once before its objects are looked up.
    engine().runFrames(1);
    // The fixture's pointers still name objects of the lost mission, so they are fetched again
    // before anything uses them. The engine is the same one, so the device layer stays attached.
    manager = engine().findObjectOfType<SceneManagetScript>();
    gameplay = engine().findObjectOfType<GameplayScript>();
    ASSERT_TRUE(manager && gameplay);

    // The retry runs no in-mission tutorial again: the briefing's OK starts it.
    EXPECT_FALSE(TutorialScript::isTutorial);
    EXPECT_FALSE(shown("HUD/Tutorial"));
    confirmByKey();
    // The restarted mission has a new player, so the protection has to be given here.
    immortalPlayer();
    for (auto& e : manager->LevelEnemies) kill(*e);
    ASSERT_TRUE(runUntil([&] { return gameplay->GameCompleteDialog->activeSelf(); }, 20.0));
    frame();
    const std::string home = "HUD/GameCompleteDialog/HomeButton";
    EXPECT_FALSE(eng::UISystem::findWidget(engine(), home)->getComponent<eng::Button>()->interactable());
    EXPECT_TRUE(shown("HUD/GameCompleteDialog/NextButton/TutorialPointer"));
    const eng::Scene* won = &engine().activeScene();
    // HOME is tried by click and then by Escape. The ten frames that follow give a wrongly
    // accepted press time to bring up the loading screen.
    clickWidget(home);
    key(SDLK_ESCAPE);
    frame(10);
    EXPECT_EQ(&engine().activeScene(), won);
    EXPECT_FALSE(gameplay->Loading->activeSelf()) << "a locked HOME left the mission";

    // Enter presses NEXT, the one way on. It marks the dialog tutorial as done and hands over to
    // the upgrade tutorial: both keys go from 0 to 1.
    key(SDLK_RETURN);
    ASSERT_TRUE(runUntil([&] { return &engine().activeScene() != won; }, 30.0));
    EXPECT_EQ(engine().activeScene().name(), "MainMenu");
    EXPECT_EQ(get(Keys::TutorialOfDiaBtns), 1);
    EXPECT_EQ(get(Keys::TutorialOfUpgrade), 1);
}

// In play the keys and the pad move and act in the game: they never select a
// HUD button or press one (a focus ring on HEAL pressed it with the next
// Enter). On the pause dialog they work the UI again.
TEST_F(DesktopPlayTest, KeysInPlayNeverWorkTheHudButtons)
{
    startLevel(1, 0);
    frame(2);
    confirmByKey();
    player().hitPoints = 90.0f;  // a press on HEAL would heal
    // Compared at the end, so a scanner spent by a stray press would show.
    const int scanners = get(Keys::Scanner);
    auto pad = [&](SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = Uint8(b);
        push(e);
        frame();
        e.type = SDL_CONTROLLERBUTTONUP;
        push(e);
        frame();
    };
    // The arrows would move a selection if the HUD took them. Enter comes twice because a first
    // press might merely bring up the focus ring and the second press the button.
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_RIGHT, SDLK_UP, SDLK_RETURN, SDLK_RETURN}) key(k);
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_A);
    frame(5);
    EXPECT_FALSE(ui().navigator().ringShown());
    EXPECT_EQ(ui().navigator().selected(), nullptr);
    EXPECT_FLOAT_EQ(player().hitPoints, 90.0f);
    EXPECT_EQ(get(Keys::Scanner), scanners);
    EXPECT_FALSE(gameplay->isGamePaused);

    // The same navigator must answer again once a dialog is open, which shows that the checks
    // above did not pass merely because it was dead.
    key(SDLK_ESCAPE);
    ASSERT_TRUE(gameplay->isGamePaused);
    key(SDLK_DOWN);
    EXPECT_TRUE(ui().navigator().ringShown()) << "the pause dialog is worked by keys";
}

} // namespace
