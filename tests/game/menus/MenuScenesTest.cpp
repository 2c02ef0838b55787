// The shipped boot and menu scenes, driven through their widgets the way the
// player and the autoplay bot do.
#include "app/GameSetup.h"
#include "app/ValidateCommand.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneFileBuilder.h"
#include "engine/core/Log.h"
#include "game/kit/KitTypes.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/mission/MissionTypes.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/WeaponTypes.h"
#include "ShippedMenu.h"

#include <gtest/gtest.h>

#include <sstream>


TEST(MenuScenes, BootAndMenuFilesAreValid)
{
    // The validator knows just the types registered here, so a component that either scene uses
    // must be covered by gameTypes or registerMenuTypes.
    eng::TypeRegistry types;
    gameTypes(types);
    registerMenuTypes(types);
    std::ostringstream out;
    const auto root = eng::ContentLibrary::defaultRoot();
    // Both files go through one call, and a result of 0 means they passed. The text collected in
    // `out` is printed only when the check fails.
    EXPECT_EQ(validateContent({(root / "scenes/Boot.json").string(), (root / "scenes/MainMenu.json").string()}, types, out), 0)
        << out.str();
}

// Boot runs on engine time alone here, with no taps. MainMenu is then entered twice in one engine,
// which separates what happens once per run from what happens at each load.
TEST(MenuScenes, BootShowsTheSplashAndOpensTheMenuWithOneMusicObject)
{
    ShippedMenu m;
    eng::LogCapture log;
    m.engine->scenes().load("Boot");
    m.frames(2);
    EXPECT_TRUE(m.shown("Canvas/Splash"));
    // Brackets the switch to the menu: after the first two frames Boot is still active at 7.3 s,
    // and MainMenu has replaced it by 7.7 s. Changing the splash timing means moving both numbers.
    m.seconds(7.3);
    EXPECT_EQ(m.engine->activeScene().name(), "Boot");
    m.seconds(0.4);
    // An ASSERT, because the checks below look up objects of the menu scene and would mean nothing
    // in Boot.
    ASSERT_EQ(m.engine->activeScene().name(), "MainMenu");
    m.frames(2);
    // Counted again after the second load below. A music object that survives a load must not be
    // joined by another one from the newly loaded scene.
    EXPECT_EQ(m.engine->findAllWithTag("music").size(), 1u);
    EXPECT_TRUE(m.shown("OverlayCanvas/Loading")) << "the first entry plays its loading sequence";
    m.seconds(9.0);
    EXPECT_FALSE(m.shown("OverlayCanvas/Loading"));
    m.engine->scenes().load("MainMenu");
    m.frames(3);
    EXPECT_EQ(m.engine->findAllWithTag("music").size(), 1u);
    EXPECT_FALSE(m.shown("OverlayCanvas/Loading")) << "not again in the same run";
    // Only the word "error" is searched for, so other log lines may appear during boot and the two
    // menu loads.
    EXPECT_EQ(log.text().find("error"), std::string::npos) << log.text();
}

// No key is set beforehand, so this covers the starting values as well as the route. The tutorial
// page has to change with the screen: Page0 on Start, Page1 on Main, Page3 on LevelSelect.
TEST(MenuScenes, FreshInstallFollowsTheTutorialToTheFirstLevel)
{
    ShippedMenu m;
    m.enterMenu();
    EXPECT_TRUE(m.shown("TutorialCanvas/TuTorial/Page0"));
    EXPECT_EQ(m.text(kScreens + "TopBar/Cash/Value"), "0");
    EXPECT_EQ(m.text(kScreens + "TopBar/Energy/Value"), "12/12");

    m.tap(kScreens + "Start/PlayButton");
    EXPECT_TRUE(m.shown(kScreens + "Main"));
    EXPECT_FALSE(m.shown(kScreens + "Start"));
    EXPECT_TRUE(m.shown("TutorialCanvas/TuTorial/Page1"));
    EXPECT_FALSE(m.shown("TutorialCanvas/TuTorial/Page0"));

    m.tap(kScreens + "Main/Tiles/CampaignButton");
    EXPECT_TRUE(m.shown(kScreens + "Missions"));
    // The two music objects swap: entering the missions screen turns MusicSelection on and MusicBg
    // off, so they are not both active.
    EXPECT_TRUE(m.shown("Audio/MusicSelection"));
    EXPECT_FALSE(m.shown("Audio/MusicBg"));

    m.tap(kScreens + "Missions/Mission1");
    EXPECT_TRUE(m.shown(kScreens + "LevelSelect"));
    EXPECT_TRUE(m.shown(kScreens + "LevelSelect/Groups/Group1"));
    EXPECT_EQ(m.text(kScreens + "LevelSelect/Panel/MissionText"), "AWP");
    EXPECT_EQ(m.text(kScreens + "LevelSelect/Panel/LevelText"), "Level 1");
    EXPECT_EQ(m.text(kScreens + "LevelSelect/Panel/ObjectiveText"),
              "Eliminate 3 hostile lookouts on the hotel roof and Main Avenue.");
    EXPECT_EQ(m.text(kScreens + "LevelSelect/Panel/CashReward"), "1000");
    EXPECT_EQ(m.text(kScreens + "LevelSelect/Panel/GoldReward"), "20");
    EXPECT_TRUE(m.shown(kScreens + "LevelSelect/Panel/PlayButton"));
    EXPECT_TRUE(m.shown("TutorialCanvas/TuTorial/Page3"));

    m.tap(kScreens + "LevelSelect/Panel/PlayButton", 0.1);
    // Starting a level costs one energy: the 12 of the fresh install becomes 11 in the saved data.
    EXPECT_EQ(Keys::UserEnergy.get(m.prefs()), 11);
    EXPECT_TRUE(m.shown("OverlayCanvas/Loading"));
    // CashReward is a static member, so it is read without an instance and outlives the scene's
    // objects. It has to agree with the 1000 shown on the panel above.
    EXPECT_EQ(LevelSelectionScript::CashReward, 1000);
    EXPECT_EQ(Keys::MissionSelected.get(m.prefs()), 1);
    m.seconds(2.1);
    EXPECT_EQ(m.text("OverlayCanvas/Loading/Status"), "Tip: Use X-Vision to detect the position of enemies.");
}

// One long visit whose steps build on each other: the calendar pays, the shop spends and the
// armory stores a choice. Moving a step changes the balances and the open screen that later steps
// rely on.
TEST(MenuScenes, CalendarShopAndArmoryThroughTheirButtons)
{
    ShippedMenu m;
    eng::LogCapture log;
    // These two values mark the tutorials as done. Without them the tutorial canvas would be up,
    // as on a fresh install, and the check after enterMenu would fail.
    Keys::TutorialOfGame.set(m.prefs(), 1);
    Keys::TutorialOfUpgrade.set(m.prefs(), 2);
    m.enterMenu();
    EXPECT_FALSE(m.shown("TutorialCanvas/TuTorial"));
    m.tap(kScreens + "Start/PlayButton");

    EXPECT_TRUE(m.shown(kScreens + "Main/Lower/DailyButton/Point")) << "day 1 is ready on a fresh install";
    m.tap(kScreens + "Main/Lower/DailyButton", 0.2);
    // Ends in a slash because the tappable child is itself named by a number: slot + "1" is the
    // path of the object tapped below.
    const std::string slot = kScreens + "Dialogs/Calendar/Frame/Panel/Body/Slot1/";
    EXPECT_TRUE(m.shown(slot + "1"));
    m.tap(slot + "1", 0.5);
    EXPECT_EQ(Keys::UserCash.get(m.prefs()), 500);
    EXPECT_EQ(Keys::clickrewrd(1).get(m.prefs()), 1);
    EXPECT_TRUE(m.shown(kScreens + "Dialogs/Reward"));
    EXPECT_EQ(m.text(kScreens + "Dialogs/Reward/Frame/Panel/Body/Text"), "+500 Cash");
    EXPECT_TRUE(m.shown(kScreens + "Dialogs/Reward/Frame/Panel/Body/Icons/Icon1"));
    m.tap(kScreens + "Dialogs/Reward/Frame/Panel/Body/OkButton", 0.2);
    m.tap(kScreens + "Dialogs/Calendar/Frame/Panel/CloseButton", 0.2);
    EXPECT_FALSE(m.shown(kScreens + "Dialogs/Calendar"));

    // Overwrites the 500 from the calendar to make the sums below plain: 1200 less the scope's
    // 1000 leaves 200.
    Keys::UserCash.set(m.prefs(), 1200);
    m.tap(kScreens + "Main/Tiles/ShopButton");
    EXPECT_TRUE(m.shown(kScreens + "Shop"));
    m.tap(kScreens + "Shop/List/Content/Scope1/BuyButton", 0.5);
    EXPECT_EQ(Keys::UserCash.get(m.prefs()), 200);
    EXPECT_EQ(Keys::TotalScopesUnlock.get(m.prefs()), 1);
    EXPECT_EQ(m.text(kScreens + "Shop/List/Content/Scope1/BuyButton/Label"), "Equiped");
    EXPECT_EQ(m.text(kScreens + "Dialogs/Reward/Frame/Panel/Body/Text"), "4x Scope");
    m.seconds(2.0);  // the reward dialog closes and the attachment demo starts
    // kScreens ends with the path separator, so cutting its last character gives the path of the
    // screens' root object. The whole interface is hidden while the demo plays, and shown again
    // after it.
    EXPECT_FALSE(m.shown(kScreens.substr(0, kScreens.size() - 1)));
    EXPECT_TRUE(m.shown("OverlayCanvas/DemoCaption"));
    m.seconds(7.0);
    EXPECT_TRUE(m.shown(kScreens.substr(0, kScreens.size() - 1)));
    EXPECT_FALSE(m.shown("OverlayCanvas/DemoCaption"));
    // The 200 left do not cover this grip. The purchase must open the NotEnough dialog and leave
    // the balance as it was.
    m.tap(kScreens + "Shop/List/Content/Grip1/BuyButton", 0.3);
    EXPECT_TRUE(m.shown(kScreens + "Dialogs/NotEnough"));
    EXPECT_EQ(Keys::UserCash.get(m.prefs()), 200);
    m.tap(kScreens + "Dialogs/NotEnough/Frame/Panel/Body/OkButton", 0.2);
    m.tap(kScreens + "Shop/Header/BackButton");
    m.tap(kScreens + "Main/Tiles/ArmoryButton");
    EXPECT_TRUE(m.shown(kScreens + "Armory"));
    EXPECT_EQ(m.text(kScreens + "Armory/NamePanel/RifleName"), "DRAGUNOV");
    m.tap(kScreens + "Armory/NextButton", 0.2);
    EXPECT_TRUE(m.shown("Showroom/Rifles/Rifle2"));
    EXPECT_EQ(m.text(kScreens + "Armory/NamePanel/RifleName"), "M1-GARAND");
    m.tap(kScreens + "Armory/SelectButton", 0.2);
    // The choice is read from the saved data after SelectButton. NextButton by itself is checked
    // only for the rifle and the name on display.
    EXPECT_EQ(Keys::GunSelected.get(m.prefs()), 2);
    m.tap(kScreens + "Armory/BackButton");
    EXPECT_TRUE(m.shown(kScreens + "Main")) << "opened from the main screen, back returns there";
    // Stricter than the boot test: the whole visit must log nothing at all, so a new log line of
    // any kind on this route fails here.
    EXPECT_EQ(log.text(), "");
}

// Ads are driven by hand: a tap brings one up, and the test then ends it. completeShownAd stands
// for a video watched to the end and is followed by a reward, while closeShownAd just dismisses
// the interstitial.
TEST(MenuScenes, WithTestAdsTheVideoOffersPayAndLeavingAScreenAsksForAnInterstitial)
{
    ShippedMenu m(AdMode::Test);
    Keys::TutorialOfGame.set(m.prefs(), 1);
    Keys::TutorialOfUpgrade.set(m.prefs(), 2);
    m.enterMenu();
    m.tap(kScreens + "Start/PlayButton");

    // A cooling strike: its badge offers the skip, and the watched video opens the strike.
    m.tap(kScreens + "Main/Tiles/EventsButton");
    const std::string strike = kScreens + "Events/Event1/";
    // Asserted before the tap, since the rest of the test depends on this strike still being in
    // its waiting time.
    ASSERT_TRUE(m.shown(strike + "Video"));
    EXPECT_EQ(m.text(strike + "Video/Label"), "SKIP WAIT");
    m.tap(strike + "Video", 0.1);
    ASSERT_TRUE(m.ads().adShowing());
    m.ads().completeShownAd();
    m.seconds(0.2);
    // The trailing space is part of the expected text, here and in the last check.
    EXPECT_EQ(m.text(strike + "Face/Timer"), "READY TO PLAY ");
    EXPECT_FALSE(m.shown(strike + "Video"));

    // Back from the strikes: the interstitial of the menu.
    m.tap(kScreens + "Events/Header/BackButton", 0.1);
    ASSERT_TRUE(m.ads().adShowing());
    EXPECT_EQ(m.ads().showingKind(), AdKind::Interstitial);
    m.ads().closeShownAd();
    m.seconds(1.0);

    // Short of funds: the dialog's video pays 500 cash.
    m.tap(kScreens + "Main/Tiles/ShopButton");
    // The balance is still 0 here, so the magazine cannot be bought and the NotEnough dialog
    // appears.
    m.tap(kScreens + "Shop/List/Content/Mag2/BuyButton", 0.6);
    ASSERT_TRUE(m.shown(kScreens + "Dialogs/NotEnough"));
    EXPECT_EQ(m.text(kScreens + "Dialogs/NotEnough/Frame/Panel/Body/VideoButton/Label"), "WATCH VIDEO");
    m.tap(kScreens + "Dialogs/NotEnough/Frame/Panel/Body/VideoButton", 0.1);
    ASSERT_TRUE(m.ads().adShowing());
    m.ads().completeShownAd();
    m.seconds(0.5);
    // Exactly 500 shows that the video paid once and that the refused purchase took nothing.
    EXPECT_EQ(Keys::UserCash.get(m.prefs()), 500);
    EXPECT_TRUE(m.shown(kScreens + "Dialogs/Reward"));

    // The skipped strike is still open when the menu is loaded again.
    m.enterMenu();
    m.tap(kScreens + "Start/PlayButton");
    m.tap(kScreens + "Main/Tiles/EventsButton");
    EXPECT_EQ(m.text(strike + "Face/Timer"), "READY TO PLAY ");
}
