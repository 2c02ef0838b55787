// The scenario language's commands against the real scenes, each used once
// where it holds and once where it does not: the lines that must fail are
// listed, and every other line must pass, so a command that always passes or
// never does is caught either way.
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    bool parsed = false;
    ScenarioResult result;
    std::string out, err;
    std::set<int> failedLines;
};

Outcome run(const std::string& text, ScenarioOptions options = {})
{
    Outcome o;
    ScenarioScript s;
    std::ostringstream out, err;
    o.parsed = parseScenario("test.scn", text, s, err);
    if (o.parsed) o.result = runScenario(s, options, out);
    o.out = out.str();
    o.err = err.str();
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("test.scn:", 0) == 0) o.failedLines.insert(std::stoi(line.substr(9)));
    return o;
}

// The menu after its first-entry loading, with the tutorials done.
const char* const kMenu = "prefs set TutorialOfGame 1\n"                       // 1
                          "prefs set TutorialOfUpgrade 2\n"                    // 2
                          "start MainMenu\n"                                   // 3
                          "until active OverlayCanvas/Loading true timeout 2\n"  // 4
                          "until active OverlayCanvas/Loading false timeout 20\n"  // 5
                          "wait 1\n";                                          // 6

// A RESCUE level with its briefing confirmed and the rifle ready.
const char* const kMission = "prefs set TutorialOfGameplay 1\n"                  // 1
                             "prefs set TutorialOfDiaBtns 1\n"                   // 2
                             "mission 2 0\n"                                     // 3
                             "until active HUD/ObjectiveDialog/OkButton true timeout 5\n"  // 4
                             "tap HUD/ObjectiveDialog/OkButton\n"                // 5
                             "wait 3\n";                                         // 6

void expectFailures(const Outcome& o, const std::set<int>& lines, int passed)
{
    ASSERT_TRUE(o.parsed) << o.err;
    EXPECT_EQ(o.failedLines, lines) << o.out;
    EXPECT_EQ(o.result.failed, int(lines.size()));
    EXPECT_EQ(o.result.passed, passed);
}

bool says(const Outcome& o, const std::string& text) { return o.out.find(text) != std::string::npos; }

} // namespace

// Objects by path, by name anywhere and by their Nth namesake; absence; world
// positions and rotations; live counts by name or by type; fields of a
// component on a given object, including run-time state.
TEST(ScenarioCommands, ReadObjectsWherever)
{
    auto o = run(std::string(kMenu) +
                 "expect exists Canvas/Screens/Start/PlayButton true\n"                 // 7
                 "expect exists Canvas/Screens/Start/NoSuchButton true\n"               // 8 fails
                 "expect exists Canvas/Screens/Start/NoSuchButton false\n"              // 9
                 "expect active Canvas/Screens/Start/NoSuchButton false\n"              // 10 a missing object is not shown
                 "expect active Canvas/Screens/Start/NoSuchButton true\n"               // 11 fails
                 "expect position MenuCamera near -0.95 1.41 -2.53 within 0.01\n"       // 12
                 "expect position Showroom/Rifles/Rifle1 near 0 0 0 within 1\n"         // 13 fails: 1.1 m up
                 "expect rotation MenuCamera near 7 0 0 within 0.01\n"                  // 14
                 "expect rotation MenuCamera near 7 90 0 within 1\n"                    // 15 fails
                 "expect count Rifle1 == 1\n"                                           // 16 by name
                 "expect count Canvas == 3\n"                                           // 17 by type
                 "expect count Button == 0\n"                                           // 18 fails
                 "expect field Audio/MusicBg AudioSource.isPlaying == true\n"           // 19 run-time state
                 "expect field Audio/MusicBg AudioSource.playingClip == audio/menu_music.ogg\n"  // 20
                 "expect field Audio/Click AudioSource.isPlaying == true\n"             // 21 fails: silent
                 "expect field Canvas/Screens/Start/PlayButton Toggle.isOn == true\n"   // 22 fails: no toggle
                 "expect field Rifle1 SpeedUIValScript.enabled == true\n"                            // 23 a name anywhere
                 "expect field Showroom/Rifles/Rifle1#2 SpeedUIValScript.enabled == true\n");       // 24 fails: one Rifle1
    expectFailures(o, {8, 11, 13, 15, 18, 21, 22, 24}, 2 + 10);
    EXPECT_TRUE(says(o, "expected within 1 m of (0, 0, 0) (off by 1.1), found \"(0, 1.1, 0)\"")) << o.out;
    EXPECT_TRUE(says(o, "'Canvas/Screens/Start/PlayButton' has no Toggle")) << o.out;
    EXPECT_TRUE(says(o, "no object at 'Showroom/Rifles/Rifle1#2'")) << o.out;
}

// Analytics: how often an event was sent, in which order, and that one was not.
TEST(ScenarioCommands, AnalyticsCountOrderAndAbsence)
{
    auto o = run(std::string(kMenu) +
                 "expect event \"Screen 1 Main Menu Start\" count 1\n"                          // 7
                 "expect event \"Screen 1 Main Menu Start\" count >= 2\n"                       // 8 fails
                 "expect events in order \" Screen 1 Main Menu Start\" \"Screen 1 Main Menu Start\"\n"  // 9
                 "expect events in order \"Screen 1 Main Menu Start\" \" Screen 1 Main Menu Start\"\n"  // 10 fails
                 "expect no event \"Game Start  0Mission Started 1\"\n"                         // 11
                 "expect no event \"Screen 1 Main Menu Start\"\n");                             // 12 fails
    expectFailures(o, {8, 10, 12}, 2 + 3);
    EXPECT_TRUE(says(o, "expected >= 2, found \"1\"")) << o.out;
    EXPECT_TRUE(says(o, "\" Screen 1 Main Menu Start\" not sent after the ones before it")) << o.out;
}

// Values kept with `let` and used later, whole or inside a word, with an offset.
TEST(ScenarioCommands, KeptValues)
{
    auto o = run("prefs set UserCash 250\n"                          // 1
                 "let cash = pref UserCash\n"                        // 2
                 "let more = $cash + 1000\n"                         // 3
                 "prefs set UserCash $more\n"                        // 4
                 "expect pref UserCash == $cash + 1000\n"            // 5
                 "expect pref UserCash == 1250\n"                    // 6
                 "expect pref UserCash == $cash\n"                   // 7 fails
                 "prefs set-string Name \"Agent ${cash}\"\n"         // 8
                 "expect pref Name == \"Agent 250\"\n"               // 9
                 "let missing = field GameplayScript.nosuch\n"       // 10 fails: no such field
                 "expect pref UserCash == $missing\n"                // 11 fails: nothing kept
                 "let word = Sniper\n"                               // 12
                 "expect pref UserCash == $word + 1\n");             // 13 fails: not a number
    expectFailures(o, {7, 10, 11, 13}, 3);
    EXPECT_TRUE(says(o, "expected == 250, found \"1250\"")) << o.out;
    EXPECT_TRUE(says(o, "$missing has no value: the line that keeps it failed")) << o.out;
    EXPECT_TRUE(says(o, "'Sniper' is not a number to add to")) << o.out;
    // A kept value that is not a number fails where a number is needed, when the line runs.
    auto bad = run("let n = lots\nframes $n\n");
    expectFailures(bad, {2}, 0);
    EXPECT_TRUE(says(bad, "frames needs a count: 'lots' is not a whole number")) << bad.out;
}

// A call's return value, and a field set for a case the content never shows.
TEST(ScenarioCommands, CallResultsAndFieldsSet)
{
    auto o = run(std::string(kMenu) +
                 "expect call Canvas/Screens/Events/Event1 TimeScript.isChestReady == true\n"  // 7 locked reads ready
                 "expect call Canvas/Screens/Events/Event1/Face TimeScript.isChestReady == true\n"  // 8 fails
                 "expect call Menu/Economy EconomyControllerScript.AddCash 5 == 5\n"            // 9 fails: returns nothing
                 "set field Audio/MusicBg AudioSource.volume 0.25\n"                             // 10
                 "expect field Audio/MusicBg AudioSource.volume == 0.25\n"                       // 11
                 "set field Audio/MusicBg AudioSource.volume loud\n"                             // 12 fails
                 "set field Audio/MusicBg AudioSource.loudness 1\n"                              // 13 fails
                 "set field Audio/MusicBg AudioSource.isPlaying false\n"                         // 14 fails: state is read-only
                 "expect field Audio/MusicBg AudioSource.isPlaying == true\n");                  // 15
    expectFailures(o, {8, 9, 12, 13, 14}, 2 + 3);
    EXPECT_TRUE(says(o, "no TimeScript at 'Canvas/Screens/Events/Event1/Face'")) << o.out;
    EXPECT_TRUE(says(o, "EconomyControllerScript.AddCash returns nothing to compare")) << o.out;
    EXPECT_TRUE(says(o, "volume: expected a number, got the string \"loud\"")) << o.out;
    EXPECT_TRUE(says(o, "loudness: unknown field 'loudness' on AudioSource")) << o.out;
}

// Fingers, the wheel and typed text through the real event path: the call
// sign typed into the profile, the feedback link, the sensitivity slider
// dragged, the shop flicked, and the armory's orbit preview turned, pinched,
// wheeled and closed with a double tap.
TEST(ScenarioCommands, HandsOnTheMenu)
{
    const std::string settings = "Canvas/Screens/Dialogs/Settings/Frame/Panel/Body/Sensitivity/Slider";
    auto o = run(std::string(kMenu) +
                 "tap Canvas/Screens/Start/ProfileButton\n"                                     // 7
                 "until active Canvas/Screens/Profile/Identity/NameField true timeout 5\n"      // 8
                 "wait 1\n"                                                                     // 9
                 "type \"Owl\"\n"                                                               // 10 fails: no focus
                 "tap Canvas/Screens/Profile/Identity/NameField\n"                              // 11
                 "type \" Owl\"\n"                                                              // 12
                 "key return down\n"                                                            // 13
                 "key return up\n"                                                              // 14
                 "expect pref Name == \"Player Owl\"\n"                                         // 15
                 "expect url == \"\"\n"                                                         // 16 nothing opened yet
                 "tap Canvas/Screens/Profile/Identity/FeedbackButton\n"                         // 17
                 "expect url contains mailto:\n"                                                // 18
                 "expect url contains market:\n"                                                // 19 fails
                 "tap Canvas/Screens/Profile/Header/BackButton\n"                               // 20
                 "wait 1\n"                                                                     // 21
                 "tap Canvas/Screens/Start/SettingsButton\n"                                    // 22
                 "until active " + settings + " true timeout 5\n"                               // 23
                 "wait 1\n"                                                                     // 24
                 "let before = field " + settings + " Slider.value\n"                           // 25
                 "drag " + settings + "/Handle 100 0\n"                                         // 26
                 "expect field " + settings + " Slider.value > $before\n"                       // 27
                 "drag " + settings + "/NoHandle 100 0\n"                                       // 28 fails
                 "tap Canvas/Screens/Dialogs/Settings/Frame/Panel/Body/DoneButton\n"            // 29
                 "wait 1\n"                                                                     // 30
                 "tap Canvas/Screens/Start/ArmoryButton\n"                                      // 31
                 "until active Canvas/Screens/Armory/PreviewButton true timeout 5\n"            // 32
                 "wait 1\n"                                                                     // 33
                 "doubletap Canvas/Screens/Armory/RifleName\n"                                  // 34 fails: no such widget
                 "tap Canvas/Screens/Armory/PreviewButton\n"                                    // 35
                 "wait 1\n"                                                                     // 36
                 "set field MenuCamera MobilemaxCamera.minDistance 1\n"                         // 37
                 "set field MenuCamera MobilemaxCamera.maxDistance 10\n"                        // 38
                 "let yaw = field MenuCamera MobilemaxCamera.xDeg\n"                            // 39
                 "drag 640,300 200 0\n"                                                         // 40
                 "expect field MenuCamera MobilemaxCamera.xDeg > $yaw\n"                        // 41
                 "pinch 0.5\n"                                                                  // 42 pinching in moves away
                 "expect field MenuCamera MobilemaxCamera.desiredDistance > 1.5\n"              // 43
                 "let far = field MenuCamera MobilemaxCamera.desiredDistance\n"                 // 44
                 "wheel 0 3\n"                                                                  // 45 the wheel forward comes closer
                 "expect field MenuCamera MobilemaxCamera.desiredDistance < $far\n"             // 46
                 "wheel 0 3 Canvas/Screens/Armory/NoSuch\n"                                     // 47 fails
                 "doubletap OverlayCanvas/PreviewHint\n"                                        // 48
                 "expect active OverlayCanvas/PreviewHint false\n"                              // 49
                 "expect field MenuCamera MobilemaxCamera.maxDistance == 2.1\n");               // 50
    expectFailures(o, {10, 19, 28, 34, 47}, 3 + 11);
    EXPECT_TRUE(says(o, "type failed: no input field has the keyboard focus")) << o.out;
    EXPECT_TRUE(says(o, "drag failed: '" + settings + "/NoHandle' does not exist")) << o.out;
}

// The wall clock moved by the script, the network taken away, and a test ad
// skipped, finished and failed: the event strike's cool-down runs out after
// six hours, its SKIP WAIT video pays only when watched to the end, and
// without fill there is no video to watch.
TEST(ScenarioCommands, ClockNetworkAndTestAds)
{
    ScenarioOptions ads;
    ads.testAds = true;
    const std::string strike = "Canvas/Screens/Events/Event1";
    auto o = run("prefs set TutorialOfGame 1\n"                                          // 1
                 "prefs set TutorialOfUpgrade 2\n"                                       // 2
                 "prefs set totalLevels 6\n"                                             // 3
                 "prefs set EventtotalLevels 1\n"                                        // 4
                 "start Boot\n"                                                          // 5
                 "until scene MainMenu timeout 20\n"                                     // 6
                 "until active OverlayCanvas/Loading true timeout 2\n"                   // 7
                 "until active OverlayCanvas/Loading false timeout 20\n"                 // 8
                 "wait 1\n"                                                              // 9
                 "tap Canvas/Screens/Start/PlayButton\n"                                 // 10
                 "until active Canvas/Screens/Main/Tiles/EventsButton true timeout 5\n"  // 11
                 "wait 1\n"                                                              // 12
                 "tap Canvas/Screens/Main/Tiles/EventsButton\n"                          // 13
                 "until active " + strike + " true timeout 5\n"                          // 14
                 "wait 1\n"                                                              // 15
                 "expect text " + strike + "/Face/Timer == \"Start in:  5:59:59\"\n"     // 16 the stamp is a second old
                 "ad finish\n"                                                           // 17 fails: none showing
                 "tap " + strike + "/Video\n"                                            // 18
                 "expect ad showing == true\n"                                           // 19
                 "expect ad kind == rewarded\n"                                          // 20
                 "expect ad kind == interstitial\n"                                      // 21 fails
                 "ad skip\n"                                                             // 22
                 "wait 0.5\n"                                                            // 23
                 "expect call " + strike + " TimeScript.isChestReady == false\n"         // 24 closed early: no reward
                 "tap " + strike + "/Video\n"                                            // 25
                 "ad finish\n"                                                           // 26
                 "wait 0.5\n"                                                            // 27
                 "expect call " + strike + " TimeScript.isChestReady == true\n"          // 28
                 "expect ad shown == 2\n"                                                // 29
                 "clock advance 1h\n"                                                    // 30
                 "wait 0.5\n"                                                            // 31
                 "expect text " + strike + "/Face/Timer contains READY\n"                // 32
                 "ad fail\n"                                                             // 33
                 "tap " + strike + "/Video\n"                                            // 34 fails if shown: the badge goes with the fill
                 "expect ad shown == 2\n"                                                // 35
                 "tap " + strike + "/../Header/BackButton\n"                             // 36 fails: no such path
                 "tap Canvas/Screens/Events/Header/BackButton\n"                         // 37
                 "wait 1\n"                                                              // 38
                 "network off\n"                                                         // 39
                 "tap Canvas/Screens/Main/Tiles/EventsButton\n"                          // 40
                 "until active Canvas/Screens/Dialogs/NoConnection true timeout 5\n"     // 41
                 "expect active " + strike + " true\n",                                  // 42 fails: kept shut
                 ads);
    expectFailures(o, {17, 21, 34, 36, 42}, 6 + 8);
    EXPECT_TRUE(says(o, "no ad is showing")) << o.out;
    // Without --ads test there is no ad to drive.
    auto none = run("ad skip\n");
    expectFailures(none, {1}, 0);
    EXPECT_TRUE(says(none, "there are no ads without --ads test")) << none.out;
}

// `mission` and `event` start a level as a fresh start of the game does:
// what the script holds is let go, time runs at its normal rate even when the
// last level was paused, and the new scene has run its first frame, so a
// field set on the next line is not undone by its components starting.
TEST(ScenarioCommands, LevelsStartFresh)
{
    auto o = run("prefs set TutorialOfGameplay 1\n"                                  // 1
                 "prefs set TutorialOfDiaBtns 1\n"                                   // 2
                 "mission 1 0\n"                                                     // 3
                 "set field FPSPlayer.CanFire false\n"                               // 4
                 "frames 1\n"                                                        // 5
                 "expect field FPSPlayer.CanFire == false\n"                         // 6
                 "until active HUD/ObjectiveDialog/OkButton true timeout 5\n"        // 7
                 "tap HUD/ObjectiveDialog/OkButton\n"                                // 8
                 "until active HUD/TouchControls/Zoom true timeout 5\n"              // 9
                 "wait 3\n"                                                          // 10
                 "press HUD/TouchControls/Zoom\n"                                    // 11
                 "wait 1\n"                                                          // 12
                 "expect field FPSPlayer.zoomed == true\n"                           // 13
                 "tap HUD/MissionButtons/PauseButton\n"                              // 14
                 "expect active HUD/PauseDialog true\n"                              // 15
                 "event 0\n"                                                         // 16
                 "until active HUD/ObjectiveDialog/OkButton true timeout 5\n"        // 17 the clock runs
                 "tap HUD/ObjectiveDialog/OkButton\n"                                // 18
                 "until active HUD/TouchControls/Zoom true timeout 5\n"              // 19
                 "wait 3\n"                                                          // 20
                 "expect field FPSPlayer.zoomed == false\n"                          // 21 the old press is gone
                 "press HUD/TouchControls/Zoom\n"                                    // 22 and a new one lands
                 "wait 1\n"                                                          // 23
                 "expect field FPSPlayer.zoomed == true\n");                         // 24
    expectFailures(o, {}, 9);
}

// The player's controls in a mission: the second of three guards aimed at by
// name, the left mouse button firing as on a desktop, a partly deflected
// look stick turning the view, and a prop aimed at through its own collider.
TEST(ScenarioCommands, HandsInTheMission)
{
    auto o = run(std::string(kMission) +
                 "expect count Guards == 3\n"                                         // 7
                 "aim Guards#4 body\n"                                                // 8 fails: three guards
                 "press HUD/TouchControls/Zoom\n"                                     // 9
                 "wait 1\n"                                                           // 10
                 "aim Guards#2 body\n"                                                // 11
                 "expect text HUD/StatusBar/Ammo/AmmoText == \"5 / 60\"\n"             // 12
                 "key \"mouse 0\" down\n"                                             // 13
                 "expect field InputControl.fireHold == true\n"                       // 14
                 "key \"mouse 0\" up\n"                                               // 15
                 "wait 0.5\n"                                                         // 16
                 "expect text HUD/StatusBar/Ammo/AmmoText == \"4 / 60\"\n"             // 17
                 "expect field InputControl.fireHold == true\n"                       // 18 fails: let go
                 "expect field Guards#1 CharacterDamage.hitPoints == 100\n"           // 19
                 "expect field Guards#2 CharacterDamage.hitPoints < 100\n"            // 20 the one aimed at
                 "expect field Guards#3 CharacterDamage.hitPoints < 100\n"            // 21 fails
                 "release HUD/TouchControls/Zoom\n"                                   // 22
                 "let yaw = field SmoothMouseLook.inputX\n"                           // 23
                 "axis rightx 0.5\n"                                                  // 24
                 "wait 0.5\n"                                                         // 25
                 "axis rightx 0\n"                                                    // 26
                 "wait 1\n"                                                           // 27
                 "expect field SmoothMouseLook.inputX > $yaw\n");                     // 28 turned right
    expectFailures(o, {8, 18, 21}, 1 + 7);
    EXPECT_TRUE(says(o, "no living character or active object named 'Guards#4'")) << o.out;
}
