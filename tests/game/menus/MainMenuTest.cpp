/*
 * Drives the main menu handler in a simulated menu world and checks the rate prompt, the back key,
 * delayed screen changes, and the links, ads, analytics and promotion payouts. A fixture wires the
 * handler to bare objects; a test then writes saved progress, calls start(), and moves input or
 * time forward. Progress that startup reads has to be written before start(). Results are read
 * from which objects are active, the saved keys and the recorded services.
 */
#include "engine/platform/RecordingUrlOpener.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/progress/ProgressKeys.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

namespace {

struct Menu : MenuWorld {
    MainMenuHandler* menu = nullptr;
    eng::GameObject* exitDia = nullptr;
    eng::GameObject* rateDia = nullptr;

    // The handler's object is created inactive so that its fields are all assigned before start()
    // wakes it. The two dialogs are not, so finding them closed after a start means the handler
    // closed them.
    Menu()
    {
        auto& o = object("Menu", nullptr, false);
        menu = &o.addComponent<MainMenuHandler>();
        exitDia = &object("ExitDialog");
        rateDia = &object("RateDialog");
        menu->ExitDia = exitDia;
        menu->RateUsDia = rateDia;
        menu->ImageEffect = &object("Fade", nullptr, false);
        menu->StartScreen = &object("StartScreen", nullptr, false);
        menu->mainScreen = &object("MainScreen", nullptr, false);
    }
    // One start of the menu scene.
    void start()
    {
        menu->gameObject().setActive(true);
        frames(1);
    }
};

} // namespace

TEST(MainMenu, RatePromptOnEveryFourthStartUntilRated)
{
    std::vector<int> shownOn;
    // A new world per pass keeps the passes independent; the counter alone stands for the earlier
    // starts. With 4 saved, the start shows the prompt and leaves 5.
    for (int start = 1; start <= 13; ++start) {
        Menu m;
        Keys::ShowRateDialog.set(m.prefs(), start);  // what the previous starts left
        if (start == 12) Keys::AlreadyRated.set(m.prefs(), 1);
        m.start();
        EXPECT_EQ(Keys::ShowRateDialog.get(m.prefs()), start + 1);
        EXPECT_FALSE(m.exitDia->activeSelf());
        if (m.rateDia->activeSelf()) shownOn.push_back(start);
    }
    EXPECT_EQ(shownOn, (std::vector<int>{4, 8})) << "12 is skipped once the player has rated";

    // The counter is 4, which did prompt in the loop where this tutorial key was never written, so
    // the value 1 alone holds the prompt back.
    Menu tutorial;
    Keys::ShowRateDialog.set(tutorial.prefs(), 4);
    Keys::TutorialOfUpgrade.set(tutorial.prefs(), 1);
    tutorial.start();
    EXPECT_FALSE(tutorial.rateDia->activeSelf()) << "not during the tutorials";

    Menu fresh;
    fresh.start();
    // With nothing saved, one start leaves 2, so a missing counter counts as 1.
    EXPECT_EQ(Keys::ShowRateDialog.get(fresh.prefs()), 2);
    EXPECT_FALSE(fresh.rateDia->activeSelf());
    EXPECT_TRUE(fresh.analytics().sent(" Screen 1 Main Menu Start"));
    EXPECT_TRUE(fresh.analytics().sent("Screen 1 Main Menu Start"));
}

TEST(MainMenu, BackKeyOpensTheExitDialogOnTheStartScreenAfterTheTutorials)
{
    struct Case {
        int tutorial;  // -1: never written
        bool startShown, opens;
    };
    for (const Case c : {Case{-1, true, false}, Case{0, true, false}, Case{1, true, false}, Case{2, true, true},
                         Case{2, false, false}}) {
        Menu m;
        // For -1 the key stays absent, which tests the default apart from a stored 0.
        if (c.tutorial >= 0) Keys::TutorialOfUpgrade.set(m.prefs(), c.tutorial);
        m.menu->StartScreen->setActive(c.startShown);
        m.start();
        m.input().keyDown("escape");
        m.frames(1);
        const std::string where = "TutorialOfUpgrade " + std::to_string(c.tutorial) + (c.startShown ? "" : ", another screen");
        EXPECT_EQ(m.exitDia->activeSelf(), c.opens) << where;
        EXPECT_EQ(m.input().backTaken(), c.opens) << where << ": the press is the handler's once it acted";
    }
}

TEST(MainMenu, DelayedScreenChanges)
{
    Menu m;
    m.start();
    m.menu->WeaponBackClick(m.exitDia);
    EXPECT_TRUE(m.menu->ImageEffect->activeSelf());
    // The change is due 0.5 s after the click; 0.55 leaves a small margin for frame steps.
    m.seconds(0.55);
    EXPECT_TRUE(m.menu->StartScreen->activeSelf()) << "the initial status returns to the start screen";
    EXPECT_FALSE(m.exitDia->activeSelf());

    m.menu->WeaponShopRecognize(false);
    m.menu->WeaponBackClick(m.exitDia);
    m.seconds(0.55);
    EXPECT_TRUE(m.menu->mainScreen->activeSelf());

    auto& a = m.object("DialogA", nullptr, false);
    auto& b = m.object("DialogB", nullptr, false);
    // A is pressed at 0 s and B at 0.3 s. At 0.55 s A's change is past due and B's, due at 0.8 s,
    // is not; at 0.85 s both have happened.
    m.menu->DialogueHandleClick(&a);
    m.seconds(0.3);
    m.menu->DialogueHandleClick(&b);
    m.seconds(0.25);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    m.seconds(0.3);
    EXPECT_TRUE(b.activeSelf()) << "each press takes effect 0.5 s after itself";
    m.menu->DialogueHandleBackClick(&a);
    // Switching the handler's object off before the 0.5 s are up drops the pending close, so A
    // stays open.
    m.menu->gameObject().setActive(false);
    m.seconds(0.6);
    EXPECT_TRUE(a.activeSelf()) << "a pending change dies with its component";
}

TEST(MainMenu, LinksAdsAnalyticsAndPromotions)
{
    Menu m;
    m.start();
    m.menu->LikeButtonClicked();
    EXPECT_EQ(Keys::AlreadyRated.get(m.prefs()), 1);
    ASSERT_NE(m.platform().recordedUrls(), nullptr);
    EXPECT_EQ(m.platform().recordedUrls()->opened().back(), "market://details?id=com.tessmoor.sniper");

    m.menu->AdCalling();
    EXPECT_FALSE(m.ads().adShowing()) << "no interstitial during the tutorials";
    Keys::TutorialOfUpgrade.set(m.prefs(), 2);
    m.menu->AdCalling();
    EXPECT_TRUE(m.ads().adShowing());
    m.ads().closeShownAd();

    m.menu->PlayBtnGA();
    m.menu->MissionBtnGA();
    m.menu->LevelBtnGA();
    for (const char* text : {"Screen 2 Economy Screen Start", "Screen 3 Mission Selection Start",
                             "Screen 4 Level Selection Start"}) {
        EXPECT_TRUE(m.analytics().sent(text)) << text;
        EXPECT_TRUE(m.analytics().sent(std::string(" ") + text)) << text;
    }

    m.object("Wallet").addComponent<EconomyControllerScript>();
    Keys::PromotionClickStatus(1).set(m.prefs(), 3);
    m.menu->DownloadClick(1);
    m.menu->DownloadClick(2);  // never started: pays nothing
    // 19.9 s and then 20.1 s bracket the 20 s wait. A total of exactly 300 also shows that
    // promotion 2 added nothing.
    m.seconds(19.9);
    EXPECT_EQ(Keys::UserGold.get(m.prefs()), 0);
    m.seconds(0.2);
    EXPECT_EQ(Keys::UserGold.get(m.prefs()), 300);
    EXPECT_EQ(Keys::PromotionClickStatus(1).get(m.prefs()), 1);
}
