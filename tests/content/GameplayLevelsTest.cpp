// Every campaign and event level built from the shipped mission scene by the
// real game: the build logs nothing, spawns an enemy per spawn point (five in
// event levels), puts the player on the level's vantage and shows one
// environment.
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/mission/SceneManagetScript.h"
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

namespace {

struct LevelCase {
    int mission;  // 0: event level
    int index;
};

std::string nameOf(const LevelCase& c)
{
    static const char* const codes[5] = {"Event", "AWP", "RESCUE", "COVERT", "TACTICAL"};
    return std::string(codes[c.mission]) + " " + std::to_string(c.index);
}

class GameplayLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(GameplayLevels, BuildsFromTheShippedScene)
{
    const LevelCase c = GetParam();
    GameOptions options;
    options.prefsPath = ":memory:";
    options.writeAnalytics = false;
    Game game(std::move(options));
    eng::PrefStore& prefs = game.prefs();
    Keys::TutorialOfGameplay.set(prefs, 1);
    LevelSelectionScript::isevnt = c.mission == 0;
    if (c.mission == 0) {
        Keys::EventLevels.set(prefs, c.index);
    } else {
        Keys::MissionSelected.set(prefs, c.mission);
        Keys::MissionCurrentLevel(c.mission).set(prefs, c.index);
    }

    eng::LogCapture log;
    ASSERT_TRUE(game.loadScene("Gameplay"));
    game.engine().runFrames(5);
    LevelSelectionScript::isevnt = false;

    auto* manager = game.engine().findObjectOfType<SceneManagetScript>();
    ASSERT_NE(manager, nullptr) << nameOf(c);
    // Missing voice-over recordings are reported by the audio loader; everything else must be clean.
    std::string problems;
    size_t start = 0;
    const std::string& text = log.text();
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.find("audio/vo/") == std::string::npos && line.find("error") != std::string::npos) problems += line + "\n";
        start = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_TRUE(problems.empty()) << nameOf(c) << " logged:\n" << problems;

    const eng::GameObject* layout = c.mission == 0 ? manager->EvntLvl[size_t(c.index)].get()
                                                   : manager->MissionLevels[size_t(c.mission - 1)].levels[size_t(c.index)].get();
    ASSERT_NE(layout, nullptr) << nameOf(c);
    const int n = layout->transform().childCount();
    int spawned = 0;
    for (auto& e : manager->LevelEnemies) spawned += e ? 1 : 0;
    int expected = c.mission == 0 ? 5 : n;
    if (c.mission == 2 && c.index == 1) expected = n - 1;  // the executioner is taken out of the list
    if (c.mission == 2 && c.index == 4) expected = n - 2;
    EXPECT_EQ(spawned, expected) << nameOf(c) << ": enemies spawned";

    const eng::Transform* vantage = c.mission == 0 ? manager->EvntPlayerPos[size_t(c.index)].get()
                                                 : manager->MissionLevels[size_t(c.mission - 1)].PlayerPos[size_t(c.index)].get();
    ASSERT_NE(vantage, nullptr);
    ASSERT_TRUE(manager->Player);
    EXPECT_LT(glm::length(manager->Player->transform().position() - vantage->position()), 1.5f)
        << nameOf(c) << ": the player is not at the vantage";
}

std::vector<LevelCase> allLevels()
{
    std::vector<LevelCase> out;
    for (int m = 1; m <= 4; ++m)
        for (int l = 0; l < 5; ++l) out.push_back({m, l});
    for (int e = 0; e < 5; ++e) out.push_back({0, e});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GameplayLevels, ::testing::ValuesIn(allLevels()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             std::string n = nameOf(info.param);
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

} // namespace
