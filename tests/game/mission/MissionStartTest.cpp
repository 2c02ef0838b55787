// The level build, the runtime's activation and the briefing, through the
// mission scene as the level selection loads it.
#include "MissionFixture.h"

using namespace missiontest;

namespace {

// Each test loads the mission scene through the fixture, then reads what the build left in the
// manager and gameplay directors. What depends on the player's OK is read only after
// confirmBriefing(). Some of the state sits in static fields that outlive a scene, so tests that
// load several levels in a loop call resetStatics() between them.
class MissionStartTest : public MissionFixture {};

TEST_F(MissionStartTest, ActivationSendsTheStartEventAndShowsTheBanner)
{
    set(Keys::Scanner, 2);
    startLevel(3, 1);

    EXPECT_TRUE(ads->bannerShown());
    // Stops the test before size() - 2 below, which is unsigned and would wrap round with fewer
    // than two events.
    ASSERT_GE(analytics->events().size(), 2u);
    const auto& events = analytics->events();
    // The pair is found by position from the end: progression event second to last, named event
    // last. Another event sent after them during the start would shift both.
    const AnalyticsEvent& progression = events[events.size() - 2];
    const AnalyticsEvent& named = events.back();
    EXPECT_TRUE(progression.progression);
    EXPECT_EQ(progression.status, ProgressionStatus::Start);
    // The leading space belongs to the expected progression text; the named event carries the same
    // words without it.
    EXPECT_EQ(progression.text, " Game Start  1Mission Started 3");
    EXPECT_FALSE(named.progression);
    EXPECT_EQ(named.text, "Game Start  1Mission Started 3");

    // The banner line of the briefing and the HUD's starting state.
    EXPECT_EQ(manager->MissionText->text, "COVERT");
    // The label counts levels from one while the objective's key keeps the zero-based index, so
    // level index 1 reads "Level: 2" beside "Objective 3.1".
    EXPECT_EQ(manager->leveltext->text, "Level: 2");
    EXPECT_EQ(manager->Objectivetext->text, "Objective 3.1");
    EXPECT_EQ(GameplayScript::enemycount, 3);
    EXPECT_EQ(gameplay->aliveText->text, "Alive 0/3");
    EXPECT_EQ(gameplay->ScannerText->text, "2");
    for (auto& group : gameplay->GameButtons) EXPECT_FALSE(group->activeSelf());
    EXPECT_FALSE(GameplayScript::isGameStarted);
}

TEST_F(MissionStartTest, CampaignBuildShowsTheLevelAndNamesItsTargets)
{
    startLevel(2, 2);
    // Missions are numbered from one but stored from zero, so mission 2 is entry 1. The level
    // index is used unshifted inside the record.
    const Levels& rec = manager->MissionLevels[1];
    EXPECT_TRUE(rec.levels[2]->activeSelf());
    EXPECT_TRUE(rec.LevelCamera[2]->activeSelf());
    EXPECT_TRUE(rec.MissionPlayer[2]->gameObject().activeSelf());
    EXPECT_TRUE(rec.PlayerPos[2]->gameObject().activeSelf());
    for (int l : {0, 1, 3, 4}) EXPECT_FALSE(rec.levels[size_t(l)]->activeSelf()) << l;
    EXPECT_EQ(manager->Player->transform().position(), rec.PlayerPos[2]->position());
    auto* voice = manager->Objectivetext->gameObject().getComponent<eng::AudioSource>();
    EXPECT_TRUE(voice->enabled());
    EXPECT_EQ(voice->clip.path, "audio/vo/m2_l2.ogg");

    // RESCUE 2: k = 4 but only min(3, k) guards are named, and they patrol once (0 and 1).
    ASSERT_EQ(manager->enemyArray, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(enemy(i)->name(), "Guards");
        EXPECT_TRUE(enemy(i)->transform().child(1)->gameObject().activeSelf());
        EXPECT_EQ(enemy(i)->getComponent<AI>()->shootRange, 0.0f);
        EXPECT_EQ(enemy(i)->transform().position(), manager->EnemyPos[size_t(i)]->position());
        EXPECT_TRUE(enemy(i)->getComponent<AI>()->waypointGroup);
    }
    EXPECT_TRUE(enemy(0)->getComponent<AI>()->patrolOnce);
    EXPECT_TRUE(enemy(1)->getComponent<AI>()->patrolOnce);
    EXPECT_FALSE(enemy(2)->getComponent<AI>()->patrolOnce);
}

TEST_F(MissionStartTest, RescueTakesTheExecutionersOutOfTheEnemyList)
{
    startLevel(2, 1);
    // The list no longer yields this enemy, but the character still exists and is reached through
    // M2L2Enemy3. A null from enemy() therefore doesn't mean that nobody stands in the scene.
    EXPECT_EQ(enemy(3), nullptr);
    ASSERT_TRUE(manager->M2L2Enemy3);
    EXPECT_EQ(manager->M2L2Enemy3->getComponent<AI>()->listenRange, 0.0f);
    EXPECT_EQ(manager->M2L2Enemy3->name(), "Guards");
}

TEST_F(MissionStartTest, RescueFourTakesOutEnemiesSevenAndEight)
{
    startLevel(2, 4);
    EXPECT_EQ(enemy(7), nullptr);
    EXPECT_EQ(enemy(8), nullptr);
    ASSERT_TRUE(manager->M2L2Enemy3);
    ASSERT_TRUE(manager->M2L5Enemy7);
    // Without this, one character held by both fields would pass the other checks.
    EXPECT_NE(manager->M2L2Enemy3.get(), manager->M2L5Enemy7.get());
    EXPECT_EQ(manager->M2L5Enemy7->getComponent<AI>()->listenRange, 0.0f);
}

TEST_F(MissionStartTest, TacticalBuildClonesTheTeamAndKeepsTheRanges)
{
    startLevel(4, 0);
    EXPECT_EQ(manager->MissionText->text, "TACTICAL");
    EXPECT_EQ(manager->Mission4Player, 3);
    EXPECT_EQ(GameplayScript::FailCount, 3);
    EXPECT_EQ(gameplay->alivePlayer->text, "Player 3");
    ASSERT_EQ(manager->LevelPlayers.size(), 3u);
    for (auto& mate : manager->LevelPlayers) {
        ASSERT_TRUE(mate);
        EXPECT_EQ(mate->tag(), "Player");
    }
    EXPECT_TRUE(gameplay->GameButtons[0]->transform().child(5)->gameObject().activeSelf());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(enemy(i)->name(), i < 4 ? "Sniper" : "Enemy") << i;
        EXPECT_EQ(enemy(i)->getComponent<AI>()->shootRange, 200.0f);
    }
    // Enemy 1 rides in the helicopter, its bar and marker hidden until the confirmation.
    eng::GameObject* heli = manager->helicopter(0);
    ASSERT_NE(heli, nullptr);
    EXPECT_TRUE(heli->activeSelf());
    EXPECT_EQ(enemy(1)->transform().position(), heli->transform().child(0)->position());
    // The same child is read again after the briefing, so the pair of checks pins the change on
    // the confirmation and not on the build.
    EXPECT_FALSE(enemy(1)->transform().child(1)->gameObject().activeSelf());

    run(0.2);
    confirmBriefing();
    EXPECT_TRUE(enemy(1)->transform().child(1)->gameObject().activeSelf());
    EXPECT_FALSE(heli->transform().child(1)->gameObject().activeSelf());
}

TEST_F(MissionStartTest, EventLevelStartsWithFivePatrolsOnMissionOnesRules)
{
    set(Keys::MissionSelected, 3);  // whatever was last selected
    startEvent(2);
    // Mission 3 was saved above, so a 1 here shows that the event overrides the stored selection.
    EXPECT_EQ(manager->mission, 1);
    EXPECT_EQ(manager->MissionText->text, "EVENT");
    EXPECT_EQ(manager->leveltext->text, "MISSION: 3");
    EXPECT_EQ(manager->Objectivetext->text, "Event objective 2");
    ASSERT_EQ(manager->enemyArray, 8);
    // The list has eight slots but only 0 to 4 are filled at the start; 5 to 7 are still null.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(enemy(i) != nullptr, i < 5) << i;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(enemy(i)->getComponent<NPCAttack>()->damage, 0.35f);
        EXPECT_EQ(enemy(i)->getComponent<AI>()->attackRange, 0.0f);
        EXPECT_TRUE(enemy(i)->getComponent<AI>()->waypointGroup);
    }
    EXPECT_TRUE(manager->EvntCamera[2]->activeSelf());
    // The count covers all eight slots, not just the five enemies already placed.
    EXPECT_EQ(GameplayScript::enemycount, 8);
}

TEST_F(MissionStartTest, OutOfRangeSaveDataIsClamped)
{
    set(Keys::MissionSelected, 9);
    set(Keys::MissionCurrentLevel(4), 7);
    // With the event flag cleared, the scene is loaded straight from the saved keys. The level 7
    // was stored under mission 4, the value mission 9 is clamped to, so the mission has to be
    // clamped before its level is looked up.
    LevelSelectionScript::isevnt = false;
    loadMission();
    EXPECT_EQ(manager->mission, 4);
    EXPECT_EQ(manager->levelNo, 4);
}

TEST_F(MissionStartTest, OkButtonDelayIsTwentyTenOrThreeSeconds)
{
    struct Case {
        int mission, level;
        float delay;
    };
    for (const Case& c : {Case{2, 2, 20.0f}, Case{3, 1, 10.0f}, Case{1, 0, 3.0f}, Case{4, 3, 3.0f}}) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level));
        startLevel(c.mission, c.level);
        eng::GameObject* ok = gameplay->ObjectiveDialog->getComponent<TextTyper>()->okbutton.get();
        // Brackets the delay by a tenth of a second on either side: for 20 s the button must be
        // hidden at 19.9 and visible at 20.1.
        runGameSeconds(c.delay - 0.1);
        EXPECT_FALSE(ok->activeSelf());
        runGameSeconds(0.2);
        EXPECT_TRUE(ok->activeSelf());
        resetStatics();
    }
}

TEST_F(MissionStartTest, TheOkButtonNeverShowsDuringTheTutorial)
{
    TutorialScript::isTutorial = true;
    startLevel(1, 0);
    // Well past the 3 s after which the same level shows the button outside the tutorial.
    runGameSeconds(12.0);
    EXPECT_FALSE(gameplay->ObjectiveDialog->getComponent<TextTyper>()->okbutton->activeSelf());
}

TEST_F(MissionStartTest, ConfirmingTheBriefingStartsTheMission)
{
    startLevel(1, 2);  // six spawn points: damage 1.0
    // Moves the time scale off its normal value, so that reading 1.0 afterwards proves the
    // confirmation restored it.
    engine.time().setTimeScale(0.7f);
    run(0.2);
    confirmBriefing();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(gameplay->ObjectiveDialog->activeSelf());
    EXPECT_FALSE(manager->levelCamera(2)->activeSelf());
    EXPECT_TRUE(manager->FPSplayer->enabled());
    for (auto& group : gameplay->GameButtons) EXPECT_TRUE(group->activeSelf());
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(enemy(i)->getComponent<NPCAttack>()->damage, 1.0f);
    EXPECT_TRUE(GameplayScript::isGameStarted);

    // The level clock counts down from the confirmation.
    runGameSeconds(65.5);
    // From 300 s, 65.5 s of play leave 234.5, cut to 234: 3 minutes and 54 seconds. The half
    // second keeps the reading clear of a digit change.
    EXPECT_EQ(gameplay->TimeText->text, "3 : 54");
}

TEST_F(MissionStartTest, AwpDamageFollowsTheNumberOfSpawnPoints)
{
    struct Case {
        int level;
        float damage;
    };
    for (const Case& c : {Case{0, 1.25f}, Case{1, 1.0f}, Case{4, 0.7f}}) {
        startLevel(1, c.level);
        confirmBriefing();
        // Entries are dereferenced without a null check, which needs levels whose enemy list is
        // completely filled.
        for (auto& e : manager->LevelEnemies) EXPECT_FLOAT_EQ(e->getComponent<NPCAttack>()->damage, c.damage) << c.level;
        resetStatics();
    }
}

TEST_F(MissionStartTest, TacticalConfirmationSendsTheNamedHunters)
{
    startLevel(4, 4);
    confirmBriefing();
    for (int i = 0; i < 10; ++i) {
        // Only enemies 0 and 5 of the ten are sent after the player, and they hit harder than
        // those who stay.
        const bool hunter = i == 5 || i == 0;
        EXPECT_EQ(enemy(i)->getComponent<AI>()->huntPlayer, hunter) << i;
        EXPECT_FLOAT_EQ(enemy(i)->getComponent<NPCAttack>()->damage, hunter ? 1.7f : 0.6f) << i;
    }
}

TEST_F(MissionStartTest, ClockTextTruncatesAndPadsTheSeconds)
{
    // 65.7 drops to 65, which is 1 minute and 5 seconds; the seconds are padded to two digits, the
    // minutes are not.
    EXPECT_EQ(GameplayScript::ToMinuteSeconds(65.7f), "1 : 05");
    EXPECT_EQ(GameplayScript::ToMinuteSeconds(600.0f), "10 : 00");
    EXPECT_EQ(GameplayScript::ToMinuteSeconds(59.99f), "0 : 59");
    // Truncation goes towards zero, so a clock that overshoots its end by a fraction still reads
    // zero with no minus sign.
    EXPECT_EQ(GameplayScript::ToMinuteSeconds(-0.2f), "0 : 00");
}

} // namespace
