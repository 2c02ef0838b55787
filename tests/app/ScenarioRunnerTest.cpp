#include "app/ScenarioRunner.h"
#include "game/kit/MissionHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Outcome {
    bool parsed;
    ScenarioResult result;
    std::string out, err;
};

Outcome runText(const std::string& text)
{
    Outcome o;
    ScenarioScript s;
    std::ostringstream out, err;
    o.parsed = parseScenario("test.scn", text, s, err);
    if (o.parsed) o.result = runScenario(s, ScenarioOptions{}, out);
    o.out = out.str();
    o.err = err.str();
    return o;
}

} // namespace

TEST(ScenarioRunner, PassingScriptCountsItsExpectations)
{
    auto o = runText("# save data round trip\n"
                     "prefs set UserCash 500\n"
                     "prefs set-float Camra 0.25\n"
                     "prefs set-string Name \"Night Owl\"\n"
                     "frames 3\n"
                     "expect pref UserCash == 500\n"
                     "expect pref UserCash >= 499\n"
                     "expect pref Camra == 0.25\n"
                     "expect pref Name == \"Night Owl\"\n"
                     "expect pref UserEnergy == 12   # a fresh store reads the default\n"
                     "expect field GameObject.nothing == 1\n");
    ASSERT_TRUE(o.parsed) << o.err;
    EXPECT_EQ(o.result.passed, 5);
    EXPECT_EQ(o.result.failed, 1) << "an unknown type is a failure, not a pass";
    EXPECT_NE(o.out.find("unknown type 'GameObject'"), std::string::npos) << o.out;
}

TEST(ScenarioRunner, FailedExpectationNamesLineExpectedAndActual)
{
    auto o = runText("prefs set UserGold 7\n"
                     "\n"
                     "expect pref UserGold == 8\n");
    ASSERT_TRUE(o.parsed);
    EXPECT_EQ(o.result.failed, 1);
    EXPECT_NE(o.out.find("test.scn:3: expect pref UserGold == 8"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("expected == 8, found \"7\""), std::string::npos) << o.out;
}

TEST(ScenarioRunner, MalformedLinesAreReportedBeforeAnythingRuns)
{
    struct Case { const char* line; const char* message; };
    for (auto c : {Case{"jump 3", "unknown command 'jump'"}, Case{"wait soon", "wait needs seconds"},
                   Case{"expect pref UserCash ~= 3", "unknown operator '~='"},
                   Case{"expect text Canvas/Label == \"open", "unterminated quoted text"},
                   Case{"until scene Gameplay timeout -1", "timeout needs seconds"},
                   Case{"prefs set UserCash lots", "prefs set needs an integer value"},
                   Case{"aim Guards legs", "aim needs NAME [head|body]"}}) {
        auto o = runText(std::string("prefs set UserCash 1\n") + c.line + "\n");
        EXPECT_FALSE(o.parsed) << c.line;
        EXPECT_NE(o.err.find(std::string("test.scn:2: ") + c.message), std::string::npos) << o.err;
    }
}

// `tessmoor run a.scn b.scn`: the second script starts from the statics of a
// fresh process, whatever the first left behind (here the menu's once-per-boot
// loading flag and a RESCUE clock), and scripts read statics through the
// declaring class or a class derived from it.
TEST(ScenarioRunner, EachScriptStartsFromCleanGameStatics)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessmoor_statics_test";
    std::filesystem::create_directories(dir);
    auto write = [&](const char* name, const char* text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    const std::string first = write("first.scn",
                                    "expect field LevelSelectionScript.loadingStart == false\n"
                                    "start MainMenu\n"
                                    "until field LevelSelectionScript.loadingStart == true timeout 3\n");
    const std::string second = write("second.scn",
                                     "expect field LevelSelectionScript.loadingStart == false\n"
                                     "expect field SceneManagetScript.TimeStart == 0\n"
                                     "expect field GameplayScript.count == 0\n"
                                     "expect field GameplayScript.isgameover == false\n");
    KitSceneManager::TimeStart = 42.0f;  // left over from an earlier game in this process
    std::ostringstream out, err;
    const int code = runScenarioFiles({first, second}, ScenarioOptions{}, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("6 passed, 0 failed"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);
}

// `call` and `expect field` take the first active instance: the mission scene
// keeps an inactive enemy template to copy reinforcements from, and a call
// meant for a soldier must not land on it. Once a body is removed the next
// call reaches the next soldier.
TEST(ScenarioRunner, CallsReachAnActiveInstanceBeforeAnInactiveOne)
{
    auto o = runText("prefs set TutorialOfGameplay 1\n"
                     "mission 1 0\n"
                     "until active HUD/ObjectiveDialog/OkButton true timeout 5\n"
                     "tap HUD/ObjectiveDialog/OkButton\n"
                     "wait 1\n"
                     "call CharacterDamage.Die\n"
                     "wait 1\n"
                     "expect field GameplayScript.count == 1\n"
                     "wait 9\n"
                     "call CharacterDamage.Die\n"
                     "wait 1\n"
                     "expect field GameplayScript.count == 2\n");
    ASSERT_TRUE(o.parsed) << o.err;
    EXPECT_EQ(o.result.failed, 0) << o.out;
    EXPECT_EQ(o.result.passed, 3) << o.out;  // the until and the two expects
}
