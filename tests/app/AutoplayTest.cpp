#include "app/AutoplayCommand.h"
#include "app/BotLook.h"
#include "app/BotPerception.h"
#include "app/CampaignRun.h"
#include "app/GameSetup.h"
#include "app/MenuPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/prefs/PrefStore.h"
#include "game/kit/KitFixture.h"
#include "game/progress/ProgressKeys.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

// Looks only for the file, not at what is in it. A missing scene skips the playing tests, while a
// damaged one lets them run and fail.
bool haveMissionScene()
{
    return std::filesystem::exists(eng::ContentLibrary::defaultRoot() / "scenes" / "Gameplay.json");
}

} // namespace

TEST(AutoplayRules, BriefingLabelsNameTheLevel)
{
    struct Case {
        const char* code;
        const char* label;
        bool ok;
        MissionKind kind;
        int level;
        const char* title;
    };
    // The number in a label counts from 1 and the parsed level from 0, so "Level: 3" under RESCUE
    // gives level 2 and the title "RESCUE 2". The refused rows break one thing each: no colon
    // after the word, a level past the fifth, and a code that names no mission kind.
    for (const Case& c : {Case{"AWP", "Level: 1", true, MissionKind::Awp, 0, "AWP 0"},
                          Case{"RESCUE", "Level: 3", true, MissionKind::Rescue, 2, "RESCUE 2"},
                          Case{"TACTICAL", "Level: 5", true, MissionKind::Tactical, 4, "TACTICAL 4"},
                          Case{"EVENT", "MISSION: 2", true, MissionKind::Event, 1, "Event 1"},
                          Case{"COVERT", "Level 2", false, MissionKind::Awp, 0, ""},
                          Case{"COVERT", "Level: 6", false, MissionKind::Awp, 0, ""},
                          Case{"Mission", "Level: 1", false, MissionKind::Awp, 0, ""}}) {
        auto r = MissionRules::fromBriefing(c.code, c.label);
        ASSERT_EQ(r.has_value(), c.ok) << c.code << " / " << c.label;
        // A refused row has no parsed value to read, and its kind, level and title columns are
        // mere fillers.
        if (!c.ok) continue;
        EXPECT_EQ(r->kind, c.kind);
        EXPECT_EQ(r->level, c.level);
        EXPECT_EQ(r->title(), c.title);
    }
}

TEST(AutoplayRules, TargetsFollowTheMissionsNamingRules)
{
    // The scripted flag is handed to the rule as an argument and is not read from the object, so a
    // bare object with a name and a tag is enough here.
    struct Who {
        const char* name;
        const char* tag;
        bool scripted;
    };
    const Who enemy{"Enemy(Clone)", "Untagged", false};
    const Who guard{"Guards", "Untagged", false};
    const Who scriptedTarget{"Guards", "Flesh", true};
    const Who interrogator{"Interogater", "Flesh", true};
    const Who killed{"Killed", "Flesh", true};
    const Who hostage{"Hostage", "Flesh", false};
    const Who sniper{"Sniper", "Untagged", false};
    const Who teammate{"Teammate(Clone)", "Player", false};

    struct Case {
        MissionKind kind;
        Who who;
        bool target;
    };
    // The same character changes sides with the mission: the plain enemy is a target in AWP, Event
    // and Covert but not in Rescue or Tactical. The scripted "Guards" and "Killed" share tag and
    // flag and differ only in name, so the Rescue rows prove that the name decides between them.
    for (const Case& c : {
             Case{MissionKind::Awp, enemy, true},           Case{MissionKind::Event, enemy, true},
             Case{MissionKind::Rescue, guard, true},        Case{MissionKind::Rescue, scriptedTarget, true},
             Case{MissionKind::Rescue, enemy, false},       Case{MissionKind::Rescue, interrogator, false},
             Case{MissionKind::Rescue, hostage, false},     Case{MissionKind::Rescue, killed, false},
             Case{MissionKind::Covert, guard, true},        Case{MissionKind::Covert, enemy, true},
             Case{MissionKind::Covert, scriptedTarget, true}, Case{MissionKind::Covert, hostage, false},
             Case{MissionKind::Tactical, sniper, true},     Case{MissionKind::Tactical, enemy, false},
             Case{MissionKind::Tactical, teammate, false},  Case{MissionKind::Tactical, hostage, false},
             Case{MissionKind::Awp, teammate, false},
         }) {
        eng::GameObject o(c.who.name);
        o.setTag(c.who.tag);
        MissionRules rules;
        rules.kind = c.kind;
        EXPECT_EQ(rules.isTarget(o, c.who.scripted), c.target) << rules.title() << ": " << c.who.name << " "
                                                               << c.who.tag;
    }
}

// The bot plays the first level of the game from a fresh store through the
// HUD's controls alone, and the report is what the completion dialog shows.
TEST(Autoplay, WinsTheFirstLevel)
{
    if (!haveMissionScene()) GTEST_SKIP() << "no mission scene in content/scenes";
    AutoplayOptions o;
    // Mission and level count from 1 in the options, while the reported title counts levels from
    // 0: mission 1, level 1 comes back as "AWP 0".
    o.mission = 1;
    o.level = 1;
    o.verbose = true;
    std::ostringstream log;
    AutoplayResult r = runAutoplay(o, log);
    // Has to stop the test on failure, because the next line takes element 0.
    ASSERT_EQ(r.levels.size(), 1u);
    const LevelReport& l = r.levels[0];
    EXPECT_EQ(l.title, "AWP 0");
    EXPECT_TRUE(l.won) << l.reason << "\n" << log.str();
    EXPECT_EQ(l.kills, 3);
    EXPECT_EQ(l.required, 3);
    // Misses and shots that do not kill are allowed, so the two counts need not be equal.
    EXPECT_GE(l.shots, l.kills);
    EXPECT_GT(l.seconds, 0.0);
    EXPECT_LT(l.seconds, 300.0) << "the level clock allows 5 minutes";
    EXPECT_TRUE(r.finished);
}

// An event level: every hit brings a reinforcement that shoots at once.
TEST(Autoplay, WinsTheFirstEventLevel)
{
    if (!haveMissionScene()) GTEST_SKIP() << "no mission scene in content/scenes";
    AutoplayOptions o;
    // Events follow the same shift as missions: event level 1 is reported as "Event 0".
    o.eventLevel = 1;
    o.verbose = true;
    std::ostringstream log;
    AutoplayResult r = runAutoplay(o, log);
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].title, "Event 0");
    EXPECT_TRUE(r.levels[0].won) << r.levels[0].reason << "\n" << log.str();
    EXPECT_EQ(r.levels[0].kills, r.levels[0].required);
}

// The bot's look through the kit's smoothed mouse look: it settles on far
// points in any direction, precisely enough for a head at 150 m, and stays there.
class BotLookTest : public kittest::KitFixture {};

TEST_F(BotLookTest, SettlesOnFarPointsAndStaysThere)
{
    input->loadMap((eng::ContentLibrary::defaultRoot() / "input/InputMap.json").string());
    addMission(1);
    player({0, 0, 0});
    engine.runFrames(30);  // standing on the ground
    // The points lie ahead, to the right, down to the left, and behind and above. The last is
    // close to the first, so reaching it from the one behind takes nearly a half turn.
    const eng::Vec3 points[] = {{2, 3, 150}, {150, 1.6f, 0}, {-40, -8, 140}, {-10, 40, -150}, {3, 1.4f, 149}};
    // One tracker serves all points, so each search starts from the direction where the previous
    // one ended.
    BotLook look;
    for (const eng::Vec3& p : points) {
        int settledAt = -1;
        float worst = 0.0f;
        for (int frame = 0; frame < 300; ++frame) {
            const float error = look.track(engine, *eng::Camera::main(engine), p);
            // Keeps the first frame with an error below 0.01. A negative error never counts as
            // settled.
            if (settledAt < 0 && error >= 0.0f && error < 0.01f) settledAt = frame;
            // Ten frames of grace follow the settling before drift is recorded. Settling at frame
            // 40 means the worst error is taken from frame 51 on, and the loop ends after frame
            // 101.
            if (settledAt >= 0 && frame > settledAt + 10) worst = std::max(worst, error);
            engine.runFrames(1);
            if (settledAt >= 0 && frame > settledAt + 60) break;
        }
        // This check is what catches a point that was never reached: settledAt is then still -1,
        // which would pass the upper bound below.
        EXPECT_GE(settledAt, 0) << "never settled on (" << p.x << ", " << p.y << ", " << p.z << ")";
        EXPECT_LT(settledAt, 150) << "too slow on (" << p.x << ", " << p.y << ", " << p.z << ")";
        EXPECT_LT(worst, 0.012f) << "wanders off (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
}

// A new player's first session through the menu, every step a tap: the boot
// and the menu's tutorial, the first level chosen and deployed, played and
// won, and Next back to the menu, where the mission screen opens again with
// the rewards paid, the energy refunded and the second level unlocked.
TEST(Autoplay, FirstSessionThroughTheMenu)
{
    if (!haveMissionScene()) GTEST_SKIP() << "no mission scene in content/scenes";
    GameOptions g;
    // An in-memory store starts empty and leaves no file, so the exact balances checked at the end
    // can come only from this session.
    g.prefsPath = ":memory:";
    g.writeAnalytics = false;
    Game game(std::move(g));
    AutoplayOptions o;
    o.all = true;
    // One level and one attempt: the report must hold a single entry, and a lost level cannot be
    // made good by a later try.
    o.levels = 1;
    o.attempts = 1;
    o.verbose = true;
    std::ostringstream log;
    AutoplayResult r = playCampaign(game, o, log);
    ASSERT_EQ(r.levels.size(), 1u) << r.stopReason << "\n" << log.str();
    const LevelReport& l = r.levels[0];
    EXPECT_EQ(l.title, "AWP 0");
    ASSERT_TRUE(l.won) << l.reason << "\n" << log.str();
    EXPECT_EQ(l.cashPaid, 1000);
    EXPECT_EQ(l.goldPaid, 20);
    ASSERT_TRUE(r.finished) << r.stopReason;

    // Back in the menu: the mission screen is open and shows what the win paid.
    eng::Engine& e = game.engine();
    EXPECT_EQ(e.activeScene().name(), "MainMenu");
    const eng::GameObject* missions = e.find("Canvas/Screens/Missions");
    EXPECT_TRUE(missions && missions->activeInHierarchy()) << "Next reopens the mission screen";
    const eng::Text* cash = eng::UISystem::findText(e, "Canvas/Screens/TopBar/Cash");
    // Searches for the digits inside the label, so text around the amount does not matter.
    EXPECT_TRUE(cash && cash->text.find("1000") != std::string::npos) << (cash ? cash->text : "no cash label");
    eng::PrefStore& p = game.prefs();
    EXPECT_EQ(Keys::UserCash.get(p), 1000);
    EXPECT_EQ(Keys::UserGold.get(p), 20);
    EXPECT_EQ(Keys::UserEnergy.get(p), 12) << "the start costs one, the win refunds it";
    EXPECT_EQ(Keys::totalLevels.get(p), 2) << "RESCUE level 1 is unlocked";
    EXPECT_EQ(Keys::MissionSelected.get(p), 2);
    EXPECT_EQ(Keys::TutorialOfUpgrade.get(p), 1) << "Next hands over to the menu's upgrade tutorial";
}

// The event strikes need a network, which the menu checks before it opens
// them. The bot's run is the game's, not the machine's: on a machine with no
// network (the browser's page has no interfaces to look at) it still reaches
// the first strike through the menu and deploys it.
TEST(Autoplay, ReachesTheEventsOnAMachineWithoutANetwork)
{
    if (!haveMissionScene()) GTEST_SKIP() << "no mission scene in content/scenes";
    GameOptions g;
    g.prefsPath = ":memory:";
    g.writeAnalytics = false;
    Game game(std::move(g));
    game.engine().system<eng::Platform>()->setReachabilityCheck([] { return eng::NetworkReachability::NotReachable; });
    std::ostringstream log;
    BotOptions b;
    AutoplayBot bot(game, b);
    MenuPilot pilot(game, bot, &log);
    ASSERT_TRUE(game.loadScene("Boot"));
    std::string why;
    ASSERT_TRUE(pilot.waitForMenu(why)) << why;
    EXPECT_TRUE(pilot.deployEvent(0, why)) << why << "\n" << log.str();
    EXPECT_EQ(game.engine().activeScene().name(), "Gameplay");
}
