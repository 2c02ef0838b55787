// How a mission is won or lost: kills counted by each mission's rules,
// forbidden kills, alerts and the RESCUE clock, escapes, the hostage's death
// and the team's loss, event reinforcements.
#include "MissionFixture.h"

using namespace missiontest;

namespace {

// Fixture shared by the tests of this suite. MissionFixture supplies the engine, the manager and
// the clock helpers; this class adds trigger entry through the real physics step, a character
// outside the level's own roster, and a crosshair check that tolerates missing objects.
class MissionRulesTest : public MissionFixture {
protected:
    // Moves an object into a trigger volume and lets the physics report it.
    void driveInto(eng::GameObject& who, const eng::GameObject& triggerObject)
    {
        // Teleporting onto the volume's origin makes the overlap certain without depending on a
        // path. The handler's effect can be checked only after the frames that follow, because
        // setting a position does not by itself report a trigger.
        who.transform().setPosition(triggerObject.transform().position());
        engine.runFrames(3);
    }
    // Places one unarmed character 30 units in front of the enemies' depth and runs a frame before
    // returning it. The tag decides how the mission's rules judge its death, so the caller must
    // choose it to suit the rule under test.
    eng::GameObject& extraCharacter(const std::string& name, const std::string& tag)
    {
        SoldierOptions o;
        o.name = name;
        o.tag = tag;
        o.armed = false;
        o.position = {0, 0, kEnemyZ - 30};
        eng::GameObject& who = buildSoldier(engine.activeScene(), o);
        engine.runFrames(1);
        return who;
    }
    // A missing player or a crosshair that was never created also reads as not shown, so a false
    // result does not prove that a crosshair exists and was hidden.
    bool crosshairShown() const
    {
        auto* player = engine.findObjectOfType<FPSPlayer>();
        return player && player->CrosshairGuiObjInstance && player->CrosshairGuiObjInstance->activeSelf();
    }
};

// The win must arrive on the third kill and not before: after two of three kills isgameover is
// still false, and the third sets both isgameover and isGameComplete along with half speed and
// hidden controls.
TEST_F(MissionRulesTest, AwpCountsEveryKillAndCompletesAtTheRequiredCount)
{
    startLevel(1, 0);
    confirmBriefing();
    run(0.2);
    kill(*enemy(0));
    kill(*enemy(1));
    EXPECT_EQ(GameplayScript::count, 2);
    EXPECT_EQ(gameplay->aliveText->text, "Alive 2/3");
    EXPECT_FALSE(GameplayScript::isgameover);
    EXPECT_EQ(get(Keys::Totalkill), 2);

    kill(*enemy(2));
    EXPECT_EQ(GameplayScript::count, 3);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_TRUE(GameplayScript::isGameComplete);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_FALSE(crosshairShown());
    for (auto& group : gameplay->GameButtons) EXPECT_FALSE(group->activeSelf());
    // Two events with the same wording are expected, differing only in the leading space. The
    // first number is the level index and the last the mission, so startLevel(1, 0) gives 0 and 1.
    EXPECT_TRUE(analytics->sent(" Game Complete  0Mission Started 1"));
    EXPECT_TRUE(analytics->sent("Game Complete  0Mission Started 1"));
}

// Runs one kill per row in a freshly started level and compares the count, the end of the mission
// and the warning panel. counted and over are separate because a wrong victim can be ignored, as
// in missions 3 and 4, or can end the mission at once, as in mission 2.
TEST_F(MissionRulesTest, EachMissionCountsItsOwnTargets)
{
    // mission, level, victim (-1: a character tagged "Flesh"; -2: an unmarked enemy), counted, over
    struct Case {
        int mission, level, victim;
        bool counted, over;
        const char* warning;  // nullptr: the panel stays hidden
    };
    const Case cases[] = {
        {1, 0, 0, true, false, nullptr},
        {2, 1, 0, true, false, nullptr},  // a guard after the RESCUE clock passed 9.5 s
        {2, 1, -1, false, true, "Warning! You have deviated from the objective"},
        {3, 0, 0, true, false, nullptr},
        {3, 2, -2, true, false, nullptr},  // COVERT 2 names nobody: unmarked enemies count
        {3, 2, -1, false, false, "Kill specified Target only!"},
        {3, 0, -1, false, false, "Kill marked targets only!"},  // the panel keeps its authored text
        {4, 0, 0, true, false, nullptr},
        {4, 0, -2, false, false, nullptr},  // an enemy that is not a "Sniper"
        {4, 0, -1, false, false, "Kill Sniper only!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level) + " victim " + std::to_string(c.victim));
        startLevel(c.mission, c.level);
        confirmBriefing();
        // Ten seconds take the RESCUE clock beyond its 9.5 s mark. With a shorter wait the guard
        // in the mission 2 row would fall under the early-kill rule, and its expected "not over"
        // would no longer hold.
        runGameSeconds(10.0);
        eng::GameObject* victim = nullptr;
        // Values of 0 and up index the level's enemies, and -2 takes the last slot, enemyArray -
        // 1. For -1, mission 2 uses the level's own hostage, while the other missions get an added
        // civilian.
        if (c.victim >= 0) victim = enemy(c.victim);
        else if (c.victim == -2) victim = enemy(manager->enemyArray - 1);
        else if (c.mission == 2) victim = manager->missionPlayer(c.level);
        else victim = &extraCharacter("Civilian", "Flesh");
        ASSERT_NE(victim, nullptr);
        kill(*victim);
        EXPECT_EQ(GameplayScript::count, c.counted ? 1 : 0);
        EXPECT_EQ(GameplayScript::isgameover, c.over);
        EXPECT_EQ(warningPanel()->activeSelf(), c.warning != nullptr);
        if (c.warning) {
            EXPECT_EQ(warningText(), c.warning);
        }
        // In mission 4 a civilian's death does not end the level, but every level enemy then
        // carries a damage of 5.
        if (c.mission == 4 && c.victim == -1) {
            for (auto& e : manager->LevelEnemies) EXPECT_FLOAT_EQ(e->getComponent<NPCAttack>()->damage, 5.0f);
        }
        // Count and the game-over flag are static and outlive a level, so without this reset one
        // row's kill would carry into the next row's expected 0 or 1.
        resetStatics();
    }
}

// A guard killed at 5 s, before the 9.5 s mark, has two results at once: the kill still raises
// count to 1, and the mission is lost. Counting and failing are therefore independent outcomes of
// one kill.
TEST_F(MissionRulesTest, RescueGuardKilledTooEarlyCountsAndStillFails)
{
    startLevel(2, 0);
    runGameSeconds(5.0);
    kill(*enemy(1));
    EXPECT_EQ(GameplayScript::count, 1);
    EXPECT_TRUE(KitSceneManager::playerDieAny);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(warningText(), "Too Early. Wait for the other guard.");
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

TEST_F(MissionRulesTest, RescueEarlyAlertKillsTheHostageTwoSecondsLater)
{
    startLevel(2, 0);
    runGameSeconds(4.0);
    // The alert changes the guards immediately, with a range of 300 and the hunt switched on,
    // while the warning text is checked only after a short run.
    manager->ListionrangeMission();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(enemy(i)->getComponent<AI>()->shootRange, 300.0f);
        EXPECT_TRUE(enemy(i)->getComponent<AI>()->huntPlayer);
    }
    runGameSeconds(0.05);
    EXPECT_EQ(warningText(), "Enemies alerted!");
    EXPECT_FALSE(GameplayScript::isgameover);
    // Brackets the two-second delay: 0.05 + 1.9 = 1.95 s after the alert the mission is still
    // running, and another 0.15 s brings it to 2.1 s, when it must be over.
    runGameSeconds(1.9);
    EXPECT_FALSE(GameplayScript::isgameover);
    runGameSeconds(0.15);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

// An alert after the clock has parked at 10 s takes a different branch from an early one: no
// hostage dies at once, the limit becomes 100 s, and the guards' range drops to 0 instead of
// rising to 300.
TEST_F(MissionRulesTest, RescueLateAlertLetsTheClockRunToItsLimit)
{
    startLevel(2, 0);
    runGameSeconds(12.0);
    EXPECT_NEAR(KitSceneManager::TimeStart, 10.0f, 0.05f);  // waits at 10 s until an alert
    manager->ListionrangeMission();
    runGameSeconds(0.05);
    EXPECT_FLOAT_EQ(manager->TimeEnd, 100.0f);
    EXPECT_EQ(enemy(0)->getComponent<AI>()->shootRange, 0.0f);
    EXPECT_FALSE(warningPanel()->activeSelf());

    // Return fire comes 10 s after the first alert...
    runGameSeconds(9.8);
    // At 0.05 + 9.8 = 9.85 s after the alert no guard may have turned yet; the next 0.3 s reaches
    // 10.15 s, past the ten-second delay.
    for (int i = 0; i < 3; ++i) EXPECT_NE(enemy(i)->getComponent<AI>()->state(), AIState::Turn) << i;
    runGameSeconds(0.3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enemy(i)->getComponent<AI>()->state(), AIState::Turn) << i;
    // ... and at once after a later one.
    runGameSeconds(3.0);
    manager->ListionrangeMission();
    runGameSeconds(0.05);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(enemy(i)->getComponent<AI>()->state(), AIState::Turn) << i;

    // Running the difference brings the clock to 99.9 whatever it reads now, so small frame errors
    // from the earlier steps do not add up. From about 23.2 this is some 76.7 s, and the 0.3 s
    // after it crosses the limit of 100.
    runGameSeconds(99.9 - KitSceneManager::TimeStart);
    EXPECT_FALSE(GameplayScript::isgameover);
    runGameSeconds(0.3);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(warningText(), "You need to be faster");
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

TEST_F(MissionRulesTest, RescueClockExpiresPerLevelIndex)
{
    struct Case {
        int level;
        bool limited;
        // Compared only when limited is true, so the 0 given for level 2 is never checked.
        float resetTo;
    };
    for (const Case& c : {Case{0, true, 60.0f}, Case{1, true, 80.0f}, Case{2, false, 0.0f}, Case{3, true, 90.0f},
                          Case{4, true, 90.0f}}) {
        SCOPED_TRACE(c.level);
        startLevel(2, c.level);
        // Eleven seconds put the clock past the early-alert rule, so the alert that follows
        // releases the clock and does not schedule a hostage's death.
        runGameSeconds(11.0);
        manager->ListionrangeMission();
        runGameSeconds(0.05);
        manager->TimeEnd = 100.0f;  // RESCUE 2 never raises it; give it the chance to run out anyway
        // Starting at 99.5 and running 0.6 s crosses 100 by about 0.1 s, which avoids playing
        // through the whole limit.
        KitSceneManager::TimeStart = 99.5f;
        runGameSeconds(0.6);
        EXPECT_EQ(GameplayScript::isgameover, c.limited);
        if (c.limited) {
            // After the reset the clock has already moved on a little, so level 0 reads roughly
            // 60.1 and not exactly 60. The tolerance covers the whole 0.6 s step.
            EXPECT_NEAR(KitSceneManager::TimeStart, c.resetTo, 0.7f);  // and counts on
            EXPECT_EQ(warningText(), "You need to be faster");
        }
        resetStatics();
    }
}

// Follows a single hostage kill through its timed stages, so each run adds to the time since that
// kill: checks fall at 1.95, 2.05, 2.55, 3.55, 5.05 and 5.6 s. Changing one step shifts all the
// later checks.
TEST_F(MissionRulesTest, HostageCutSceneRunsInOrder)
{
    startLevel(2, 4);
    confirmBriefing();
    runGameSeconds(12.0);
    eng::GameObject* hostageA = manager->missionPlayer(4);
    eng::GameObject* hostageB = actor(4, 0);
    ASSERT_EQ(hostageB->name(), "HostageB");
    kill(*hostageB);

    // At once: the death camera, the reason, half speed, no controls.
    EXPECT_EQ(warningText(), "Warning! You have deviated from the objective");
    EXPECT_TRUE(manager->levelCamera(4)->activeSelf());
    EXPECT_EQ(failReason(), "Hostages were Killed");
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(GameplayScript::count, 0);
    EXPECT_FALSE(flag(hostageA, "Dying"));

    // 2 s: the executioners fire and the hostages fall; the brains stop.
    runGameSeconds(1.95);
    EXPECT_FALSE(flag(hostageA, "Dying"));
    runGameSeconds(0.1);
    EXPECT_TRUE(flag(hostageA, "Dying"));
    EXPECT_TRUE(flag(hostageB, "Dying"));
    EXPECT_GT(manager->M2L2Enemy3->getComponent<NPCAttack>()->shotsFired, 0);
    EXPECT_GT(manager->M2L5Enemy7->getComponent<NPCAttack>()->shotsFired, 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(enemy(i)->getComponent<AI>()->enabled()) << i;
    // At 2.05 s the hostages are down but the failure has not been reported, which keeps the 2 s
    // and 2.5 s stages distinct.
    EXPECT_FALSE(analytics->sent("Game Fail  4Mission Started 2"));

    // 2.5 s: the failure sequence; its dialog 3 s of game time later, then time stops.
    runGameSeconds(0.5);
    EXPECT_TRUE(analytics->sent(" Game Fail  4Mission Started 2"));
    EXPECT_TRUE(analytics->sent("Game Fail  4Mission Started 2"));
    runGameSeconds(1.0);
    EXPECT_TRUE(gameplay->levelFailedImage->activeSelf());
    runGameSeconds(1.5);
    EXPECT_TRUE(gameplay->ImageEffect->activeSelf());
    EXPECT_FALSE(gameplay->GameFailDialog->activeSelf());
    // The dialog is due at 2.5 + 3 = 5.5 s; the previous check at 5.05 s must still find it
    // closed, and this step reaches 5.6 s.
    runGameSeconds(0.55);
    EXPECT_TRUE(gameplay->GameFailDialog->activeSelf());
    EXPECT_FALSE(gameplay->levelFailedImage->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

TEST_F(MissionRulesTest, HostageCutSceneCameraPerLevel)
{
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        startLevel(2, level);
        runGameSeconds(11.0);
        kill(*actor(level, 0));
        // The camera object belongs to level 2 alone. The null test lets a missing object count as
        // inactive when level 3 is loaded.
        EXPECT_EQ(actor(2, 2) && actor(2, 2)->activeSelf(), level == 2);
        runGameSeconds(2.1);
        EXPECT_TRUE(flag(actor(level, 0), "Dying"));
        // Level 3 has a second character who must fall as well, although only the first was killed
        // directly.
        if (level == 3) {
            EXPECT_TRUE(flag(actor(3, 1), "Dying"));
        }
        resetStatics();
    }
}

// Two routes to the same failure overlap: the alert at 4 s schedules a death for 6 s, and the
// guard killed at 4.5 s ends the mission first.
TEST_F(MissionRulesTest, ASecondFailureAfterTheEndChangesNothing)
{
    startLevel(2, 0);
    runGameSeconds(4.0);
    manager->ListionrangeMission();  // "Enemies alerted!": the hostage dies in 2 s
    runGameSeconds(0.5);
    kill(*enemy(0));                 // a guard too early: the hostage dies now
    ASSERT_TRUE(GameplayScript::isgameover);
    // Six seconds outlast both the pending death, 1.5 s away, and the 2.5 s wait before the
    // failure is reported, so a second report would have had time to appear.
    runGameSeconds(6.0);
    // One cut-scene, one failure: the scheduled death found the mission over.
    int failures = 0;
    // Each failure sends two texts that differ by a leading space. Exact comparison matches only
    // the one without it, so one failure gives 1 and not 2.
    for (const AnalyticsEvent& e : analytics->events())
        if (e.text == "Game Fail  0Mission Started 2") ++failures;
    EXPECT_EQ(failures, 1);
}

TEST_F(MissionRulesTest, PlayerDeathAfterAWinDoesNotFail)
{
    startLevel(1, 0);
    confirmBriefing();
    for (int i = 0; i < 3; ++i) kill(*enemy(i));
    ASSERT_TRUE(GameplayScript::isGameComplete);
    // Die is called after completion is set, so the finished mission must keep its result: the win
    // dialog still opens and no failure event goes out.
    engine.findObjectOfType<FPSPlayer>()->Die();
    runGameSeconds(8.0);
    EXPECT_FALSE(gameplay->GameFailDialog->activeSelf());
    EXPECT_TRUE(gameplay->GameCompleteDialog->activeSelf());
    EXPECT_FALSE(analytics->sent("Game Fail  0Mission Started 1"));
}

TEST_F(MissionRulesTest, CovertTargetReachingItsEscapeFailsTheLevel)
{
    startLevel(3, 0);
    confirmBriefing();
    run(0.1);
    eng::GameObject* drugLord = actor(0, 0);
    eng::GameObject* escape = actor(0, 1);
    // The escape volume acts through this component. Stopping here separates a badly built level
    // from a rule that did not fire.
    ASSERT_NE(escape->getComponent<failHnadler>(), nullptr);
    driveInto(*drugLord, *escape);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "Drug Lord Escaped");
    // The getaway boat of the COVERT record starts, its bosses and line go.
    EXPECT_TRUE(actor(4, 2)->getComponent<eng::Animator>()->enabled());
    for (int i : {0, 1, 3}) EXPECT_FALSE(actor(4, i)->activeSelf()) << i;
}

// Counterpart of the escape test above: the same target enters the same volume, but dead. The hit
// renames it "Killed", stops its path and hides its first child, and its body no longer triggers
// the failure. One kill does not finish this level, so isgameover stays false throughout.
TEST_F(MissionRulesTest, KilledTargetEnteringTheEscapeDoesNothing)
{
    startLevel(3, 0);
    confirmBriefing();
    run(0.1);
    eng::GameObject* drugLord = actor(0, 0);
    shoot(*drugLord);
    EXPECT_EQ(drugLord->name(), "Killed");
    EXPECT_EQ(GameplayScript::count, 1);
    EXPECT_TRUE(LocalCharacterDamage::isdead);
    EXPECT_TRUE(flag(drugLord, "Dying"));
    EXPECT_FALSE(drugLord->transform().child(0)->gameObject().activeSelf());
    EXPECT_TRUE(drugLord->getComponent<PathMover>()->stopped());
    shoot(*drugLord);  // a second hit on the body counts nothing
    EXPECT_EQ(GameplayScript::count, 1);

    driveInto(*drugLord, *actor(0, 1));
    EXPECT_FALSE(GameplayScript::isgameover);
}

TEST_F(MissionRulesTest, RescueTruckThroughTheGateFailsTheLevel)
{
    startLevel(2, 3);
    run(0.1);
    eng::GameObject* truck = actor(3, 2);
    ASSERT_EQ(truck->name(), "1");
    // The trigger is the first child of the gate actor, not the actor itself, so the truck has to
    // be moved to the child's position.
    driveInto(*truck, actor(3, 3)->transform().child(0)->gameObject());
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "They Escaped");
    EXPECT_TRUE(flag(truck, "TruckFail"));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(enemy(i)->activeSelf()) << i;
    // Index 2 is the truck, which is left out because it has to play its own "TruckFail" state.
    for (int i : {0, 1, 3}) EXPECT_FALSE(actor(3, i)->activeSelf()) << i;
}

TEST_F(MissionRulesTest, RescueDriverKilledStallsTheTruck)
{
    startLevel(2, 3);
    run(0.1);
    eng::GameObject* truck = actor(3, 2);
    // The driver is the truck's second child. The null check turns a missing child into a clear
    // assertion failure instead of a crash.
    eng::GameObject* driver = truck->transform().child(1) ? &truck->transform().child(1)->gameObject() : nullptr;
    ASSERT_NE(driver, nullptr);
    shoot(*driver);
    EXPECT_EQ(driver->name(), "Killed");
    // The hit lands on the driver, yet the "Dying" flag, the hidden first child and the stopped
    // path are all checked on the truck, so the driver's death has to be passed up to his parent.
    EXPECT_TRUE(flag(truck, "Dying"));
    EXPECT_FALSE(truck->transform().child(0)->gameObject().activeSelf());
    EXPECT_TRUE(truck->getComponent<PathMover>()->stopped());
}

TEST_F(MissionRulesTest, InterrogatorSitsDownAndBecomesATargetThenEscapes)
{
    startLevel(2, 2);
    runGameSeconds(20.5);
    confirmBriefing();
    eng::GameObject* interrogator = actor(2, 1);
    // Brackets the start of the walk: 9.9 s after the briefing is confirmed he has not moved, and
    // at 10.1 s his path runs from the position of actor 4.
    runGameSeconds(9.9);
    EXPECT_FALSE(failHnadler::isWalking);
    EXPECT_FALSE(interrogator->getComponent<PathMover>()->enabled());
    runGameSeconds(0.2);
    EXPECT_TRUE(failHnadler::isWalking);
    EXPECT_TRUE(interrogator->getComponent<PathMover>()->enabled());
    EXPECT_EQ(interrogator->transform().position(), actor(2, 4)->transform().position());

    // The first volume seats him: it moves him to actor 3's position, starts "Talk", renames him
    // "Guards" and switches itself off. Only the second volume, entered next, loses the mission.
    driveInto(*interrogator, *actor(2, 6));
    EXPECT_EQ(interrogator->name(), "Guards");
    EXPECT_FALSE(actor(2, 6)->activeSelf());
    EXPECT_TRUE(flag(interrogator, "Talk"));
    EXPECT_EQ(interrogator->transform().position(), actor(2, 3)->transform().position());

    driveInto(*interrogator, *actor(2, 7));
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(warningText(), "Interrogator Escaped");
    EXPECT_EQ(failReason(), "Hostages were Killed");
}

TEST_F(MissionRulesTest, RescueTwoAlertMakesTheInterrogatorSprintUnlessHisWalkBegan)
{
    startLevel(2, 2);
    runGameSeconds(1.0);
    // An alert at 1 s would be an early one in level 0 and kill the hostage. Here it starts the
    // walk at once, at speed 6 and with "Run" set, far ahead of the usual wait.
    manager->ListionrangeMission();
    runGameSeconds(0.05);
    eng::GameObject* interrogator = actor(2, 1);
    EXPECT_TRUE(failHnadler::isWalking);
    EXPECT_FLOAT_EQ(interrogator->getComponent<PathMover>()->speed, 6.0f);
    EXPECT_TRUE(interrogator->getComponent<PathMover>()->enabled());
    EXPECT_TRUE(flag(interrogator, "Run"));
    EXPECT_FALSE(GameplayScript::isgameover);  // no clock limit and no early-alert rule here
}

TEST_F(MissionRulesTest, TacticalTeamLossFailsTheLevel)
{
    startLevel(4, 1);
    confirmBriefing();
    run(0.1);
    ASSERT_EQ(manager->LevelPlayers.size(), 4u);
    // The bound i + 1 < size leaves one member alive, so with four the loop kills three and
    // FailCount goes 3, 2, 1 without ending the mission. The last member is killed separately
    // below.
    for (size_t i = 0; i + 1 < manager->LevelPlayers.size(); ++i) {
        kill(*manager->LevelPlayers[i]);
        EXPECT_EQ(GameplayScript::FailCount, int(manager->LevelPlayers.size() - i - 1));
        EXPECT_FALSE(GameplayScript::isgameover);
    }
    EXPECT_EQ(gameplay->alivePlayer->text, "Player 1");
    // The enemies are hidden for a moment and come back to pick new targets.
    EXPECT_FALSE(enemy(0)->activeSelf());
    runGameSeconds(0.05);
    EXPECT_TRUE(enemy(0)->activeSelf());

    kill(*manager->LevelPlayers.back());
    EXPECT_EQ(GameplayScript::FailCount, 0);
    EXPECT_TRUE(GameplayScript::isgameover);
    // Rejects only a win reached by killing enough enemies; isGameComplete on its own is not ruled
    // out.
    EXPECT_FALSE(GameplayScript::isGameComplete && GameplayScript::count == GameplayScript::enemycount);
    EXPECT_EQ(failReason(), "Your team was Killed");
    EXPECT_TRUE(analytics->sent("Game Fail  1Mission Started 4"));
}

TEST_F(MissionRulesTest, EventAlertsBringOneReinforcementEach)
{
    startEvent(0);  // six spawn points
    confirmBriefing();
    ASSERT_EQ(manager->enemyArray, 6);
    // Five of the six slots are filled at the start; the last stays null until an alert brings
    // someone, so it must not be dereferenced earlier.
    EXPECT_EQ(enemy(5), nullptr);

    manager->ListionrangeEvnt();
    ASSERT_NE(enemy(5), nullptr);
    // The newcomer in slot 5 stands at spawn child 5, so slot and spawn point share an index. He
    // has no waypoint group and joins the hunt with the others.
    EXPECT_EQ(enemy(5)->transform().position(), manager->EvntLvl[0]->transform().child(5)->position());
    EXPECT_FLOAT_EQ(enemy(5)->getComponent<NPCAttack>()->damage, 0.45f);
    EXPECT_FALSE(enemy(5)->getComponent<AI>()->waypointGroup);
    EXPECT_FALSE(enemy(0)->getComponent<AI>()->huntPlayer);  // index 0 is never alerted this way
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(enemy(i)->getComponent<AI>()->huntPlayer) << i;

    const size_t before = engine.activeScene().findObjectsOfType<AI>().size();
    manager->ListionrangeEvnt();  // every spawn point is used: no one else comes
    EXPECT_EQ(engine.activeScene().findObjectsOfType<AI>().size(), before);
    // Both alerts are counted although the second brought nobody, so val cannot be read as the
    // number of reinforcements.
    EXPECT_EQ(manager->val, 2);
}

TEST_F(MissionRulesTest, EventLevelsCountEveryKill)
{
    startEvent(4);
    confirmBriefing();
    ASSERT_EQ(GameplayScript::enemycount, 10);
    // All the alerts come before the kills because each brings one enemy, and the ten slots must
    // be filled for ten kills to reach enemycount.
    for (int alert = 0; alert < 5; ++alert) manager->ListionrangeEvnt();
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(enemy(i), nullptr) << i;
        kill(*enemy(i));
    }
    EXPECT_EQ(GameplayScript::count, 10);
    EXPECT_TRUE(GameplayScript::isGameComplete);
}

TEST_F(MissionRulesTest, HeadshotIsCreditedOnlyRightAfterACountedKill)
{
    startLevel(1, 2);
    confirmBriefing();
    kill(*enemy(0));
    // A counted kill raises isDie, and headShotcall uses it up: it adds one to the level's tally
    // and to the stored total, then clears the flag. Calling it without a fresh kill would find
    // nothing to credit.
    ASSERT_TRUE(GameplayScript::isDie);
    gameplay->headShotcall();
    EXPECT_EQ(gameplay->LevelHeadShot, 1);
    EXPECT_EQ(get(Keys::Headshot), 1);
    EXPECT_FALSE(GameplayScript::isDie);
    EXPECT_TRUE(gameplay->headshotimage->activeSelf());
    gameplay->BodyShotcall();
    EXPECT_TRUE(gameplay->BodyShotimage->activeSelf());
}

} // namespace
