#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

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
