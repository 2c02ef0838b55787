/*
 * Exercises the scenario script language end to end, from text to pass and fail counts. Most tests
 * feed a script held in memory through runText, which parses it and, if that succeeds, runs it.
 * The tests about files and about leftover state write scripts to a temporary directory and go
 * through runScenarioFiles, which adds reading, an exit code and a summary line. Parse and file
 * errors are looked for in the error stream, failed expectations and totals in the output stream.
 * Game statics belong to the process, so tests in this binary share them.
 */
#include "app/ScenarioRunner.h"
#include "game/kit/MissionHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Holds what one in-memory script produced. The result field is assigned only when parsed is true,
// so a test must assert parsed before it reads the counts.
struct Outcome {
    bool parsed;
    ScenarioResult result;
    std::string out, err;
};

// Parses under the fixed name test.scn, which is why the expected messages below start with it.
// Parser messages go to err and runner messages to out, so a test can tell which stage spoke.
Outcome runText(const std::string& text)
{
    Outcome o;
    ScenarioScript s;
    std::ostringstream out, err;
    o.parsed = parseScenario("test.scn", text, s, err);
    // A script that does not parse is never run, so out stays empty and result is not assigned.
    if (o.parsed) o.result = runScenario(s, ScenarioOptions{}, out);
    o.out = out.str();
    o.err = err.str();
    return o;
}

} // namespace

TEST(ScenarioRunner, PassingScriptCountsItsExpectations)
{
    // Five of the six expectations hold. The last names an unknown type, which the parser lets
    // through and the runner counts as failed, so parsed is still true here. The prefs and frames
    // lines add nothing to either count.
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
    // The message gives the wanted operator and value first, then the stored value in quotes.
    EXPECT_NE(o.out.find("expected == 8, found \"7\""), std::string::npos) << o.out;
}

TEST(ScenarioRunner, MalformedLinesAreReportedBeforeAnythingRuns)
{
    // The message is only a fragment to search for, so a case can leave out the rest of the line
    // the parser prints.
    struct Case { const char* line; const char* message; };
    for (auto c : {Case{"jump 3", "unknown command 'jump'"}, Case{"wait soon", "wait needs seconds"},
                   Case{"expect pref UserCash ~= 3", "unknown operator '~='"},
                   Case{"expect text Canvas/Label == \"open", "unterminated quoted text"},
                   Case{"until scene Gameplay timeout -1", "timeout needs seconds"},
                   Case{"prefs set UserCash lots", "prefs set needs an integer value"},
                   Case{"aim Guards legs", "aim needs NAME[#N] [head|body]"},
                   Case{"expect pref UserCash == $cash", "$cash is not kept yet"},
                   Case{"key \"mouse 3\" down", "the mouse buttons are"},
                   Case{"clock set 2026-02-29T10:00:00", "month 2 of 2026 has 28 days"},
                   Case{"clock advance soon", "is not a duration"},
                   Case{"expect position HUD near 1 2 within 3", "position needs a path, then near X Y Z within D"}}) {
        auto o = runText(std::string("prefs set UserCash 1\n") + c.line + "\n");
        EXPECT_FALSE(o.parsed) << c.line;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test: 0 means err opens with the file name and line number.
        EXPECT_EQ(o.err.rfind("test.scn:2: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

// Every number in a script is parsed whole and checked for its range before
// anything runs: none is cut, wrapped or rounded into another value, and none
// makes the runner abort.
TEST(ScenarioRunner, ScriptNumbersAreParsedWholeAndRangeChecked)
{
    struct Case { const char* line; const char* message; };
    // Several cases are spellings that C library conversions accept: leading blanks, nan and the
    // hexadecimal float 0x1p3, which equals 8. Others sit just outside a limit, such as mission 5
    // with a range of 1 to 4. For floats, 1e39 is above the largest finite value, about 3.4e38,
    // and 1e-50 is below the smallest nonzero one.
    for (auto c : {Case{"prefs set UserCash 99999999999", "'99999999999' is out of range (-2147483648 to 2147483647)"},
                   Case{"prefs set UserCash 1e3", "'1e3' is not a whole number"},
                   Case{"prefs set UserCash 0x10", "'0x10' is not a whole number"},
                   Case{"prefs set UserCash 12.7", "'12.7' is not a whole number"},
                   Case{"prefs set UserCash \" 12\"", "' 12' is not a whole number"},
                   Case{"prefs set-float Camra 1e39", "'1e39' is out of range"},
                   Case{"prefs set-float Camra 1e-50", "'1e-50' is too small for a float"},
                   Case{"prefs set-float Camra nan", "'nan' is not a number"},
                   Case{"prefs set-float Camra 0x1p3", "'0x1p3' is not a number"},
                   Case{"mission 99999999999 0", "mission: '99999999999' is out of range (1 to 4)"},
                   Case{"mission 5 0", "mission: '5' is out of range (1 to 4)"},
                   Case{"mission 1 -1", "level index: '-1' is out of range (0 to 4)"},
                   Case{"event -99999999999", "event level index: '-99999999999' is out of range (0 to 4)"},
                   Case{"frames 99999999999", "frames needs a count: '99999999999' is out of range (0 to 1000000)"},
                   Case{"frames 0.5", "frames needs a count: '0.5' is not a whole number"},
                   Case{"wait 1e300", "wait needs seconds: '1e300' is out of range (0 to 3600)"},
                   Case{"wait -1", "wait needs seconds: '-1' is out of range"},
                   Case{"look 1e308 -1e308", "look DX: '1e308' is out of range (-10000 to 10000)"},
                   Case{"call GameplayScript.AddEnergy 99999999999", "call argument: '99999999999' is out of range"},
                   Case{"call GameplayScript.AddEnergy 1e39", "call argument: '1e39' is out of range"},
                   Case{"until scene Gameplay timeout 1e9", "timeout needs seconds"},
                   Case{"axis leftx 1.5", "axis value: '1.5' is out of range (-1 to 1)"},
                   Case{"drag HUD/Fire 10 10 0", "frames: '0' is out of range (1 to 600)"},
                   Case{"pinch 0", "pinch factor: '0' is out of range (0.1 to 10)"},
                   Case{"aim Guards#0", "aim NAME#N: '0' is out of range (1 to 10000)"},
                   Case{"expect event \"Game Start\" count -1", "count: '-1' is out of range"},
                   Case{"expect position HUD near 1 2 1e39 within 3", "'1e39' is out of range"},
                   Case{"clock advance 99999d", "'99999d' is out of range"}}) {
        auto o = runText(std::string("prefs set UserCash 1\n") + c.line + "\n");
        EXPECT_FALSE(o.parsed) << c.line;
        EXPECT_EQ(o.err.rfind("test.scn:2: ", 0), 0u) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << c.line << "\n" << o.err;
    }
    // The numbers that are fine arrive as written.
    auto o = runText("prefs set UserCash -2147483648\n"
                     "prefs set UserGold 2147483647\n"
                     "prefs set-float Camra 3.4e38\n"
                     "prefs set-float Sensitivity -1.5E-3\n"
                     "frames 0\n"
                     "expect pref UserCash == -2147483648\n"
                     "expect pref UserGold == 2147483647\n"
                     "expect pref Camra == 3.4e38\n"
                     "expect pref Sensitivity == -0.0015\n");
    ASSERT_TRUE(o.parsed) << o.err;
    EXPECT_EQ(o.result.failed, 0) << o.out;
    // Only the four expect lines count; frames 0 is accepted and adds nothing.
    EXPECT_EQ(o.result.passed, 4) << o.out;
}

// A script is read whole only when it is a regular file of sane size: a
// device never ends and a directory has no text. Each is a clear message with
// exit 2, as a parse error is.
TEST(ScenarioRunner, ScriptFilesAreReadWithALimit)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessmoor_script_files_test";
    // Succeeds if the directory is already there, for example after a run that was cut short.
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.scn").string();
    {
        std::ofstream f(big);
        const std::string line = "frames 1   # a comment that makes the line longer than most\n";
        // Writes just past the limit of 1048576 bytes. The line is 60 bytes long, the division
        // gives 17476, and the inclusive bound makes 17477 writes, or 1048620 bytes.
        for (size_t n = 0; n <= (1u << 20) / line.size(); ++n) f << line;
    }
    struct Case { std::string file; const char* message; };
    // Reading /dev/zero yields bytes without end, so the runner has to reject it by file type;
    // waiting for the end of the file would hang the test.
    for (const Case& c : {Case{"/dev/zero", "not a script file (a directory or a device)"},
                          Case{dir.string(), "not a script file (a directory or a device)"},
                          Case{(dir / "missing.scn").string(), "cannot read the script"},
                          Case{big, "the script is larger than 1024 KiB"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(runScenarioFiles({c.file}, ScenarioOptions{}, out, err), 2) << c.file;
        EXPECT_NE(err.str().find(c.file + ": " + c.message), std::string::npos) << err.str();
        // A script that cannot be read still counts as one failure, so the summary does not look
        // like an empty success.
        EXPECT_NE(out.str().find("0 passed, 1 failed"), std::string::npos) << out.str();
    }
    // The checks above are EXPECT and not ASSERT, so a failed one does not return early and this
    // cleanup is still reached.
    std::filesystem::remove_all(dir);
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
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is returned.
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
    // Set from C++ so that the static is nonzero before either script starts. The second script
    // then expects 0, which holds only if the runner resets it.
    KitSceneManager::TimeStart = 42.0f;  // left over from an earlier game in this process
    std::ostringstream out, err;
    // Both scripts go through one call, because the reset between scripts is what is being tested.
    const int code = runScenarioFiles({first, second}, ScenarioOptions{}, out, err);
    EXPECT_EQ(code, 0) << out.str() << err.str();
    // The first script contributes two passes, its expect and its until, and the second
    // contributes four.
    EXPECT_NE(out.str().find("6 passed, 0 failed"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);
}

// `call` and `expect field` take the first active instance: the mission scene
// keeps an inactive enemy template to copy reinforcements from, and a call
// meant for a soldier must not land on it. Once a body is removed the next
// call reaches the next soldier.
TEST(ScenarioRunner, CallsReachAnActiveInstanceBeforeAnInactiveOne)
{
    // The until line waits for the dialog button to be active before the tap. The count is read
    // after each Die, first 1 and then 2, so both calls must have registered. The wait of 9
    // between them leaves time for the first body to be removed; with a much shorter one the
    // second call could find the same soldier again.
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
