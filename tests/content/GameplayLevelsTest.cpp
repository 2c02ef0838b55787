// Every campaign and event level built from the shipped mission scene by the
// real game: the build logs nothing, spawns an enemy per spawn point (five in
// event levels), puts the player on the level's vantage and shows one
// environment. From the vantage, where the player stands, every target the
// level starts with comes into sight within its first 45 s, and every
// door a reinforcement steps out of is in sight. In event levels, once every
// reinforcement has been called and the hunt is on, the hunters stay in sight.
#include "app/BotPerception.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/kit/FPSPlayer.h"
#include "engine/prefs/PrefsSystem.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/mission/AnimationEventCall.h"
#include "game/mission/GameplayScript.h"
#include "game/mission/SceneManagetScript.h"
#include "game/progress/ProgressKeys.h"

#include <gtest/gtest.h>

#include <set>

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

    // Sight from the vantage, through the player's own camera and the bot's
    // eyes (a line to a head or chest collider meets nothing else first).
    // The briefing is left open: the world runs, nobody is alerted.
    auto* player = game.engine().findObjectOfType<FPSPlayer>();
    ASSERT_TRUE(player && player->mainCamera) << nameOf(c);
    const eng::Camera& cam = *player->mainCamera;
    MissionRules rules;
    rules.kind = c.mission == 0 ? MissionKind::Event : MissionKind(c.mission - 1);
    rules.level = c.index;
    BotPerception eyes(game.engine(), rules);
    std::set<const eng::GameObject*> seen, present;
    std::map<const eng::GameObject*, std::string> hidden;
    for (int step = 0; step < 90; ++step) {
        eyes.update(cam);
        for (const Contact& t : eyes.contacts()) {
            if (!t.target || !t.who) continue;
            present.insert(t.who.get());
            if ((t.hasHead && eyes.lineReaches(t.head, *t.who)) || eyes.lineReaches(t.body, *t.who)) {
                seen.insert(t.who.get());
                continue;
            }
            const eng::Vec3 p = t.who->transform().position();
            hidden[t.who.get()] = t.who->name() + " at (" + eng::FormatFloat(p.x) + ", " + eng::FormatFloat(p.y) + ", " +
                                  eng::FormatFloat(p.z) + ") behind " + eyes.firstHit(t.body);
        }
        game.engine().runFrames(30);
    }
    for (const eng::GameObject* o : present)
        EXPECT_TRUE(seen.count(o)) << nameOf(c) << ": never in sight from the vantage: " << hidden[o];

    // Reinforcements step out of doors and hatches the player can see.
    if (c.mission == 0) {
        auto* physics = game.engine().system<eng::PhysicsWorld>();
        const eng::Vec3 eye = cam.transform().position();
        for (int i = 5; i < n; ++i) {
            const eng::Vec3 p = layout->transform().child(i)->position() + eng::Vec3(0, 1.2f, 0);
            const eng::Vec3 d = p - eye;
            auto hit = physics->raycast(eye, glm::normalize(d), glm::length(d) - 0.3f);
            EXPECT_FALSE(hit.has_value()) << nameOf(c) << ": spawn point " << i << " is hidden behind "
                                          << (hit && hit->gameObject() ? hit->gameObject()->name() : "?");
        }
    }
}

// Every alert of an event level sends the enemies after the player: they must
// stop where the player can see them (open ground, a roof in view), not walk
// in under the player's building or behind another one.
TEST(GameplayEventHunt, HuntersStayInSightOfTheVantage)
{
    for (int e = 0; e < 5; ++e) {
        GameOptions options;
        options.prefsPath = ":memory:";
        options.writeAnalytics = false;
        Game game(std::move(options));
        Keys::TutorialOfGameplay.set(game.prefs(), 1);
        LevelSelectionScript::isevnt = true;
        Keys::EventLevels.set(game.prefs(), e);
        ASSERT_TRUE(game.loadScene("Gameplay"));
        eng::Engine& engine = game.engine();
        engine.runSeconds(3.5);
        auto* gameplay = engine.findObjectOfType<GameplayScript>();
        auto* briefing = gameplay && gameplay->ObjectiveDialog ? gameplay->ObjectiveDialog->getComponent<AnimationEventCall>()
                                                               : nullptr;
        ASSERT_NE(briefing, nullptr);
        briefing->StartBtnClick();
        auto* manager = engine.findObjectOfType<SceneManagetScript>();
        auto* player = engine.findObjectOfType<FPSPlayer>();
        ASSERT_TRUE(manager && player && player->mainCamera);
        // One alert per reinforcement; the player outlives the return fire.
        for (int i = 0; i < 5; ++i) {
            manager->ListionrangeEvnt();
            engine.runSeconds(0.5);
        }
        MissionRules rules;
        rules.kind = MissionKind::Event;
        rules.level = e;
        BotPerception eyes(engine, rules);
        std::set<const eng::GameObject*> seen, present;
        std::map<const eng::GameObject*, std::string> hidden;
        for (int step = 0; step < 40; ++step) {
            player->hitPoints = player->maximumHitPoints;
            engine.runSeconds(0.5);
            if (step < 20) continue;  // 10 s to find their places
            eyes.update(*player->mainCamera);
            for (const Contact& t : eyes.contacts()) {
                if (!t.target || !t.who) continue;
                present.insert(t.who.get());
                if ((t.hasHead && eyes.lineReaches(t.head, *t.who)) || eyes.lineReaches(t.body, *t.who)) {
                    seen.insert(t.who.get());
                    continue;
                }
                const eng::Vec3 p = t.who->transform().position();
                hidden[t.who.get()] = "(" + eng::FormatFloat(p.x) + ", " + eng::FormatFloat(p.y) + ", " +
                                      eng::FormatFloat(p.z) + ") behind " + eyes.firstHit(t.body);
            }
        }
        LevelSelectionScript::isevnt = false;
        EXPECT_GE(present.size(), 5u) << "Event " << e;
        for (const eng::GameObject* o : present)
            EXPECT_TRUE(seen.count(o)) << "Event " << e << ": a hunter out of sight for 10 s at " << hidden[o];
    }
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
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             std::string n = nameOf(param.param);
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

} // namespace
