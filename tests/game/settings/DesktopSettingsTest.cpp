// The desktop's settings in the shipped game: set on the menu's CONTROLS AND
// DISPLAY dialog through its buttons, kept in the save data, applied at once
// and in the next mission, where the pause dialog's mouse slider works too.
#include "app/GameSetup.h"
#include "app/LevelStart.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/controls/InputControl.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/mission/GameplayScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/settings/FrameTimeOverlay.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Widgets are addressed by their path through the scene, so renaming an object in the menu scene
// means changing these prefixes or the paths added to them.
const std::string kDialogs = "Canvas/Screens/Dialogs/";
const std::string kDesktop = kDialogs + "DesktopSettings/Frame/Panel/Body/";

// Starts the whole game for each test with its save data in memory and analytics writing turned
// off, then drives it through taps, keys, mouse and touch. The accessors dereference the game, so
// they may be used only after SetUp has built it.
class DesktopSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp before the game exists. TearDown still runs then, and
        // resetting an empty pointer does nothing.
        if (!std::filesystem::exists(eng::ContentLibrary::defaultRoot() / "scenes" / "MainMenu.json"))
            GTEST_SKIP() << "no menu scene in content/scenes";
        // Statics outlive a Game, so they are cleared before one is built and again once it is
        // gone.
        resetGameStatics();
        GameOptions o;
        o.prefsPath = ":memory:";
        o.writeAnalytics = false;
        game = std::make_unique<Game>(std::move(o));
        // Marks the tutorials as finished, so that they do not get in the way of the taps. The
        // upgrade tutorial below counts up to 2 and takes TutorialsDone instead of 1.
        for (const IntKey* k : {&Keys::TutorialOfGame, &Keys::TutorialOfGameplay, &Keys::TutorialOfDiaBtns}) k->set(prefs(), 1);
        Keys::TutorialOfUpgrade.set(prefs(), Keys::TutorialsDone);
    }
    void TearDown() override
    {
        // The game goes first, while the statics its objects may still use on the way out are
        // intact.
        game.reset();
        resetGameStatics();
    }

    eng::Engine& engine() { return game->engine(); }
    eng::PrefStore& prefs() { return game->prefs(); }
    eng::UISystem& ui() { return *engine().system<eng::UISystem>(); }
    eng::Input& input() { return *engine().system<eng::Input>(); }
    // Counts 60 frames to the second and drops a fraction: 0.2 seconds is 12 frames.
    void seconds(double s) { engine().runFrames(int(s * 60.0)); }
    // Taps and then waits a second for dialogs to settle. A failed assertion leaves this helper
    // alone, not the calling test, which goes on to its next step.
    void tap(const std::string& path)
    {
        std::string error;
        ASSERT_TRUE(ui().tap(path, &error)) << error;
        seconds(1.0);
    }
    // A path that finds no widget counts as not shown, so a misspelt path satisfies an
    // EXPECT_FALSE.
    bool shown(const std::string& path)
    {
        eng::GameObject* o = eng::UISystem::findWidget(engine(), path);
        return o && ui().isShown(*o);
    }
    // A left-button drag across a slider with the free mouse, from its left end to `share` of its width.
    void mouseDrag(const std::string& path, float share)
    {
        eng::GameObject* o = eng::UISystem::findWidget(engine(), path);
        ASSERT_NE(o, nullptr) << path;
        const eng::Rect r = eng::RectTransform::screenRectOf(*o);
        // The press lands 2 pixels inside the left edge at half height, so it hits the slider and
        // not its border.
        const eng::Vec2 from{r.min.x + 2.0f, r.center().y};
        input().mouseMoveTo(from);
        input().mouseButton(0, true);
        // The press and the move each get their own frame, so the UI sees a button going down and
        // then a drag, rather than both at once.
        engine().runFrames(1);
        input().mouseMoveTo({r.min.x + r.size.x * share, from.y});
        engine().runFrames(1);
        input().mouseButton(0, false);
        engine().runFrames(2);
    }

    std::unique_ptr<Game> game;
};

TEST_F(DesktopSettingsTest, SetInTheMenuKeptAndAppliedInTheMission)
{
    ASSERT_TRUE(game->loadScene("MainMenu"));
    // Lets the menu finish opening before the first button is tapped.
    seconds(10.0);
    tap("Canvas/Screens/Start/SettingsButton");
    tap(kDialogs + "Settings/Frame/Panel/Body/DesktopButton");
    ASSERT_TRUE(shown(kDialogs + "DesktopSettings"));
    // A fresh install: windowed, no invert, zoom held, no overlay.
    for (const char* mark : {"FullScreen/SecondButton/Mark", "InvertLook/SecondButton/Mark", "Zoom/FirstButton/Mark",
                             "FrameTime/SecondButton/Mark"})
        EXPECT_TRUE(shown(kDesktop + mark)) << mark;
    EXPECT_EQ(eng::UISystem::findText(engine(), kDesktop + "MouseSensitivity/Value")->text, "0.1");

    auto* overlay = engine().findObjectOfType<FrameTimeOverlay>();
    ASSERT_NE(overlay, nullptr);
    // One tap and what must follow: the number stored under the key and the effect visible right
    // away. The marker beside the tapped button is checked for all rows alike.
    struct Case {
        const char* button;
        const IntKey& key;
        int stored;
        std::function<bool()> applied;
    };
    // In each pair the first button stores 0 and the second 1, so 0 means on for full screen,
    // invert and frame time, while zoom uses 1 for toggle. Invert and zoom have no effect to see
    // in the menu, so their check is just true and the mission part below covers them. The last
    // row returns to windowed mode, which tests the way back as well.
    const Case cases[] = {
        {"FullScreen/FirstButton", Keys::FullScreen, 0, [&] { return engine().system<eng::Platform>()->fullscreen(); }},
        {"InvertLook/FirstButton", Keys::InvertLook, 0, [] { return true; }},
        {"Zoom/SecondButton", Keys::ZoomMode, 1, [] { return true; }},
        {"FrameTime/FirstButton", Keys::FrameTime, 0, [&] { return overlay->shown(); }},
        {"FullScreen/SecondButton", Keys::FullScreen, 1, [&] { return !engine().system<eng::Platform>()->fullscreen(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        tap(kDesktop + c.button);
        EXPECT_EQ(c.key.get(prefs()), c.stored);
        EXPECT_TRUE(c.applied());
        EXPECT_TRUE(shown(kDesktop + c.button + "/Mark"));
    }
    // The overlay counts frames and says so.
    seconds(0.5);
    EXPECT_NE(eng::UISystem::findText(engine(), "FrameTime/Panel/Plate")->text.find(" fps  "), std::string::npos);
    // F3 hides it again, and the panel's marker follows.
    input().keyDown("f3");
    engine().runFrames(1);
    input().keyUp("f3");
    engine().runFrames(1);
    EXPECT_FALSE(overlay->shown());
    EXPECT_EQ(Keys::FrameTime.get(prefs()), 1);
    EXPECT_TRUE(shown(kDesktop + "FrameTime/SecondButton/Mark"));

    // The distance is 140 in canvas units. Multiplying by the scale factor turns it into screen
    // pixels, which keeps the drag equally long on the slider at other window sizes.
    ASSERT_TRUE(ui().drag(kDesktop + "MouseSensitivity/Slider", {140.0f * ui().canvases().front()->scaleFactor(), 0}));
    seconds(0.2);
    // Where the drag ends depends on the layout, so the stored result is kept and compared with
    // later instead of a fixed number.
    const float mouse = Keys::MouseSensitivity.get(prefs());
    EXPECT_GT(mouse, 0.2f);
    EXPECT_NEAR(Keys::Camra.get(prefs()), 0.1f, 1e-6f) << "the touch look keeps its own";
    tap(kDesktop + "DoneButton");
    EXPECT_FALSE(shown(kDialogs + "DesktopSettings"));
    EXPECT_TRUE(shown(kDialogs + "Settings"));

    // The next mission plays as set.
    startCampaignLevel(prefs(), 1, 0);
    // The same Game loads the mission, so the settings get there through its in-memory save data.
    ASSERT_TRUE(game->loadScene("Gameplay"));
    engine().runFrames(2);
    auto* controls = engine().findObjectOfType<InputControl>();
    auto* look = engine().findObjectOfType<SmoothMouseLook>();
    // Both are used below without a further check, so the test has to stop if either is missing.
    ASSERT_TRUE(controls && look);
    EXPECT_TRUE(controls->invertLook);
    EXPECT_TRUE(controls->zoomToggle);
    // Mouse and touch look are separate: the mouse has the dragged value, while touch still has
    // its default of 0.1.
    EXPECT_FLOAT_EQ(look->mouseSensitivity, mouse);
    EXPECT_FLOAT_EQ(look->sensitivity, 0.1f);

    // Paused with the mouse: its slider shows for the mouse and applies at once.
    auto* gameplay = engine().findObjectOfType<GameplayScript>();
    gameplay->PauseButtonClicked();
    // Moving the mouse makes it the device in use, which is what brings up its row in the dialog.
    input().mouseMoveTo({10, 10});
    engine().runFrames(1);
    const std::string row = "HUD/PauseDialog/Box/MouseSensitivityRow";
    ASSERT_TRUE(shown(row));
    // A tenth of the width lies below the value set in the menu, so the sensitivity has to go
    // down.
    mouseDrag(row + "/MouseSensitivity", 0.1f);
    EXPECT_LT(look->mouseSensitivity, mouse);
    EXPECT_FLOAT_EQ(Keys::MouseSensitivity.get(prefs()), look->mouseSensitivity);
    // The label shows a rounded copy, while the store and the look keep the full value.
    EXPECT_EQ(eng::UISystem::findText(engine(), row + "/MouseValue")->text,
              eng::FormatFloat(eng::RoundHalfEvenTo(look->mouseSensitivity, 2)));
    // A touch player sees only the touch look's slider.
    input().touchBegin(7, {5, 5});
    // The dialog needs a frame to notice the touch and hide the mouse row.
    engine().runFrames(1);
    EXPECT_FALSE(shown(row));
}

} // namespace
