// The end of a mission: the win and loss sequences, the tally and the
// payment of the rewards, progression, the HUD buttons that pause, scan, heal
// and buy energy, and leaving the mission behind the loading screen.
#include "MissionFixture.h"

#include "engine/core/MethodArg.h"
#include "engine/platform/RecordingUrlOpener.h"

#include <algorithm>

using namespace missiontest;

namespace {

// Looks at a scene just before it goes, when a loading screen shows its last state.
class UnloadProbe : public eng::EngineSystem {
public:
    // Empty except while a test watches a load; the check in sceneUnloading() lets other unloads
    // pass.
    std::function<void(eng::Scene&)> onUnload;
    void sceneUnloading(eng::Scene& scene) override
    {
        if (onUnload) onUnload(scene);
    }
};

class MissionEndTest : public MissionFixture {
protected:
    // Wins by play instead of calling the end directly. A failed ASSERT leaves only this helper,
    // so the calling test would carry on.
    void winAwp()
    {
        confirmBriefing();
        for (auto& e : manager->LevelEnemies) kill(*e);
        ASSERT_TRUE(GameplayScript::isGameComplete);
    }
    // Runs frames until `done` holds or the game has run `seconds` of game time.
    template <class F> void runUntil(F done, double seconds)
    {
        // The limit is measured in scaled time: at the 0.5 scale of the end sequence, 20 s of it
        // take 40 real seconds. Reaching the limit isn't reported, so callers check the outcome
        // themselves.
        const double start = engine.time().timeAsDouble();
        while (!done() && engine.time().timeAsDouble() - start < seconds) engine.runFrames(1);
    }
};

TEST_F(MissionEndTest, WinSequencePaysGoldThenCashDuringTheTally)
{
    set(Keys::UserCash, 500);
    set(Keys::UserGold, 7);
    set(Keys::UserEnergy, 11);
    startLevel(1, 0, 1000, 20);
    winAwp();
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);

    // The sequence in game seconds: the complete image appears between 2.95 and 3.05, the effect
    // is on by 6.55 and the dialog by 7.05. Tests that only need the dialog therefore run 7.1 s.
    runGameSeconds(2.95);
    EXPECT_FALSE(gameplay->levelCompleteImage->activeSelf());
    runGameSeconds(0.1);
    EXPECT_TRUE(gameplay->levelCompleteImage->activeSelf());
    runGameSeconds(3.5);
    EXPECT_TRUE(gameplay->ImageEffect->activeSelf());
    EXPECT_FALSE(gameplay->GameCompleteDialog->activeSelf());
    EXPECT_EQ(get(Keys::UserEnergy), 11);

    // The dialog opens: the energy is refunded and the level counted at once...
    runGameSeconds(0.5);
    EXPECT_TRUE(gameplay->GameCompleteDialog->activeSelf());
    EXPECT_FALSE(gameplay->levelCompleteImage->activeSelf());
    EXPECT_EQ(get(Keys::UserEnergy), 12);
    EXPECT_EQ(gameplay->RefilEnergy->transform().child(1)->gameObject().getComponent<eng::Text>()->text, "12/12");
    EXPECT_EQ(get(Keys::TotalCompleteLevel), 2);
    // ... the rewards only during the tally, gold first.
    EXPECT_EQ(get(Keys::UserCash), 500);
    EXPECT_EQ(get(Keys::UserGold), 7);

    // Gold is recorded only while the list is empty. If cash came in an earlier frame, the list
    // would hold cash alone and the comparison would fail.
    std::vector<std::string> order;
    runUntil(
        [&] {
            if (order.empty() && get(Keys::UserGold) != 7) order.push_back("gold");
            if (std::find(order.begin(), order.end(), "cash") == order.end() && get(Keys::UserCash) != 500)
                order.push_back("cash");
            return gameplay->countSwitch >= 5;
        },
        20.0);
    ASSERT_EQ(order, (std::vector<std::string>{"gold", "cash"}));
    EXPECT_EQ(get(Keys::UserGold), 27);
    // The record ends at the balance of 7 + 20 = 27, not at the 20 earned, so it follows the
    // balance and isn't a sum of rewards. The same holds for cash.
    EXPECT_EQ(get(Keys::TotalGold), 27);
    EXPECT_EQ(get(Keys::UserCash), 1500);
    EXPECT_EQ(get(Keys::totalCash), 1500);
    EXPECT_EQ(gameplay->TotalKill->text, "3");
    EXPECT_EQ(gameplay->HeadShot->text, "0");
    EXPECT_EQ(gameplay->Accuracy->text, "50 %");
    EXPECT_EQ(gameplay->RewardGoldText->text, "20");
    EXPECT_EQ(gameplay->RewardCashText->text, "1000");
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);  // stays until a button is pressed
}

TEST_F(MissionEndTest, AccuracyTallyCountsByFivesAndShowsTheRoundedValue)
{
    // The results fit (first + second) / (2 * third) as a rounded percentage: (1 + 3) / 6 is 66.7
    // and gives 67, (1 + 0) / 16 is 6.25 and gives 6.
    EXPECT_EQ(GameplayScript::accuracyPercent(1, 3, 3), 67);
    EXPECT_EQ(GameplayScript::accuracyPercent(0, 3, 3), 50);
    EXPECT_EQ(GameplayScript::accuracyPercent(3, 3, 3), 100);
    EXPECT_EQ(GameplayScript::accuracyPercent(1, 0, 8), 6);  // 6.25

    startLevel(1, 0);
    confirmBriefing();
    kill(*enemy(0));
    // The headshot is reported by hand between the kills. One headshot in three kills gives the 67
    // % of the first check above.
    gameplay->headShotcall();
    kill(*enemy(1));
    kill(*enemy(2));
    std::vector<std::string> shown;
    runUntil(
        [&] {
            const std::string& t = gameplay->Accuracy->text;
            if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
            return gameplay->countSwitch >= 3;
        },
        20.0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "5 %");
    EXPECT_EQ(shown.back(), "67 %");
    // 65 is the last full step of five below 67, so seeing it proves that the count ran up and
    // didn't jump to the result.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "65 %"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "70 %"), shown.end());  // replaced in the same tick
    EXPECT_EQ(gameplay->HeadShot->text, "1");
}

TEST_F(MissionEndTest, CompletionAdvancesTheCampaignFrontierOnly)
{
    // `total` numbers the levels in play order, which passes through all four missions before the
    // level index rises: level * 4 + mission, so mission 3, level 2 is 2 * 4 + 3 = 11. Progress
    // moves only when the level played carries that number. Mission 1, level 0 is number 1, below
    // 5, and so counts as a replay.
    struct Case {
        int mission, level, total;
        int nextMission, nextTotal;  // nextMission 0: unchanged
    };
    const Case cases[] = {
        {1, 0, 1, 2, 2},   // the first level
        {3, 2, 11, 4, 12},
        {4, 0, 4, 1, 5},   // after TACTICAL comes AWP again
        {4, 4, 20, 1, 20}, // the last level: mission 1 next, the count stays at 20
        {1, 0, 5, 0, 5},   // a replay changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + "." + std::to_string(c.level));
        // The cases share one save store, so the progress of the previous case has to go before
        // the next total is set.
        prefs().DeleteAll();
        set(Keys::totalLevels, c.total);
        startLevel(c.mission, c.level);
        gameplay->ShowGameComplete();
        runGameSeconds(7.1);
        EXPECT_EQ(get(Keys::MissionSelected), c.nextMission ? c.nextMission : c.mission);
        if (c.nextMission) {
            EXPECT_EQ(get(Keys::MissionNext), c.nextMission);
        }
        EXPECT_EQ(get(Keys::totalLevels), c.nextTotal);
        // Static state survives the scene, so it is cleared between cases as the fixture does
        // between tests.
        resetStatics();
    }
}

TEST_F(MissionEndTest, EventCompletionOpensTheNextEventUpToFive)
{
    // Both numbers are zero-based, so 4 is the fifth event and the value stops there. Winning the
    // furthest opened event opens another, 2 on 2 giving 3, while winning event 1 with 3 opened
    // leaves 3.
    struct Case {
        int opened, played, expect;
    };
    for (const Case& c : {Case{2, 2, 3}, Case{3, 3, 4}, Case{4, 4, 4}, Case{3, 1, 3}}) {
        SCOPED_TRACE(std::to_string(c.opened) + "/" + std::to_string(c.played));
        prefs().DeleteAll();
        set(Keys::EventtotalLevels, c.opened);
        startEvent(c.played);
        gameplay->ShowGameComplete();
        runGameSeconds(7.1);
        EXPECT_EQ(get(Keys::EventtotalLevels), c.expect);
        EXPECT_EQ(get(Keys::totalLevels), 1);  // the campaign is untouched
        resetStatics();
    }
}

TEST_F(MissionEndTest, EventRewardsArePaidInTheTally)
{
    // startEvent(1) sets (1 + 1) * 5000 cash and (1 + 1) * 500 gold. With balances starting at
    // zero, the keys show the bare rewards.
    startEvent(1);
    gameplay->ShowGameComplete();
    runUntil([&] { return gameplay->countSwitch >= 5; }, 30.0);
    EXPECT_EQ(get(Keys::UserCash), 10000);
    EXPECT_EQ(get(Keys::UserGold), 1000);
    EXPECT_EQ(gameplay->RewardCashText->text, "10000");
}

TEST_F(MissionEndTest, LossSequenceShowsTheDialogAndStopsTime)
{
    startLevel(1, 1);
    confirmBriefing();
    // Goes through the player's own death, so its link to the end of the mission is tested as
    // well.
    engine.findObjectOfType<FPSPlayer>()->Die();
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_FLOAT_EQ(timeScale(), 0.5f);
    // The leading and the double space belong to the event text; keep them when editing.
    EXPECT_TRUE(analytics->sent(" Game Fail  1Mission Started 1"));
    for (auto& e : manager->LevelEnemies) EXPECT_FALSE(e->getComponent<AI>()->enabled());
    runGameSeconds(1.05);
    EXPECT_TRUE(gameplay->levelFailedImage->activeSelf());
    // Showing the dialog stops the game clock, so this wait may end early through the frozen-frame
    // limit of runGameSeconds().
    runGameSeconds(2.0);
    EXPECT_TRUE(gameplay->GameFailDialog->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    // The fixture gives the reason label this text from the start; a death ends with it, while
    // running out of time puts another in its place.
    EXPECT_EQ(failReason(), "You were Killed");
    EXPECT_EQ(gameplay->AdsCalling, 2);  // one loss interstitial per scene at most
}

TEST_F(MissionEndTest, TheLevelClockRunningOutFailsTheLevel)
{
    startLevel(3, 0);
    confirmBriefing();
    // Cuts the remaining time to half a second instead of playing the level out; the 0.6 s that
    // follow pass it.
    gameplay->currentTime = 0.5f;
    runGameSeconds(0.6);
    EXPECT_TRUE(GameplayScript::isgameover);
    EXPECT_EQ(failReason(), "Time is up");
    EXPECT_EQ(gameplay->TimeText->text, "0 : 00");
}

TEST_F(MissionEndTest, LeavingLoadsTheRightSceneBehindTheTips)
{
    auto* probe = &engine.emplaceSystem<UnloadProbe>();
    struct Case {
        const char* button;
        bool event;
        const char* scene;
        int homeClick;
        int energyChange;
    };
    // Next returns to the menu with click value 1 for a campaign level and 2 for an event, Home
    // with 0. Restart reloads the mission and spends the one energy just refunded, 1 - 1 = 0.
    const Case cases[] = {
        {"NextButtonClicked", false, "MainMenu", 1, 0},
        {"NextButtonClicked", true, "MainMenu", 2, 0},
        {"HomeButtonClicked", false, "MainMenu", 0, 0},
        {"RestartButtonClicked", false, "Gameplay", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.event ? " event" : ""));
        set(Keys::UserEnergy, 0);
        if (c.event) startEvent(0);
        else startLevel(2, 1);
        gameplay->ShowGameComplete();
        runGameSeconds(7.1);
        ASSERT_TRUE(gameplay->GameCompleteDialog->activeSelf());
        const int energy = get(Keys::UserEnergy);  // 1 after the refund
        // The analytics log runs on across the cases, so only its growth from here counts. rfind
        // with position 0 matches nothing but the beginning of the text.
        const int starts = int(std::count_if(analytics->events().begin(), analytics->events().end(),
                                             [](const AnalyticsEvent& e) { return e.text.rfind("Game Start", 0) == 0; }));

        ASSERT_TRUE(gameplay->callMethod(c.button, eng::MethodArg()));
        EXPECT_FLOAT_EQ(timeScale(), 1.0f);
        EXPECT_TRUE(gameplay->Loading->activeSelf());
        EXPECT_EQ(get(Keys::UserEnergy), energy + c.energyChange);
        EXPECT_EQ(LevelSelectionScript::isHomeClick, c.homeClick);

        // Taken now because `gameplay` goes with its scene. The labels go too, so each reference
        // is tested before it is read.
        eng::Ref<eng::Text> tip = gameplay->LoadingDatatext;
        eng::Ref<eng::Text> percent = gameplay->LoadingText;
        eng::Ref<eng::Image> bar = gameplay->LoadingSliderImage;
        std::vector<std::string> tips;
        std::string lastPercent;
        float lastFill = 0.0f;
        // The final percent and bar fill belong to the last frame of the old scene. That scene is
        // gone when runFrames() returns, so they are read in the unload hook.
        probe->onUnload = [&](eng::Scene&) {
            if (percent) lastPercent = percent->text;
            if (bar) lastFill = bar->fillAmount;
        };
        // The change of scene is noticed by address, since a restart leads to a scene of the same
        // name. The limit of 1200 frames, 20 s, keeps a stuck load from hanging the test.
        const eng::Scene* mission = &engine.activeScene();
        for (int frame = 0; frame < 60 * 20 && &engine.activeScene() == mission; ++frame) {
            // Read before the frame runs, so a tip already on screen after the click is included.
            if (tip && (tips.empty() || tips.back() != tip->text) && !tip->text.empty()) tips.push_back(tip->text);
            engine.runFrames(1);
        }
        // The hook refers to locals of this pass and must not outlive it.
        probe->onUnload = nullptr;
        EXPECT_EQ(engine.activeScene().name(), c.scene);
        ASSERT_EQ(tips.size(), 5u);
        EXPECT_EQ(tips[0], "Tip: Upgrade Magazine for reducing reload time.");
        EXPECT_EQ(tips[4], "Tip: Play Event mode to get extra reward.");
        EXPECT_EQ(lastPercent, "100 %");
        EXPECT_FLOAT_EQ(lastFill, 1.0f);
        if (std::string(c.scene) == "Gameplay") {
            // The mission scene starts afresh.
            const int now = int(std::count_if(analytics->events().begin(), analytics->events().end(),
                                              [](const AnalyticsEvent& e) { return e.text.rfind("Game Start", 0) == 0; }));
            EXPECT_EQ(now, starts + 1);
            EXPECT_FALSE(GameplayScript::isgameover);
        }
        // The banner goes with the mission scene: on after a restart, off in the menu.
        EXPECT_EQ(ads->bannerShown(), std::string(c.scene) == "Gameplay");
        resetStatics();
    }
}

TEST_F(MissionEndTest, NextAfterTheFirstWinStartsTheUpgradeTutorial)
{
    startLevel(1, 0);
    gameplay->ShowGameComplete();
    runGameSeconds(7.1);
    gameplay->NextButtonClicked();
    EXPECT_EQ(get(Keys::TutorialOfUpgrade), 1);
    EXPECT_EQ(get(Keys::TutorialOfDiaBtns), 1);
}

TEST_F(MissionEndTest, PauseFreezesTheScannerAndResumeContinuesIt)
{
    set(Keys::Scanner, 1);
    startLevel(1, 2);
    confirmBriefing();
    // The press takes the last scanner from the stock at once, while the effect runs for 10 game
    // seconds: after 3 of them the label shows 7.
    gameplay->ScannerButtonClicked();
    EXPECT_EQ(get(Keys::Scanner), 0);
    EXPECT_EQ(gameplay->ScannerText->text, "0");
    EXPECT_TRUE(gameplay->CounterScannerObject->activeSelf());
    EXPECT_TRUE(gameplay->OutLineSystmm->activeSelf());

    runGameSeconds(3.0);
    EXPECT_EQ(gameplay->ScannerCount->text, "7");
    const float left = gameplay->scannerCount;
    gameplay->PauseButtonClicked();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(gameplay->PauseDialog->activeSelf());
    for (auto& group : gameplay->GameButtons) EXPECT_FALSE(group->activeSelf());
    EXPECT_TRUE(ads->adShowing());  // the pause interstitial
    ads->closeShownAd();
    // Real seconds are needed here: the pause stops the game clock, and runGameSeconds() would
    // give up after 60 frozen frames.
    run(2.0);
    EXPECT_FLOAT_EQ(gameplay->scannerCount, left);
    EXPECT_TRUE(gameplay->OutLineSystmm->activeSelf());

    gameplay->ResumeButtonClicked();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(gameplay->PauseDialog->activeSelf());
    for (auto& group : gameplay->GameButtons) EXPECT_TRUE(group->activeSelf());
    // Ending after exactly the remaining time, plus a small margin, shows that the pause neither
    // used up nor refilled the scanner.
    runGameSeconds(left + 0.1);
    EXPECT_FALSE(gameplay->scannerB);
    EXPECT_FALSE(gameplay->CounterScannerObject->activeSelf());
    EXPECT_FALSE(gameplay->OutLineSystmm->activeSelf());

    gameplay->ScannerButtonClicked();  // none left
    EXPECT_FALSE(gameplay->scannerB);
}

TEST_F(MissionEndTest, ResumeAfterTheEndLeavesTheControlsHidden)
{
    startLevel(1, 0);
    confirmBriefing();
    gameplay->PauseButtonClicked();
    // The mission ends while the pause dialog is open. Resume then has to close the dialog without
    // bringing back the controls of a finished game.
    gameplay->ShowGameOver();
    gameplay->ResumeButtonClicked();
    EXPECT_FALSE(gameplay->PauseDialog->activeSelf());
    for (auto& group : gameplay->GameButtons) EXPECT_FALSE(group->activeSelf());
}

TEST_F(MissionEndTest, HealWorksAtNinetyHealthAndNotAbove)
{
    set(Keys::HealthAmount, 2);
    startLevel(1, 0);
    confirmBriefing();
    run(0.1);
    auto* display = engine.findObjectOfType<HealthText>();
    ASSERT_NE(display, nullptr);
    // The rule looks at the displayed health, so the test writes that value instead of hurting the
    // player. A refusal at 90.5 must not take anything from the stock.
    display->healthGui = 90.5f;
    gameplay->healButtonClicked();
    EXPECT_FALSE(GameplayScript::isHealing);
    EXPECT_EQ(get(Keys::HealthAmount), 2);

    display->healthGui = 90.0f;
    gameplay->healButtonClicked();
    EXPECT_TRUE(GameplayScript::isHealing);
    EXPECT_EQ(get(Keys::HealthAmount), 1);
    EXPECT_EQ(gameplay->HealText->text, "1");
    gameplay->healButtonClicked();  // already healing
    EXPECT_EQ(get(Keys::HealthAmount), 1);
    run(0.5);
    EXPECT_FALSE(GameplayScript::isHealing);
    EXPECT_FLOAT_EQ(display->healthGui, 100.0f);
}

TEST_F(MissionEndTest, EnergyPanelBuysWithGoldOrAVideo)
{
    set(Keys::UserGold, 19);
    set(Keys::UserEnergy, 3);
    startLevel(1, 0);
    // A purchase costs 20 gold and gives 2 energy: 19 is refused, while 25 leaves 5 and lifts the
    // energy from 3 to 5.
    gameplay->BuyEnergy();
    EXPECT_TRUE(gameplay->NotEnoughCash->activeSelf());
    EXPECT_EQ(get(Keys::UserEnergy), 3);

    set(Keys::UserGold, 25);
    gameplay->BuyEnergy();
    EXPECT_EQ(get(Keys::UserEnergy), 5);
    EXPECT_EQ(get(Keys::UserGold), 5);
    EXPECT_TRUE(gameplay->collected->activeSelf());
    // Hidden by hand, so that seeing it at the end proves the video reward showed it again. The
    // video pays 5, from 5 to 10.
    gameplay->collected->setActive(false);

    gameplay->VideoButtonClicked();
    ASSERT_TRUE(ads->adShowing());
    ads->closeShownAd();  // closed early: nothing
    run(0.1);
    EXPECT_EQ(get(Keys::UserEnergy), 5);
    gameplay->VideoButtonClicked();
    ads->completeShownAd();
    EXPECT_EQ(get(Keys::UserEnergy), 5);  // the reward arrives on the main loop, not inside the call
    run(0.1);
    EXPECT_EQ(get(Keys::UserEnergy), 10);
    EXPECT_TRUE(gameplay->collected->activeSelf());
}

TEST_F(MissionEndTest, RateButtonOpensTheStorePage)
{
    startLevel(1, 0);
    gameplay->LikeBtnClicked();
    EXPECT_EQ(get(Keys::AlreadyRated), 1);
    // The test platform records the address instead of opening it, and the list is needed for the
    // comparison below.
    ASSERT_NE(platform->recordedUrls(), nullptr);
    EXPECT_EQ(platform->recordedUrls()->opened(), std::vector<std::string>{"market://details?id=com.tessmoor.sniper"});
}

} // namespace
