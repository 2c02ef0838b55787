// The mission rules through the shipped mission scene and the real game set-up:
// the level build of content/scenes/Gameplay.json, its HUD, actors, triggers
// and templates, rather than the code-built catalogue of MissionFixture.
#include "RealMissionFixture.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"

#include "engine/core/EngineSystem.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <limits>
#include <functional>
#include <vector>

using namespace missiontest;

namespace {

using MeshRenderer = eng::MeshRenderer;

// Looks at the mission scene as it goes, when the loading screen shows its last state.
class UnloadProbe : public eng::EngineSystem {
public:
    // Called from sceneUnloading while the old scene's objects can still be read. It may stay
    // empty, and then an unload passes unnoticed. A hook that captures a test's locals by
    // reference has to be cleared before those locals go out of scope.
    std::function<void(eng::Scene&)> onUnload;
    void sceneUnloading(eng::Scene& scene) override
    {
        if (onUnload) onUnload(scene);
    }
};

// Helpers shared by the tests below. Mission numbers passed to startLevel count from 1 while level
// indices count from 0, so startLevel(3, 1) plays the entry MissionLevels[2], second level.
class MissionSceneTest : public RealMissionFixture {
protected:
    // Puts an object into a trigger volume and lets the physics report the entry.
    void driveInto(eng::GameObject& who, const eng::GameObject& volume)
    {
        // Only the position is copied. The frames have to run here because callers read the
        // game-over state as soon as this returns, and the physics reports an entry only while
        // stepping.
        who.transform().setPosition(volume.transform().position());
        engine().runFrames(3);
    }
    // A non-combatant of the shipped content (RESCUE 0's hostage) placed in the running level.
    eng::GameObject& bystander()
    {
        // MissionLevels is indexed by mission number minus one, so 1 is RESCUE. The hostage is
        // copied rather than moved, then activated explicitly and given one frame, so the victim
        // is live in the level before a test kills it.
        eng::Transform* hostage = manager->MissionLevels[1].MissionPlayer[0].get();
        eng::GameObject& who = engine().instantiate(hostage->gameObject(), {0, 0, 30}, eng::Quat(1, 0, 0, 0));
        who.setActive(true);
        engine().runFrames(1);
        return who;
    }
    // Finds the first of the level's eight leading actor slots that is a crowd group and returns
    // that group's first child. The result is null when there is no such group or the first one
    // found is empty, so callers check it before use.
    eng::GameObject* civilianOf(int level)
    {
        for (int i = 0; i < 8; ++i)
            if (eng::GameObject* group = actor(level, i); group && (group->name() == "Civilians" || group->name() == "Crowd"))
                return group->transform().child(0) ? &group->transform().child(0)->gameObject() : nullptr;
        return nullptr;
    }
    // Hands back the actor only if it carries LocalCharacterDamage, the component that marks
    // targets taken with shoot() rather than kill(). An empty slot or an actor without it gives
    // null.
    eng::GameObject* scriptedTarget(int level, int index)
    {
        eng::GameObject* t = actor(level, index);
        return t && t->getComponent<LocalCharacterDamage>() ? t : nullptr;
    }
    // Counts texts that begin with "Game Start" at position 0. The progression event of the same
    // start has a leading space, " Game Start", and is therefore left out, so one level start adds
    // one to the result.
    int gameStarts()
    {
        return int(std::count_if(analytics().events().begin(), analytics().events().end(),
                                 [](const AnalyticsEvent& e) { return e.text.rfind("Game Start", 0) == 0; }));
    }
    // Collects the visible renderers of a character without its health bar, which is taken to be
    // the first child. The outline checks need this split because the bar's meshes are not part of
    // the body that gets marked.
    std::vector<MeshRenderer*> bodyRenderers(eng::GameObject& who)
    {
        std::vector<MeshRenderer*> out;
        eng::GameObject* bar = who.transform().child(0) ? &who.transform().child(0)->gameObject() : nullptr;
        for (MeshRenderer* r : who.getComponentsInChildren<MeshRenderer>(true)) {
            bool inBar = false;
            // The walk starts at the renderer's own transform, so a renderer sitting directly on
            // the bar is excluded as well as those below it.
            for (eng::Transform* t = &r->transform(); t; t = t->parent())
                if (bar && t == &bar->transform()) inBar = true;
            if (!inBar && r->gameObject().activeInHierarchy()) out.push_back(r);
        }
        return out;
    }
    // True only when the whole body is marked. The emptiness test matters because all_of over an
    // empty list is true, and a hidden character would otherwise pass as outlined.
    bool outlined(eng::GameObject& who)
    {
        const auto list = bodyRenderers(who);
        return !list.empty() && std::all_of(list.begin(), list.end(), [](MeshRenderer* r) { return r->outline; });
    }
    // Not the opposite of outlined(): a body with only some renderers marked gives true here and
    // false there. Tests that expect no marks use this one, so that a single leftover mark is
    // caught.
    bool anyOutlined(eng::GameObject& who)
    {
        const auto list = bodyRenderers(who);
        return std::any_of(list.begin(), list.end(), [](MeshRenderer* r) { return r->outline; });
    }
};

// --- Start and briefing -------------------------------------------------------------------

TEST_F(MissionSceneTest, StartSendsTheEventShowsTheBannerAndTheBriefing)
{
    set(Keys::Scanner, 2);
    startLevel(3, 1);
    EXPECT_TRUE(ads().bannerShown());
    const auto& events = analytics().events();
    // Must hold before the next lines index from the end, since size() is unsigned and size() - 2
    // would wrap around on a shorter list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_TRUE(events[events.size() - 2].progression);
    EXPECT_EQ(events[events.size() - 2].status, ProgressionStatus::Start);
    // The text joins the level index 1 and the mission number 3. The progression event comes first
    // and differs from the plain one after it only by the leading space.
    EXPECT_EQ(events[events.size() - 2].text, " Game Start  1Mission Started 3");
    EXPECT_EQ(events.back().text, "Game Start  1Mission Started 3");

    EXPECT_EQ(manager->MissionText->text, "COVERT");
    // The label counts from one, so level index 1 reads as 2.
    EXPECT_EQ(manager->leveltext->text, "Level: 2");
    EXPECT_EQ(manager->Objectivetext->text, manager->MissionLevels[2].levelObjectiveText[1]);
    EXPECT_EQ(GameplayScript::enemycount, 3);
    EXPECT_EQ(gameplay->aliveText->text, "Alive 0/3");
    EXPECT_EQ(gameplay->ScannerText->text, "2");
    EXPECT_TRUE(gameplay->ObjectiveDialog->activeInHierarchy());
    // The game buttons stay hidden for as long as the briefing dialog is open.
    for (auto& group : gameplay->GameButtons) EXPECT_FALSE(group->activeSelf());
}

// --- Kills and completion --------------------------------------------------------------------

TEST_F(MissionSceneTest, EachMissionCompletesAtItsRequiredCountOfItsOwnTargets)
{
    struct Case {
        int mission, level;  // mission 0: event level `level`
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 0}, Case{4, 0}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level));
        newGame();
        if (c.mission == 0) startEvent(c.level);
        else startLevel(c.mission, c.level);
        // The enemies can shoot back during the kills, and a dead player would end the level for a
        // reason this test is not about.
        immortalPlayer();
        confirmBriefing();
        KitSceneManager::TimeStart = 10.0f;  // past RESCUE's "too early"; its clock waits there
        runGameSeconds(0.1);
        if (c.mission == 0) manager->ListionrangeEvnt();  // the sixth enemy comes with the first alert

        // The targets the rules count, in the order they are taken.
        std::vector<eng::GameObject*> targets;
        // Bodies that die without advancing the count. In mission 4 that is each listed enemy not
        // named "Sniper".
        std::vector<eng::GameObject*> uncounted;
        for (int i = 0; i < manager->enemyArray; ++i) {
            eng::GameObject* e = enemy(i);
            if (!e) continue;
            if (c.mission == 4 && e->name() != "Sniper") uncounted.push_back(e);
            else targets.push_back(e);
        }
        // This enemy is held outside the numbered enemy slots, so the loop above does not reach
        // it, yet it belongs to the required count when the level has one.
        if (manager->M2L2Enemy3) targets.push_back(manager->M2L2Enemy3.get());
        // COVERT's scripted target joins the list last and is therefore the kill that completes
        // the level. If it were missing, a null would be stored and the check inside the kill loop
        // would report it.
        if (c.mission == 3) targets.push_back(scriptedTarget(c.level, 0));
        // The list has to match the required number exactly. Otherwise the loop below could not
        // show that the level completes on the last target and stays open until then.
        ASSERT_EQ(int(targets.size()), GameplayScript::enemycount);

        // These die first, while the count is still 0, so one that was counted by mistake shows up
        // at once instead of being hidden among the real kills.
        for (eng::GameObject* e : uncounted) {
            kill(*e);
            EXPECT_EQ(GameplayScript::count, 0) << e->name() << " is not a target";
        }
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_FALSE(GameplayScript::isgameover) << "before kill " << i;
            ASSERT_NE(targets[i], nullptr);
            // Scripted targets take their damage through LocalCharacterDamage and need shoot().
            // Ordinary enemies go through kill().
            if (targets[i]->getComponent<LocalCharacterDamage>()) shoot(*targets[i]);
            else kill(*targets[i]);
            EXPECT_EQ(GameplayScript::count, int(i + 1));
        }
        EXPECT_TRUE(GameplayScript::isGameComplete);
        EXPECT_EQ(gameplay->aliveText->text,
                  "Alive " + std::to_string(GameplayScript::enemycount) + "/" + std::to_string(GameplayScript::enemycount));
        // Completion puts the game into half speed, and the same value is expected when a
        // hostage's death fails a level.
        EXPECT_FLOAT_EQ(timeScale(), 0.5f);
        for (auto& group : gameplay->GameButtons) EXPECT_FALSE(group->activeSelf());
        EXPECT_EQ(get(Keys::Totalkill), GameplayScript::enemycount) << "only counted kills go into the lifetime total";
    }
}

// Kills one wrong victim per case. None may raise the count and each brings up a warning, but only
// the RESCUE hostage ends the level. In the other cases play goes on.
TEST_F(MissionSceneTest, ForbiddenAndNonTargetKills)
{
    struct Case {
        int mission, level;
        bool fails;
        const char* warning;
    };
    const Case cases[] = {
        {2, 1, true, "Warning! You have deviated from the objective"},  // the hostage
        {3, 0, false, "Kill marked targets only!"},                      // a civilian: the authored text
        {3, 2, false, "Kill specified Target only!"},
        {4, 1, false, "Kill Sniper only!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level));
        newGame();
        startLevel(c.mission, c.level);
        immortalPlayer();
        confirmBriefing();
        runGameSeconds(0.2);
        // The victim depends on the mission: the level's own hostage in RESCUE, a member of the
        // crowd in COVERT, and a placed copy of a hostage in mission 4.
        eng::GameObject* victim = c.mission == 2 ? manager->missionPlayer(c.level)
                                  : c.mission == 3 ? civilianOf(c.level)
                                                   : &bystander();
        ASSERT_NE(victim, nullptr);
        // The content has to supply a body with this tag. Checking it here separates a changed
        // asset from a changed rule.
        ASSERT_EQ(victim->tag(), "Flesh");
        kill(*victim);
        EXPECT_EQ(GameplayScript::count, 0);
        EXPECT_EQ(GameplayScript::isgameover, c.fails);
        ASSERT_NE(warningPanel(), nullptr);
        EXPECT_TRUE(warningPanel()->activeSelf());
        EXPECT_EQ(warningText(), c.warning);
        if (c.fails) {
            EXPECT_EQ(failReason(), "Hostages were Killed");
        }
        // In mission 4 a wrong kill has a second effect besides the warning: each enemy of the
        // level is expected to deal 5 damage afterwards. Slots without an enemy are skipped.
        if (c.mission == 4) {
            for (auto& e : manager->LevelEnemies)
                if (e) {
                EXPECT_FLOAT_EQ(e->getComponent<NPCAttack>()->damage, 5.0f) << e->name();
            }
        }
    }
}

// FailCount starts at the size of the team and falls by one per death, and the level fails when it
// reaches 0. With a team of three it would read 2, 1 and 0, and the game would still be running
// before the third death.
TEST_F(MissionSceneTest, TacticalTeamKilledFailsTheLevel)
{
    set(Keys::UserEnergy, 7);
    startLevel(4, 1);
    immortalPlayer();
    confirmBriefing();
    runGameSeconds(0.1);
    const int team = int(manager->LevelPlayers.size());
    ASSERT_EQ(GameplayScript::FailCount, team);
    // With a team of one the loop could not show that losing a member leaves the level running.
    ASSERT_GT(team, 1);
    EXPECT_EQ(gameplay->alivePlayer->text, "Player " + std::to_string(team));
    for (int i = 0; i < team; ++i) {
        EXPECT_FALSE(GameplayScript::isgameover) << i;
        kill(*manager->LevelPlayers[size_t(i)]);
        EXPECT_EQ(GameplayScript::FailCount, team - i - 1);
    }
    EXPECT_EQ(gameplay->alivePlayer->text, "Player 0");
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(GameplayScript::count, 0);
    EXPECT_EQ(failReason(), "Your team was Killed");
    EXPECT_TRUE(sent("Game Fail  1Mission Started 4"));
    // The fail dialog is expected within 3.1 game seconds of the last death. The reason is read
    // again afterwards because it has to survive until the dialog shows it.
    runGameSeconds(3.1);
    EXPECT_TRUE(gameplay->GameFailDialog->activeSelf());
    EXPECT_EQ(failReason(), "Your team was Killed");
    // The energy panel shows the stock a restart draws on.
    eng::Text* energy = gameplay->RefilEnergy->transform().child(1)->gameObject().getComponentInChildren<eng::Text>(true);
    ASSERT_NE(energy, nullptr);
    // The stock is still the 7 set before the start, so failing the level has not used up energy
    // by itself.
    EXPECT_EQ(energy->text, "7/12");
}

// --- RESCUE timing ---------------------------------------------------------------------------

TEST_F(MissionSceneTest, RescueGuardKilledTooEarlyCountsAndFails)
{
    startLevel(2, 0);
    // Five seconds lie well before the 10 second mark at which the RESCUE clock stops to wait,
    // which is what makes this kill too early.
    runGameSeconds(5.0);
    ASSERT_EQ(enemy(1)->name(), "Guards");
    kill(*enemy(1));
    // The guard is a proper target, so the kill is counted even though it also loses the level.
    EXPECT_EQ(GameplayScript::count, 1);
    EXPECT_TRUE(KitSceneManager::playerDieAny);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(warningText(), "Too Early. Wait for the other guard.");
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

// Covers both sides of the 10 second mark. An alert before it costs the hostage's life, while one
// after it starts the long clock and a delayed return of fire.
TEST_F(MissionSceneTest, RescueAlertTiming)
{
    // Early: "Enemies alerted!" and the hostage dies 2 s later.
    startLevel(2, 0);
    runGameSeconds(4.0);
    manager->ListionrangeMission();
    for (int i = 0; i < manager->enemyArray; ++i) {
        // An early alert gives each enemy a range of 300 and sends it after the player. In the
        // late case below the range is 0 right after the alert.
        EXPECT_EQ(enemy(i)->getComponent<AI>()->shootRange, 300.0f);
        EXPECT_TRUE(enemy(i)->getComponent<AI>()->huntPlayer);
    }
    runGameSeconds(0.05);
    EXPECT_EQ(warningText(), "Enemies alerted!");
    // Brackets the 2 second delay: 0.05 + 1.85 gives 1.90 s with the hostage alive, and the next
    // 0.2 s make it 2.10 s with the level lost.
    runGameSeconds(1.85);
    EXPECT_FALSE(GameplayScript::isgameover);
    runGameSeconds(0.2);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "Hostages were Killed");

    // Late: the clock waits at 10 s, the alert lets it run to its limit; return fire after 10 s.
    newGame();
    startLevel(2, 0);
    immortalPlayer();
    // Left to run freely, 9.8 plus one second would read 10.8. The value near 10 below shows that
    // the clock has stopped there.
    KitSceneManager::TimeStart = 9.8f;
    runGameSeconds(1.0);
    EXPECT_NEAR(KitSceneManager::TimeStart, 10.0f, 0.05f);  // waits at 10 s until an alert
    manager->ListionrangeMission();
    runGameSeconds(0.05);
    EXPECT_FLOAT_EQ(manager->TimeEnd, 100.0f);
    EXPECT_EQ(enemy(0)->getComponent<AI>()->shootRange, 0.0f);
    EXPECT_FALSE(warningPanel()->activeSelf());
    EXPECT_TRUE(manager->StartOn);
    // Brackets the 10 seconds after the alert: 0.05 + 9.8 gives 9.85 s with nobody turning yet,
    // and a further 0.3 s make it 10.15 s with every enemy in the Turn state.
    runGameSeconds(9.8);
    for (int i = 0; i < manager->enemyArray; ++i) EXPECT_NE(enemy(i)->getComponent<AI>()->state(), AIState::Turn) << i;
    runGameSeconds(0.3);
    for (int i = 0; i < manager->enemyArray; ++i) EXPECT_EQ(enemy(i)->getComponent<AI>()->state(), AIState::Turn) << i;
    EXPECT_FALSE(GameplayScript::isgameover);  // the limit runs out at 100 s: RescueClockExpiresPerLevelIndex
}

// The limit is tied to the level index. Index 2 has none, and in the others the clock is put back
// to a value of that level's own when the time is up.
TEST_F(MissionSceneTest, RescueClockExpiresPerLevelIndex)
{
    struct Case {
        int level;
        bool limited;
        float resetTo;
    };
    for (const Case& c : {Case{0, true, 60.0f}, Case{1, true, 80.0f}, Case{2, false, 0.0f}, Case{3, true, 90.0f},
                          Case{4, true, 90.0f}}) {
        SCOPED_TRACE(c.level);
        newGame();
        startLevel(2, c.level);
        immortalPlayer();
        KitSceneManager::TimeStart = 10.0f;  // where the clock waits for an alert
        manager->ListionrangeMission();
        runGameSeconds(0.05);
        // The late alert raises the limit to 100 except at index 2, where it stays at 10.
        EXPECT_FLOAT_EQ(manager->TimeEnd, c.level == 2 ? 10.0f : 100.0f);
        manager->TimeEnd = 100.0f;  // RESCUE 2 never raises it: give its clock the chance anyway
        // Set after the alert because the alert writes TimeEnd itself. From 99.5 a run of 0.6 s
        // would take the clock to 100.1, just over the limit.
        KitSceneManager::TimeStart = 99.5f;
        runGameSeconds(0.6);
        EXPECT_EQ(GameplayScript::isgameover, c.limited);
        if (c.limited) {
            // The clock can run on from its reset value during what is left of the 0.6 s, so the
            // comparison needs a tolerance.
            EXPECT_NEAR(KitSceneManager::TimeStart, c.resetTo, 0.7f);
            EXPECT_EQ(warningText(), "You need to be faster");
            EXPECT_EQ(failReason(), "Hostages were Killed");
        }
    }
}

// Follows the failure step by step after one hostage is killed. Each wait adds to the ones before
// it, so changing one shifts every later check in this test.
TEST_F(MissionSceneTest, HostageCutSceneRunsInOrder)
{
    startLevel(2, 4);
    immortalPlayer();
    confirmBriefing();
    runGameSeconds(0.2);
    eng::GameObject* hostageA = manager->missionPlayer(4);
    eng::GameObject* hostageB = actor(4, 0);
    ASSERT_NE(hostageB, nullptr);
    ASSERT_EQ(hostageB->tag(), "Flesh");
    kill(*hostageB);

    EXPECT_EQ(warningText(), "Warning! You have deviated from the objective");
    EXPECT_TRUE(manager->levelCamera(4)->activeSelf());
    EXPECT_EQ(failReason(), "Hostages were Killed");
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(GameplayScript::isgameover);
    // The second hostage is still unharmed at this point. The level is already lost, but the scene
    // that kills him plays out later.
    EXPECT_FALSE(flag(hostageA, "Dying"));

    // Checks either side of 2 s after the kill: nothing at 1.95 s, both hostages dying at 2.05 s.
    runGameSeconds(1.95);
    EXPECT_FALSE(flag(hostageA, "Dying"));
    runGameSeconds(0.1);
    EXPECT_TRUE(flag(hostageA, "Dying"));
    EXPECT_TRUE(flag(hostageB, "Dying"));
    ASSERT_TRUE(manager->M2L2Enemy3);
    ASSERT_TRUE(manager->M2L5Enemy7);
    // The two executioners must really have fired, so the deaths come with shots and not from the
    // animation flag alone.
    EXPECT_GT(manager->M2L2Enemy3->getComponent<NPCAttack>()->shotsFired, 0);
    EXPECT_GT(manager->M2L5Enemy7->getComponent<NPCAttack>()->shotsFired, 0);
    // The level's regular enemies have their AI switched off, so they do not act during the cut
    // scene.
    for (auto& e : manager->LevelEnemies)
        if (e) {
                EXPECT_FALSE(e->getComponent<AI>()->enabled());
            }
    EXPECT_FALSE(sent("Game Fail  4Mission Started 2"));

    // The running total is now 2.55 s, by which the fail event is out. The image follows by 3.55 s
    // and the effect by 5.05 s, still without the dialog.
    runGameSeconds(0.5);
    EXPECT_TRUE(sent(" Game Fail  4Mission Started 2"));
    runGameSeconds(1.0);
    EXPECT_TRUE(gameplay->levelFailedImage->activeSelf());
    runGameSeconds(1.5);
    EXPECT_TRUE(gameplay->ImageEffect->activeSelf());
    EXPECT_FALSE(gameplay->GameFailDialog->activeSelf());
    // At 5.6 s the dialog has replaced the image and the game is frozen.
    runGameSeconds(0.55);
    EXPECT_TRUE(gameplay->GameFailDialog->activeSelf());
    EXPECT_FALSE(gameplay->levelFailedImage->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

// --- Escapes ---------------------------------------------------------------------------------

TEST_F(MissionSceneTest, EscapeFailsTheLevelAndAKilledTargetDoesNot)
{
    startLevel(3, 0);
    immortalPlayer();
    confirmBriefing();
    runGameSeconds(0.1);
    eng::GameObject* drugLord = scriptedTarget(0, 0);
    eng::GameObject* gangway = actor(0, 1);
    ASSERT_NE(drugLord, nullptr);
    ASSERT_TRUE(gangway && gangway->getComponent<failHnadler>());
    shoot(*drugLord);
    // A shot target is renamed and its first child is hidden. The escape trigger must then ignore
    // the body, which is why it is moved into the trigger afterwards.
    EXPECT_EQ(drugLord->name(), "Killed");
    EXPECT_EQ(GameplayScript::count, 1);
    EXPECT_TRUE(flag(drugLord, "Dying"));
    EXPECT_FALSE(drugLord->transform().child(0)->gameObject().activeSelf());
    driveInto(*drugLord, *gangway);
    EXPECT_FALSE(GameplayScript::isgameover);

    // The same drive again in a fresh game with the target alive. Together the two halves show
    // that the target's state decides the outcome, not the contact with the trigger.
    newGame();
    startLevel(3, 0);
    immortalPlayer();
    confirmBriefing();
    runGameSeconds(0.1);
    driveInto(*scriptedTarget(0, 0), *actor(0, 1));
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "Drug Lord Escaped");
    EXPECT_TRUE(sent("Game Fail  0Mission Started 3"));

    // RESCUE 3: the truck through the gate.
    newGame();
    startLevel(2, 3);
    immortalPlayer();
    runGameSeconds(0.1);
    eng::GameObject* truck = actor(3, 2);
    ASSERT_TRUE(truck && truck->name() == "1");
    // The trigger component sits on the first child of the gate actor, not on the actor itself.
    eng::GameObject* gate = actor(3, 3) ? &actor(3, 3)->transform().child(0)->gameObject() : nullptr;
    ASSERT_TRUE(gate && gate->getComponent<failHnadler>());
    driveInto(*truck, *gate);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "They Escaped");
    EXPECT_TRUE(flag(truck, "TruckFail"));
}

// Every scripted escape of the shipped levels, left alone: the actors come on
// through their animation events, walk their routes into their escape triggers
// and the level fails with the reason of its mission.
TEST_F(MissionSceneTest, UnshotTargetsEscapeAlongTheirRoutes)
{
    struct Case {
        int mission, level;
        const char* reason;
    };
    // COVERT 0's drug lord takes almost three minutes to reach his boat: EscapeFails... drives him there.
    for (const Case& c : {Case{3, 1, "Reciever Escaped"}, Case{3, 2, "They Escaped"}, Case{2, 3, "They Escaped"}}) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level));
        newGame();
        startLevel(c.mission, c.level);
        immortalPlayer();
        auto* typer = gameplay->ObjectiveDialog->getComponent<TextTyper>();
        // Waits for the typed briefing to finish, since its OK button appears only then. These
        // routes are timed by the level's own course, so the briefing is left to run instead of
        // being confirmed at once.
        ASSERT_TRUE(runUntil([&] { return typer->okbutton->activeSelf(); }, 25.0));
        confirmBriefing();
        const double start = engine().time().timeAsDouble();
        EXPECT_TRUE(runUntil([&] { return GameplayScript::isgameover; }, 300.0))
            << "nobody reached an escape in " << engine().time().timeAsDouble() - start << " s";
        EXPECT_EQ(failReason(), c.reason);
        // Nobody was shot, so the loss can only come from the escape.
        EXPECT_EQ(GameplayScript::count, 0);
    }
}

// COVERT 1's entrance as its intro camera raises it: the package, the
// helicopter landing 2 s later, and 5 s after that the receiver's walk.
TEST_F(MissionSceneTest, CovertOneEntranceRunsOnTheCamerasEvent)
{
    // The briefing is never confirmed in this test. The entrance has to run from the camera's
    // event alone.
    startLevel(3, 1);
    immortalPlayer();
    eng::GameObject* package = actor(1, 0);
    eng::GameObject* receiver = actor(1, 1);
    ASSERT_TRUE(package && receiver);
    ASSERT_TRUE(runUntil([&] { return package->activeSelf(); }, 3.5)) << "CharacterOn by 3 s";
    // Both later times are measured from this moment: the helicopter at 2 s and the walk at 2 + 5
    // = 7 s.
    const double shown = engine().time().timeAsDouble();
    EXPECT_FALSE(receiver->getComponent<PathMover>()->enabled());
    ASSERT_TRUE(runUntil([&] { return manager->helicopter(1) && manager->helicopter(1)->activeSelf(); }, 3.0));
    EXPECT_NEAR(engine().time().timeAsDouble() - shown, 2.0, 0.05);
    // Only the helicopter of level index 1 may appear. The one at index 0 stays off.
    EXPECT_FALSE(manager->helicopter(0)->activeSelf());
    ASSERT_TRUE(runUntil([&] { return receiver->getComponent<PathMover>()->enabled(); }, 6.0));
    EXPECT_NEAR(engine().time().timeAsDouble() - shown, 7.0, 0.05);
    // The package disappears once the receiver sets off, so it is visible only between the
    // camera's event and his walk.
    EXPECT_FALSE(package->activeSelf());
    EXPECT_TRUE(flag(receiver, "Walk"));
    EXPECT_TRUE(flag(actor(1, 2), "Go"));
}

// COVERT 2 alerted before its smugglers come ashore: the ferry's event shows
// them already running, since nothing started late has cleared the alert.
TEST_F(MissionSceneTest, CovertTwoActorsShownAfterAnAlertRunAtOnce)
{
    startLevel(3, 2);
    immortalPlayer();
    confirmBriefing();
    eng::GameObject* first = actor(2, 0);
    eng::GameObject* second = actor(2, 1);
    ASSERT_TRUE(first && second);
    // Both must still be hidden when the alert is raised. If they were already active, the alert
    // could set them running directly and the path through the ferry's event would go untested.
    ASSERT_FALSE(first->activeSelf()) << "the smugglers come with the ferry";
    manager->ListionrangeMission();
    runGameSeconds(0.05);
    EXPECT_TRUE(AnimationEventCall::isfired);
    ASSERT_TRUE(runUntil([&] { return first->activeSelf(); }, 120.0)) << "the ferry never raised its event";
    // Checked a second time because showing the actors must not reset the flag. They take up
    // running from it when they appear.
    EXPECT_TRUE(AnimationEventCall::isfired);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(flag(first, "Run"));
    EXPECT_TRUE(flag(second, "Run"));
}

// RESCUE 2: ten seconds after the confirmation the interrogator walks to his
// seat; sitting down there makes him a target.
TEST_F(MissionSceneTest, InterrogatorWalksToHisSeatAndBecomesATarget)
{
    startLevel(2, 2);
    immortalPlayer();
    auto* typer = gameplay->ObjectiveDialog->getComponent<TextTyper>();
    ASSERT_TRUE(runUntil([&] { return typer->okbutton->activeSelf(); }, 25.0));
    confirmBriefing();
    eng::GameObject* interrogator = actor(2, 1);
    ASSERT_NE(interrogator, nullptr);
    // The rules go by the object's name. Under this name he is no target, and sitting down renames
    // him to "Guards", which the wait below looks for.
    EXPECT_EQ(interrogator->name(), "Interogater");
    // Brackets the ten second delay after the confirmation: not walking at 9.9 s, walking at 10.1
    // s.
    runGameSeconds(9.9);
    EXPECT_FALSE(failHnadler::isWalking);
    runGameSeconds(0.2);
    EXPECT_TRUE(failHnadler::isWalking);
    EXPECT_TRUE(interrogator->getComponent<PathMover>()->enabled());
    EXPECT_TRUE(runUntil([&] { return interrogator->name() == "Guards"; }, 120.0)) << "he never sat down";
    EXPECT_TRUE(flag(interrogator, "Talk"));
    EXPECT_FALSE(GameplayScript::isgameover);
    shoot(*interrogator);
    EXPECT_EQ(GameplayScript::count, 1);
    EXPECT_FALSE(GameplayScript::isgameover);
}

// --- The win ---------------------------------------------------------------------------------

TEST_F(MissionSceneTest, WinPaysGoldThenCashDuringTheTally)
{
    set(Keys::UserCash, 500);
    set(Keys::UserGold, 7);
    set(Keys::UserEnergy, 11);
    // The last two arguments are the cash and the gold the level pays, here 1000 and 20.
    startLevel(1, 0, 1000, 20);
    immortalPlayer();
    confirmBriefing();
    for (int i = 0; i < 3; ++i) kill(*enemy(i));
    ASSERT_TRUE(GameplayScript::isGameComplete);
    // Brackets two delays after the last kill. The image appears between 2.95 and 3.05 s, and the
    // dialog between 6.5 and 7.05 s.
    runGameSeconds(2.95);
    EXPECT_FALSE(gameplay->levelCompleteImage->activeSelf());
    runGameSeconds(0.1);
    EXPECT_TRUE(gameplay->levelCompleteImage->activeSelf());
    runGameSeconds(3.45);
    EXPECT_FALSE(gameplay->GameCompleteDialog->activeSelf());
    EXPECT_EQ(get(Keys::UserEnergy), 11);
    runGameSeconds(0.55);
    EXPECT_TRUE(gameplay->GameCompleteDialog->activeSelf());
    // The energy is granted as the dialog opens, from 11 to 12, while cash and gold still hold
    // their old values. Those two are paid later, during the tally.
    EXPECT_EQ(get(Keys::UserEnergy), 12);
    EXPECT_EQ(get(Keys::TotalCompleteLevel), 2);
    EXPECT_EQ(get(Keys::UserCash), 500);
    EXPECT_EQ(get(Keys::UserGold), 7);

    std::vector<std::string> order;
    runUntil(
        [&] {
            // Gold is noted only while the list is empty. If cash were paid in an earlier frame,
            // gold would never be added and the comparison below would fail.
            if (order.empty() && get(Keys::UserGold) != 7) order.push_back("gold");
            if (std::find(order.begin(), order.end(), "cash") == order.end() && get(Keys::UserCash) != 500)
                order.push_back("cash");
            return gameplay->countSwitch >= 5;
        },
        30.0);
    ASSERT_EQ(order, (std::vector<std::string>{"gold", "cash"}));
    // The rewards are added to what the player already had: 7 + 20 = 27 gold and 500 + 1000 = 1500
    // cash.
    EXPECT_EQ(get(Keys::UserGold), 27);
    EXPECT_EQ(get(Keys::UserCash), 1500);
    EXPECT_EQ(gameplay->TotalKill->text, "3");
    EXPECT_EQ(gameplay->RewardGoldText->text, "20");
    EXPECT_EQ(gameplay->RewardCashText->text, "1000");
}

TEST_F(MissionSceneTest, AccuracyTallyShowsSixtySevenPercent)
{
    startLevel(1, 0);
    immortalPlayer();
    confirmBriefing();
    kill(*enemy(0));
    // The headshot is reported by a direct call between two kills. The tally is expected to show
    // exactly this one.
    gameplay->headShotcall();
    kill(*enemy(1));
    kill(*enemy(2));
    std::vector<std::string> shown;
    runUntil(
        [&] {
            const std::string& t = gameplay->Accuracy->text;
            // Stores a text only when it differs from the last one, so the list holds the
            // successive values of the label and not one entry per frame.
            if (shown.empty() || shown.back() != t) shown.push_back(t);
            return gameplay->countSwitch >= 3;
        },
        30.0);
    // The label climbs in steps of five and the last step is cut to the result: after 65 it goes
    // to 67 and never shows 70.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "5 %"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "65 %"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "70 %"), shown.end());
    EXPECT_EQ(shown.back(), "67 %");
    EXPECT_EQ(gameplay->HeadShot->text, "1");
    EXPECT_EQ(gameplay->TotalKill->text, "3");
}

TEST_F(MissionSceneTest, CompletionMovesTheCampaignFrontierAndCapsTheEvents)
{
    struct Case {
        int mission, level, total;
        int nextMission, nextTotal;  // nextMission 0: unchanged
    };
    // Finishing level index 4 of mission 4 with 20 levels open moves the selection on to mission 1
    // and keeps the total at 20. Replaying mission 1's first level with 5 open changes neither.
    for (const Case& c : {Case{4, 4, 20, 1, 20}, Case{1, 0, 5, 0, 5}}) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level) + " of " + std::to_string(c.total));
        newGame();
        set(Keys::totalLevels, c.total);
        startLevel(c.mission, c.level);
        // Completion is called directly, so no kills are needed. The 7.1 s that follow take the
        // game just past the moment the dialog opens.
        gameplay->ShowGameComplete();
        runGameSeconds(7.1);
        ASSERT_TRUE(gameplay->GameCompleteDialog->activeSelf());
        EXPECT_EQ(get(Keys::MissionSelected), c.nextMission ? c.nextMission : c.mission);
        if (c.nextMission) {
            EXPECT_EQ(get(Keys::MissionNext), c.nextMission);
        }
        EXPECT_EQ(get(Keys::totalLevels), c.nextTotal);
        EXPECT_EQ(get(Keys::TotalCompleteLevel), 2);
    }
    struct EventCase {
        int opened, played, expect;
    };
    // Finishing the newest open event 3 opens number 4, but finishing 4 leaves the value at 4. The
    // campaign's own total must stay untouched in both cases.
    for (const EventCase& c : {EventCase{3, 3, 4}, EventCase{4, 4, 4}}) {
        SCOPED_TRACE("event " + std::to_string(c.played) + " of " + std::to_string(c.opened));
        newGame();
        set(Keys::EventtotalLevels, c.opened);
        startEvent(c.played);
        gameplay->ShowGameComplete();
        runGameSeconds(7.1);
        EXPECT_EQ(get(Keys::EventtotalLevels), c.expect);
        EXPECT_EQ(get(Keys::totalLevels), 1);
    }
}

// --- Leaving ---------------------------------------------------------------------------------

TEST_F(MissionSceneTest, DialogButtonsLoadTheirSceneBehindTheTips)
{
    struct Case {
        const char* button;  // path below HUD
        bool win;
        const char* scene;
        int energyChange;
    };
    // Only the restart costs energy, one unit. Both ways back to the menu are free.
    for (const Case& c : {Case{"GameCompleteDialog/NextButton", true, "MainMenu", 0},
                          Case{"GameFailDialog/RestartButton", false, "Gameplay", -1},
                          Case{"GameFailDialog/HomeButton", false, "MainMenu", 0}}) {
        SCOPED_TRACE(c.button);
        newGame();
        auto& probe = engine().emplaceSystem<UnloadProbe>();
        set(Keys::UserEnergy, 0);
        startLevel(2, 1);
        if (c.win) gameplay->ShowGameComplete();
        else gameplay->ShowGameOver();
        runUntil([&] { return c.win ? gameplay->GameCompleteDialog->activeSelf() : gameplay->GameFailDialog->activeSelf(); },
                 20.0);
        // Read once the dialog is up, so that anything the end of the level itself changes is not
        // put down to the button.
        const int energy = get(Keys::UserEnergy);
        const int starts = gameStarts();
        eng::GameObject* buttonObject = engine().find(std::string("HUD/") + c.button);
        ASSERT_NE(buttonObject, nullptr);
        auto* button = buttonObject->getComponent<eng::Button>();
        ASSERT_NE(button, nullptr);
        button->click();
        // An open end dialog freezes the game. The button has to set the speed back to normal, or
        // the loading and the next scene would start at a standstill.
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(gameplay->Loading->activeSelf());
        EXPECT_EQ(get(Keys::UserEnergy), energy + c.energyChange);
        EXPECT_EQ(LevelSelectionScript::isHomeClick, c.win ? 1 : 0) << "Next tells the menu where to return";
        button->click();  // a second press while loading changes nothing
        EXPECT_EQ(get(Keys::UserEnergy), energy + c.energyChange);

        // These labels belong to the mission scene and go away with it. They are held as Refs and
        // tested before each read.
        eng::Ref<eng::Text> tip = gameplay->LoadingDatatext;
        eng::Ref<eng::Text> percent = gameplay->LoadingText;
        std::vector<std::string> tips;
        std::string lastPercent;
        probe.onUnload = [&](eng::Scene&) { lastPercent = percent ? percent->text : "<no label>"; };
        // The scenes are told apart by address because the restart loads a scene of the same name,
        // and comparing names would miss that change.
        const eng::Scene* mission = &engine().activeScene();
        // Gives up after 1200 frames, so a load that never finishes fails the test instead of
        // hanging it.
        for (int frame = 0; frame < 60 * 20 && &engine().activeScene() == mission; ++frame) {
            if (tip && !tip->text.empty() && (tips.empty() || tips.back() != tip->text)) tips.push_back(tip->text);
            engine().runFrames(1);
        }
        // The hook refers to lastPercent and percent, which end with this pass of the loop.
        probe.onUnload = nullptr;
        EXPECT_EQ(engine().activeScene().name(), c.scene);
        // Guards the index size() - 5 below. The tips are counted from the end because the label
        // may already hold some other text when the loop starts.
        ASSERT_GE(tips.size(), 5u);
        EXPECT_EQ(tips[tips.size() - 5], "Tip: Upgrade Magazine for reducing reload time.");
        EXPECT_EQ(tips.back(), "Tip: Play Event mode to get extra reward.");
        EXPECT_EQ(lastPercent, "100 %");
        if (std::string(c.scene) == "Gameplay") {
            // A restart must report exactly one new start and begin with the game-over state
            // cleared.
            EXPECT_EQ(gameStarts(), starts + 1);
            EXPECT_FALSE(GameplayScript::isgameover);
        }
    }
}

// --- HUD -------------------------------------------------------------------------------------

TEST_F(MissionSceneTest, ScannerMarksTheLivingEnemiesAndPauseFreezesIt)
{
    set(Keys::Scanner, 1);
    startLevel(1, 2);
    immortalPlayer();
    confirmBriefing();
    runGameSeconds(0.1);
    for (auto& e : manager->LevelEnemies) EXPECT_FALSE(anyOutlined(*e)) << "no marks before the scanner";

    gameplay->ScannerButtonClicked();
    EXPECT_EQ(get(Keys::Scanner), 0);
    EXPECT_EQ(gameplay->ScannerText->text, "0");
    EXPECT_TRUE(gameplay->OutLineSystmm->activeSelf());
    // The marks are not on the bodies right after the click. A frame has to pass before they can
    // be read.
    engine().runFrames(1);
    for (auto& e : manager->LevelEnemies) EXPECT_TRUE(outlined(*e)) << e->name();

    // A kill takes the mark off that body only.
    kill(*enemy(0));
    engine().runFrames(1);
    EXPECT_FALSE(anyOutlined(*enemy(0)));
    EXPECT_TRUE(outlined(*enemy(1)));

    runGameSeconds(3.0);
    // Three seconds in, the countdown reads 7. The exact remaining time is kept next, to compare
    // it after the pause.
    EXPECT_EQ(gameplay->ScannerCount->text, "7");
    const float left = gameplay->scannerCount;
    gameplay->PauseButtonClicked();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(gameplay->PauseDialog->activeSelf());
    // Pausing can bring up an advertisement, which is closed so that it does not stand in the way
    // of the checks that follow.
    if (ads().adShowing()) ads().closeShownAd();
    // Runs the engine's own seconds, since game seconds do not pass while the time scale is 0. The
    // countdown must not move meanwhile.
    engine().runSeconds(2.0);
    EXPECT_FLOAT_EQ(gameplay->scannerCount, left);
    EXPECT_TRUE(outlined(*enemy(1)));
    gameplay->ResumeButtonClicked();
    // Runs just past the time that was left at the pause, so the scanner ends on its original
    // schedule.
    runGameSeconds(left + 0.1);
    EXPECT_FALSE(gameplay->scannerB);
    EXPECT_FALSE(gameplay->OutLineSystmm->activeSelf());
    for (auto& e : manager->LevelEnemies) {
        if (e) {
            EXPECT_FALSE(anyOutlined(*e)) << "marks go with the scanner";
        }
    }
    gameplay->ScannerButtonClicked();  // none left
    EXPECT_FALSE(gameplay->scannerB);
}

TEST_F(MissionSceneTest, EnemyHealthBarShowsTheHitEnemysHealth)
{
    startLevel(1, 0);
    immortalPlayer();
    confirmBriefing();
    runGameSeconds(0.1);
    // Looks for the mesh named "Fill" among the direct children of the character's health bar. It
    // returns null when the component, the bar or that child is missing.
    auto fillOf = [](eng::GameObject& who) -> eng::Transform* {
        auto* damage = who.getComponent<CharacterDamage>();
        if (!damage || !damage->healthBar) return nullptr;
        eng::Transform& bar = damage->healthBar->transform();
        for (int i = 0; i < bar.childCount(); ++i)
            if (bar.child(i)->gameObject().name() == "Fill") return bar.child(i);
        return nullptr;
    };
    eng::Transform* fill = fillOf(*enemy(0));
    ASSERT_NE(fill, nullptr) << "the enemy template's bar has a Fill mesh";
    // Width and centre of an undamaged bar. The expected values below are fractions of these, so
    // they do not depend on the size set in the template.
    const float full = fill->localScale().x;
    const float centre = fill->localPosition().x;
    auto* damage = enemy(0)->getComponent<CharacterDamage>();
    damage->ApplyDamage(25.0f, {0, 0, 1}, {0, 10, 0}, nullptr, true, false);
    engine().runFrames(1);
    // A hit of 25 takes a quarter of the width and the next one of 50 leaves 0.25, so the width
    // follows the remaining share of the health.
    EXPECT_NEAR(fill->localScale().x, full * 0.75f, full * 0.01f);
    damage->ApplyDamage(50.0f, {0, 0, 1}, {0, 10, 0}, nullptr, true, false);
    engine().runFrames(1);
    EXPECT_NEAR(fill->localScale().x, full * 0.25f, full * 0.01f);
    // The left end stays where it was: the drained part is the right one.
    EXPECT_NEAR(fill->localPosition().x - fill->localScale().x * 0.5f, centre - full * 0.5f, 1e-4f);
    // The bar turns to the player's camera: its fill is on the face toward -Z.
    {
        eng::Transform& bar = damage->healthBar->transform();
        eng::Vec3 away = bar.position() - eng::Camera::main(engine())->transform().position();
        // The height difference is dropped so that only the turn about the vertical axis is
        // compared. A dot product above 0.99 allows about 8 degrees of error.
        away.y = 0.0f;
        const eng::Vec3 forward = bar.rotation() * eng::Vec3(0, 0, 1);
        EXPECT_GT(glm::dot(eng::Normalized(away), forward), 0.99f);
    }
    eng::Transform* other = fillOf(*enemy(1));
    ASSERT_NE(other, nullptr);
    EXPECT_FLOAT_EQ(other->localScale().x, full) << "another enemy's bar is untouched";
    kill(*enemy(0));
    engine().runFrames(1);
    EXPECT_FALSE(fill->gameObject().activeSelf()) << "an empty bar shows nothing";
}

// --- Events ----------------------------------------------------------------------------------

TEST_F(MissionSceneTest, EventAlertsBringOneReinforcementEach)
{
    startEvent(1);
    immortalPlayer();
    confirmBriefing();
    const int spawns = manager->enemyArray;
    // Without a sixth spawn point there would be no reinforcement to test and the loop below would
    // pass without checking anything.
    ASSERT_GT(spawns, 5);
    // The first five slots are filled at the start, and the later ones stay empty until an alert.
    for (int i = 0; i < spawns; ++i) EXPECT_EQ(enemy(i) != nullptr, i < 5) << i;
    for (int alert = 1; alert <= spawns - 5; ++alert) {
        manager->ListionrangeEvnt();
        // Alert 1 fills slot 5, alert 2 slot 6, and so on. The new enemy stands at the spawn point
        // of the same index.
        eng::GameObject* added = enemy(4 + alert);
        ASSERT_NE(added, nullptr) << "alert " << alert;
        EXPECT_EQ(added->transform().position(), manager->EvntLvl[1]->transform().child(4 + alert)->position());
        EXPECT_FLOAT_EQ(added->getComponent<NPCAttack>()->damage, 0.4f);
        // The next slot must still be empty, which shows that one alert brings one enemy. After
        // the last alert there is no next slot to look at.
        if (4 + alert + 1 < spawns) {
            EXPECT_EQ(enemy(4 + alert + 1), nullptr);
        }
        EXPECT_EQ(manager->val, alert);
    }
    EXPECT_FALSE(enemy(0)->getComponent<AI>()->huntPlayer);  // index 0 is never alerted this way
    // The whole scene is counted, so an enemy created without being entered in a slot would be
    // noticed too. With every spawn point used, another alert adds nobody.
    const size_t before = engine().activeScene().findObjectsOfType<AI>().size();
    manager->ListionrangeEvnt();
    EXPECT_EQ(engine().activeScene().findObjectsOfType<AI>().size(), before);
}

TEST_F(MissionSceneTest, EnergyVideoOnBothEndDialogsOffersTheVideoOnlyWhenOneCanBeShown)
{
    struct Case {
        const char* button;  // path below HUD
        bool win;
        bool testAds;
    };
    for (const Case& c : {Case{"GameFailDialog/RefilEnergy/VideoEnergy", false, true},
                          Case{"GameCompleteDialog/EnergyPanel/VideoEnergy", true, true},
                          Case{"GameFailDialog/RefilEnergy/VideoEnergy", false, false}}) {
        SCOPED_TRACE(std::string(c.button) + (c.testAds ? " with test ads" : " without ads"));
        newGame(c.testAds);
        ads().Initialize();  // as the boot does
        set(Keys::UserEnergy, 4);
        startLevel(1, 0, 0, 0);
        if (c.win) gameplay->ShowGameComplete();
        else gameplay->ShowGameOver();
        runUntil([&] { return c.win ? gameplay->GameCompleteDialog->activeSelf() : gameplay->GameFailDialog->activeSelf(); },
                 20.0);
        if (ads().adShowing()) ads().closeShownAd();  // the interstitial of the mission's end
        // The end-of-level advertisement has to be gone first, or the later check that an ad is
        // showing could be met by the wrong one.
        engine().runFrames(2);
        // Taken after the dialog has opened because a win adds energy of its own. The video's 5
        // are measured against this value.
        const int energy = get(Keys::UserEnergy);
        const std::string path = std::string("HUD/") + c.button;
        auto* caption = eng::UISystem::findText(engine(), path);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text, c.testAds ? "+5  VIDEO" : "No video available");
        std::string error;
        // The tap goes through the UI system by path instead of calling the button directly, and
        // the error text says why it was refused.
        ASSERT_TRUE(engine().system<eng::UISystem>()->tap(path, &error)) << error;
        engine().runFrames(3);
        if (!c.testAds) {
            // Without an ad to show, the button can still be tapped but must not change the stock.
            EXPECT_EQ(get(Keys::UserEnergy), energy);
            continue;
        }
        ASSERT_TRUE(ads().adShowing());
        // The reward is tied to watching the video to the end, so the ad is completed here and not
        // merely closed.
        ads().completeShownAd();
        engine().runFrames(2);
        EXPECT_EQ(get(Keys::UserEnergy), energy + 5);
        EXPECT_TRUE(gameplay->collected->activeSelf());
    }
}

} // namespace

namespace missiontest {

// A rifle number edited out of its range still arms the player: the nearest rifle is fitted.
TEST_F(RealMissionFixture, ARifleNumberOutOfRangeFitsTheNearestRifle)
{
    // Stored numbers and the rifle they should lead to. The valid range is 1 to 6, so 99 and 7
    // become 6 while 0 and -5 become 1. The smallest 32-bit value is included because subtracting
    // from it would overflow.
    const struct {
        int32_t stored;
        int rifle;
    } cases[] = {{99, 6}, {-5, 1}, {std::numeric_limits<int32_t>::min(), 1}, {7, 6}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        newGame();
        // Written straight into the preferences under the key's name, which puts the raw number in
        // place before the level start reads it.
        prefs().SetInt(Keys::GunSelected.name, c.stored);
        startLevel(1, 0);
        ASSERT_TRUE(manager->playerWeapn);
        ASSERT_TRUE(manager->ThisWeaponBehavior);
        // The behaviours are offset by one from the rifle numbers: a stored 99 is held to rifle 6
        // and found at index 7, a stored -5 to rifle 1 at index 2.
        EXPECT_EQ(manager->ThisWeaponBehavior.get(), manager->playerWeapn->behaviourAt(c.rifle + 1));
    }
}

} // namespace missiontest
