/*
 * Takes the level screen from choosing a mission and level through the equipment check to loading,
 * and covers the event screen and the ways back into the menu. LevelScreen wires up the widgets
 * with the script's object inactive; a test seeds prefs and statics, and open() then wakes the
 * script. Choices and progress go to prefs, while rewards, the event mark, the return route and
 * the first-entry mark are statics of LevelSelectionScript that outlast one screen. Missions are
 * numbered from 1, but levels within a mission and events from 0, with the level label showing one
 * more.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/LevelRequirements.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TimeScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/progress/ProgressKeys.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

namespace {

// Records each new text of a label late in every frame, after the routines
// wrote it and before a scene change at the end of the frame.
class LabelWatcher : public eng::Behaviour {
    TM_COMPONENT(LabelWatcher, eng::Behaviour)
public:
    eng::Ref<eng::Text> label;
    // Belongs to the test, not to this component. Nothing is recorded while it is null.
    std::vector<std::string>* seen = nullptr;
    void lateUpdate() override
    {
        // Compares with the last entry alone: a text that stays for many frames is stored once,
        // and one that comes back later is stored again.
        if (label && seen && (seen->empty() || seen->back() != label->text)) seen->push_back(label->text);
    }
};

// The level screen with its panel, the 20 level buttons, the shop list and a wallet.
struct LevelScreen : MenuWorld {
    LevelSelectionScript* sel = nullptr;
    EconomyControllerScript* eco = nullptr;
    GunSelectionScript* guns = nullptr;
    eng::ScrollRect* shop = nullptr;

    explicit LevelScreen(bool firstEntryDone = true)
    {
        // Statics keep their values from earlier tests, so they are set before the script can
        // wake. True skips the first-entry loading. A test that needs another isHomeClick sets it
        // after construction, since the next line clears it.
        LevelSelectionScript::loadingStart = firstEntryDone;
        LevelSelectionScript::isHomeClick = 0;
        engine->scenes().addToBuild("Boot", [](eng::Engine&) { return std::make_unique<eng::FunctionSceneBuilder>(nullptr); });
        engine->scenes().addToBuild("MainMenu", [](eng::Engine&) { return std::make_unique<eng::FunctionSceneBuilder>(nullptr); });
        engine->scenes().addToBuild("Gameplay", [](eng::Engine&) {
            return std::make_unique<eng::FunctionSceneBuilder>([](eng::Scene& s) { s.createObject("Director"); });
        });

        auto& walletObject = object("Wallet");
        eco = &walletObject.addComponent<EconomyControllerScript>();
        eco->UserEnergy = &label("Energy");
        guns = &object("Guns", nullptr, false).addComponent<GunSelectionScript>();

        // Inactive until open(), so the script wakes with its references filled in and the test's
        // prefs in place.
        auto& root = object("Levels", nullptr, false);
        sel = &root.addComponent<LevelSelectionScript>();
        sel->GunHandler = guns;
        sel->MissionText = &label("MissionText");
        sel->LevelText = &label("LevelText");
        sel->ObjectiveText = &label("Objective");
        sel->GoldRewrd = &label("GoldReward");
        sel->CashRewrd = &label("CashReward");
        sel->Description = &label("Description");
        sel->GunsRender = objects("Render", 6);
        sel->Levels = objects("Group", 4);
        // Four missions of five levels, in one list across missions. The buttons start
        // non-interactable, so interactableLevels() counts what the script itself unlocked.
        for (int k = 0; k < 20; ++k) {
            auto& b = object("Level" + std::to_string(k + 1));
            b.addComponent<eng::Button>().setInteractable(false);
            sel->LevelsInner.emplace_back(&b);
        }
        sel->levelOutLine = objects("Outline", 5);
        sel->playBtn = &object("Play", nullptr, false);
        sel->BuyBtn = &object("Buy", nullptr, false);
        sel->UpgradeBtn = &object("Upgrade", nullptr, false);
        // The position in this list is the item number that the requirement table calls highlight.
        for (int k = 0; k < 12; ++k) sel->marketUpgrades.emplace_back(&object("Item" + std::to_string(k)).addComponent<eng::Animator>());
        for (int m = 0; m < 4; ++m) {
            LevelSelectionInfo info;
            for (int l = 0; l < 5; ++l) {
                info.objective.push_back("Objective " + std::to_string(m + 1) + "." + std::to_string(l));
                // Rewards encode their own position, so a wrong index shows in the value: mission
                // 3, level 2 pays 2 * 10 + 10 + 2 = 32 gold and 3 * 1000 + 200 = 3200 cash.
                info.GoldRewrd.push_back((m + 1) * 10 + l);
                info.CashRewrd.push_back((m + 1) * 1000 + l * 100);
            }
            sel->MissionsInfo.push_back(info);
        }
        for (int m = 0; m < 4; ++m) {
            auto& b = object("Mission" + std::to_string(m + 1));
            b.addComponent<eng::Button>();
            // Disabled at the start, so that an enabled one later marks the mission button the
            // script picked out.
            b.addComponent<eng::Animator>().setEnabled(false);
            // getComponent returns a pointer; [0] dereferences it to give the button itself.
            sel->MissionButtons.emplace_back(&b.getComponent<eng::Button>()[0]);
        }
        // A shop list three viewports wide.
        auto& canvas = object("Canvas");
        canvas.addComponent<eng::Canvas>();
        auto& view = object("Shop", &canvas);
        auto& viewRect = view.addComponent<eng::RectTransform>();
        viewRect.sizeDelta = {400, 100};
        shop = &view.addComponent<eng::ScrollRect>();
        auto& content = object("Content", &view);
        auto& contentRect = content.addComponent<eng::RectTransform>();
        // The content is 1200 wide in a view of 400, which leaves 800 to scroll. A normalized
        // position of 0.4 is therefore an offset of 320, and 0.9 one of 720.
        contentRect.sizeDelta = {1200, 100};
        shop->content = &contentRect;
        sel->scrollRect = shop;

        sel->Loading = &object("Loading", nullptr, false);
        sel->LoadingSliderImage = &object("Bar").addComponent<eng::Image>();
        sel->LoadingText = &label("Percent");
        sel->LoadingDatatext = &label("Status");
        sel->ImageEffect = &object("Fade", nullptr, false);
        sel->connectionDia = &object("NoConnection", nullptr, false);

        auto& events = object("EventScreen", nullptr, false);
        sel->EventScrn = &events;
        // These come before the event buttons among the children. eventTimer() relies on that:
        // event e is child 3 + e, so adding or removing one here means changing that offset.
        for (int i = 0; i < 3; ++i) object("Decor" + std::to_string(i), &events);
        for (int e = 0; e < 5; ++e) {
            // Inactive while it is put together, so the timer is already disabled when the
            // button's object is switched on. The event screen later enables the timers of
            // unlocked events.
            auto& b = object("Event" + std::to_string(e), &events, false);
            b.addComponent<eng::Button>();
            sel->EvntAds.emplace_back(&object("Video", &b));
            auto& t = b.addComponent<TimeScript>();
            t.setEnabled(false);
            t.lvlIdentity = e;
            t.chestTimer = &label("Timer", &b);
            // The screen and the timer share one label. The screen can thus write the locked text
            // for an event whose timer stays disabled.
            sel->EvntTimer.emplace_back(t.chestTimer);
            b.setActive(true);
            sel->EvntLocks.emplace_back(&object("EventLock" + std::to_string(e)));
        }
    }
    void open()
    {
        sel->gameObject().setActive(true);
        frames(1);
    }
    // Looks at the object's own switch and not at its parents, so a widget under a hidden screen
    // can still count as shown. An unset reference counts as not shown.
    bool shown(const eng::Ref<eng::GameObject>& o) const { return o && o->activeSelf(); }
    int interactableLevels() const
    {
        // Runs over the buttons of all four missions, so the result is the number of levels
        // unlocked across the game, whichever mission is selected.
        int n = 0;
        for (auto& o : sel->LevelsInner) n += o->getComponent<eng::Button>()->interactable() ? 1 : 0;
        return n;
    }
    TimeScript* eventTimer(int e) { return sel->EventScrn->transform().child(3 + e)->gameObject().getComponent<TimeScript>(); }
};

} // namespace

TEST(LevelSelection, FreshInstallMissionOneShowsItsFirstLevel)
{
    LevelScreen s;
    s.open();
    // The click does more than pick the mission: it also chooses a level and fills the panel, so
    // no separate level click is needed before the checks below.
    s.sel->MissionClick(1);
    EXPECT_EQ(Keys::MissionSelected.get(s.prefs()), 1);
    EXPECT_EQ(s.interactableLevels(), 1) << "only global level 1 is unlocked";
    EXPECT_TRUE(s.sel->LevelsInner[0]->getComponent<eng::Button>()->interactable());
    EXPECT_TRUE(s.shown(s.sel->playBtn));
    EXPECT_EQ(s.sel->MissionText->text, "AWP");
    EXPECT_EQ(s.sel->LevelText->text, "Level 1");
    EXPECT_EQ(s.sel->ObjectiveText->text, "Objective 1.0");
    EXPECT_EQ(s.sel->CashRewrd->text, "1000");
    EXPECT_EQ(LevelSelectionScript::CashReward, 1000);
    EXPECT_EQ(LevelSelectionScript::GoldReward, 10);
    EXPECT_TRUE(s.shown(s.sel->Levels[0]));
    EXPECT_TRUE(s.shown(s.sel->GunsRender[0]));
    EXPECT_TRUE(s.shown(s.sel->levelOutLine[0]));
    EXPECT_EQ(s.sel->Description->text, "Be Careful from Enemies");
}

TEST(LevelSelection, AMissionBeyondTheUnlockedLevelsHidesEveryAction)
{
    LevelScreen s;
    // Two levels are unlocked, while mission 3 begins at the eleventh (2 * 5 + 1), so it offers
    // nothing to play, buy or upgrade. Its title is filled in all the same.
    Keys::totalLevels.set(s.prefs(), 2);
    s.open();
    s.sel->MissionClick(3);
    EXPECT_EQ(s.sel->MissionText->text, "COVERT");
    EXPECT_FALSE(s.shown(s.sel->playBtn));
    EXPECT_FALSE(s.shown(s.sel->UpgradeBtn));
    EXPECT_FALSE(s.shown(s.sel->BuyBtn));
    EXPECT_EQ(MenuWorld::activeCount(s.sel->levelOutLine), 0);
    EXPECT_EQ(s.interactableLevels(), 2);

    s.sel->MissionClick(1);  // t > missionNo: filled, hidden, then play shown
    EXPECT_TRUE(s.shown(s.sel->playBtn));
    // Seven levels cover mission 1 and two levels of mission 2. Mission 4 is still out of reach,
    // yet the count of usable buttons must follow the total.
    Keys::totalLevels.set(s.prefs(), 7);
    s.sel->MissionClick(4);
    EXPECT_EQ(s.interactableLevels(), 7);
    EXPECT_EQ(s.sel->MissionText->text, "TACTICAL");
}

TEST(LevelSelection, RequirementTable)
{
    // One row is the player's equipment, the level chosen and what the panel must then show. The
    // four numbers after the level are the tiers unlocked for grip, scope, magazine and muzzle,
    // and ownRifles gives the player rifles 1 to 6.
    struct Case {
        int mission, level;
        int grip, scope, magazine, muzzle;
        bool ownRifles;
        const char* description;
        bool buy, upgrade;
        int highlight;   // -1 none
        int rifleShown;  // currentGun after the panel, 0 untouched
        float scroll;
    };
    // Rows for the same level show the order of the checks. Mission 1, level 3 asks for rifle 5
    // when it is not owned and asks for nothing once it is. Mission 2, level 3 has its rifle in
    // both rows, so the muzzle tier decides: 3 brings the upgrade prompt with item 7 highlighted,
    // 2 clears it.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 0, false, "Be Careful from Enemies", false, false, -1, 0, 0},
        {1, 1, 0, 0, 0, 0, false, "Upgrade Gun Using Improved Grooved Grip For This Level", false, true, 0, 1, 0},
        {1, 1, 1, 0, 0, 0, false, "Be Careful from Enemies", false, false, -1, 0, 0},
        {1, 3, 0, 0, 0, 0, false, "Buy AW-50 For This Level", true, false, -1, 5, 0},
        {1, 3, 0, 0, 0, 0, true, "Be Careful from Enemies", false, false, -1, 0, 0},
        {1, 4, 0, 0, 0, 0, false, "Buy L96-AWP For This Level", true, false, -1, 6, 0},
        {2, 2, 0, 0, 0, 0, false, "Buy BARRETT For This Level", true, false, -1, 4, 0},
        // The tier test is equality: tier 3 mounted still asks for the tier-2 compensator.
        {2, 3, 0, 0, 0, 3, true, "Upgrade Gun Using AR Compensator For This Level", false, true, 7, 4, 0.4f},
        {2, 3, 0, 0, 0, 2, true, "Be Careful from Enemies", false, false, -1, 0, 0},
        {2, 4, 0, 1, 0, 0, true, "Upgrade Gun Using Scope 8x", false, true, 5, 6, 0.9f},
        {3, 1, 0, 0, 0, 0, false, "Buy XM-109 For This Level", true, false, -1, 3, 0},
        {3, 3, 0, 0, 0, 0, true, "Upgrade Gun Using Scope 6x For This Level", false, true, 4, 5, 0.4f},
        {4, 0, 0, 0, 0, 0, false, "Buy M1-GARAND For This Level", true, false, -1, 2, 0},
        {4, 3, 0, 0, 2, 0, true, "Magazine 5x6 For This Level", false, true, 11, 6, 0.9f},
        {4, 4, 0, 0, 0, 0, true, "Upgrade Gun Using Alluminium Dotted Grip For This Level", false, true, 2, 6, 0.9f},
    };
    for (const Case& c : cases) {
        // A new world for each row, so prefs, buttons and highlights from one case cannot leak
        // into the next.
        LevelScreen s;
        auto& p = s.prefs();
        // Unlocks all twenty levels, so that the requirement decides what is shown and not the
        // level lock.
        Keys::totalLevels.set(p, 20);
        Keys::TotalGripesUnlock.set(p, c.grip);
        Keys::TotalScopesUnlock.set(p, c.scope);
        Keys::TotalMegUnlock.set(p, c.magazine);
        Keys::TotalSuppresrUnlock.set(p, c.muzzle);
        if (c.ownRifles)
            for (int r = 1; r <= 6; ++r) Keys::GunStatus(r).set(p, 1);
        Keys::MissionSelected.set(p, c.mission);
        s.open();
        // No row expects rifle 0 to be shown, so a value still at 0 afterwards means that the
        // panel left the rifle alone.
        s.guns->currentGun = 0;
        // Set directly instead of through MissionClick(), which would choose a level of its own
        // and could leave buttons changed before the click under test.
        s.sel->currntMission = c.mission;
        s.sel->LevelButtonClicked(c.level);
        const std::string where = "mission " + std::to_string(c.mission) + " level " + std::to_string(c.level);
        EXPECT_EQ(Keys::MissionCurrentLevel(c.mission).get(p), c.level) << where;
        EXPECT_EQ(s.sel->Description->text, c.description) << where;
        EXPECT_EQ(s.shown(s.sel->BuyBtn), c.buy) << where;
        // A buy prompt does not touch the upgrade button, so its state says nothing about such a
        // row and is not compared.
        if (!c.buy) {
            EXPECT_EQ(s.shown(s.sel->UpgradeBtn), c.upgrade) << where;
        }
        // At most one item may be enabled. With a highlight of -1 no k matches, so all twelve must
        // be off.
        for (int k = 0; k < 12; ++k) EXPECT_EQ(s.sel->marketUpgrades[size_t(k)]->enabled(), k == c.highlight) << where << " k " << k;
        EXPECT_EQ(s.guns->currentGun, c.rifleShown) << where;
        if (c.upgrade) {
            EXPECT_NEAR(s.shop->horizontalNormalizedPosition(), c.scroll, 1e-4) << where;
        }
        EXPECT_EQ(s.sel->LevelText->text, "Level " + std::to_string(c.level + 1)) << where;
    }
    // A level without a requirement has no entry, and the lookup reports that with null.
    EXPECT_EQ(LevelRequirements::find(1, 0), nullptr);
}

TEST(LevelSelection, ABuyPromptLeavesTheUpgradeButtonAsItWas)
{
    LevelScreen s;
    Keys::totalLevels.set(s.prefs(), 20);
    s.open();
    s.sel->currntMission = 1;
    // Level 1 of mission 1 asks for a grip, which puts the upgrade button on screen. Level 3 then
    // fails at its rifle check, and the button must still be there.
    s.sel->LevelButtonClicked(1);
    ASSERT_TRUE(s.shown(s.sel->UpgradeBtn));
    s.sel->LevelButtonClicked(3);
    EXPECT_TRUE(s.shown(s.sel->BuyBtn));
    EXPECT_TRUE(s.shown(s.sel->UpgradeBtn)) << "the rifle check stops before the upgrade button is touched";
}

TEST(LevelSelection, PlaySpendsEnergyShowsTipsAndLoadsTheMissionAt90Percent)
{
    LevelScreen s;
    s.open();
    s.sel->MissionClick(1);
    s.sel->PlayToGameplay();
    // The store starts with 12 energy and one start costs 1. It is taken at the press, before any
    // loading time has passed.
    EXPECT_EQ(Keys::UserEnergy.get(s.prefs()), 11);
    EXPECT_TRUE(s.shown(s.sel->Loading));
    EXPECT_EQ(s.sel->LoadingDatatext->text, "Securing operation plan...");
    EXPECT_EQ(s.sel->LoadingText->text, "0 %");
    EXPECT_FLOAT_EQ(s.sel->LoadingSliderImage->fillAmount, 0.0f);
    EXPECT_FALSE(LevelSelectionScript::isevnt);

    std::vector<std::string> tips;
    std::vector<std::string> percents;
    // The watchers are added after the press, so the first text each one records is the one the
    // press itself has written.
    auto& tipWatch = s.object("TipWatch").addComponent<LabelWatcher>();
    tipWatch.label = s.sel->LoadingDatatext;
    tipWatch.seen = &tips;
    auto& percentWatch = s.object("PercentWatch").addComponent<LabelWatcher>();
    percentWatch.label = s.sel->LoadingText;
    percentWatch.seen = &percents;
    // 10.1 s is just short of the point where loading begins, which fixes the delay from below.
    s.seconds(10.1);
    EXPECT_FALSE(s.engine->scenes().isLoading()) << "the load starts 10.2 s after the press";
    // Waits up to sixty frames for the scene to change and stops at the first frame that shows it,
    // so the exact length of the load does not matter.
    for (int f = 0; f < 60 && s.engine->activeScene().name() != "Gameplay"; ++f) s.frames(1);
    ASSERT_EQ(s.engine->activeScene().name(), "Gameplay");
    EXPECT_EQ(tips, (std::vector<std::string>{"Securing operation plan...",
                                              "Tip: Use X-Vision to detect the position of enemies.",
                                              "Tip: Use Health to restore power.",
                                              "Tip: Play Event mode to get extra reward.",
                                              "Tip: Upgrade Magazine for reducing reload time.",
                                              "Tip: Upgrade Scope for better vision."}));
    // The percentage jumps from 0 to 100 with no step in between.
    EXPECT_EQ(percents, (std::vector<std::string>{"0 %", "100 %"}));
}

TEST(LevelSelection, AnEventStartPaysByIndexAndSpendsNoEnergy)
{
    LevelScreen s;
    // The stored number is the highest open index and not a count: 2 opens events 0, 1 and 2 and
    // leaves 3 and 4 locked.
    Keys::EventtotalLevels.set(s.prefs(), 2);
    s.open();
    s.sel->eventClick(s.sel->EventScrn.get());
    EXPECT_TRUE(s.shown(s.sel->ImageEffect));
    // The event screen opens after a delay, with the fade showing meanwhile; 0.6 s is enough to
    // get past it.
    s.seconds(0.6);
    EXPECT_TRUE(s.shown(s.sel->EventScrn));
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(s.shown(s.sel->EvntLocks[size_t(e)]), e > 2) << e;
        EXPECT_EQ(s.eventTimer(e)->enabled(), e <= 2) << e;
    }
    EXPECT_EQ(s.sel->EvntTimer[4]->text, "LOCKED ");

    s.sel->EventLevelclcik(2);
    EXPECT_EQ(Keys::EventLevels.get(s.prefs()), 2);
    // Event rewards grow with the index plus one: event 2 pays 3 * 5000 = 15000 cash and 3 * 500 =
    // 1500 gold.
    EXPECT_EQ(LevelSelectionScript::CashReward, 3 * 5000);
    EXPECT_EQ(LevelSelectionScript::GoldReward, 3 * 500);
    EXPECT_TRUE(LevelSelectionScript::isevnt);
    // The full 12 is still there, where a mission start would have left 11.
    EXPECT_EQ(Keys::UserEnergy.get(s.prefs()), 12);
    EXPECT_EQ(Keys::lvlIdentityEventTime(2).get(s.prefs()), 0) << "the slot starts its cool-down";
    EXPECT_FLOAT_EQ(s.eventTimer(2)->TimeInMintues, 120.0f);
    EXPECT_TRUE(s.shown(s.sel->Loading));
    // The routine is looked up by its name as text, so renaming it in the script means changing it
    // here too.
    EXPECT_TRUE(s.sel->isRoutineRunning("StartTips"));
}

TEST(LevelSelection, NoConnectionKeepsTheEventScreenShut)
{
    LevelScreen s;
    s.platform().setReachabilityOverride(eng::NetworkReachability::NotReachable);
    s.open();
    s.sel->eventClick(s.sel->EventScrn.get());
    // The same wait that opens the screen when there is a connection, so a late opening would be
    // noticed.
    s.seconds(0.6);
    EXPECT_TRUE(s.shown(s.sel->connectionDia));
    EXPECT_FALSE(s.shown(s.sel->EventScrn));
}

TEST(LevelSelection, FirstEntryLoadingRunsOncePerProcess)
{
    LevelScreen s(false);
    s.open();
    EXPECT_TRUE(s.shown(s.sel->Loading));
    // The mark is set on entry, not when the loading ends, so leaving the screen early would not
    // bring the loading back.
    EXPECT_TRUE(LevelSelectionScript::loadingStart);
    std::vector<std::string> percents;
    // 540 frames make 9 s at 60 frames per second, past the 8.5 s after which the loading screen
    // hides.
    for (int f = 0; f < 60 * 9; ++f) {
        s.frames(1);
        // Stores changes only. The empty string at the head of the expected list is the label
        // before the routine's first step.
        if (percents.empty() || percents.back() != s.sel->LoadingText->text) percents.push_back(s.sel->LoadingText->text);
    }
    EXPECT_EQ(percents, (std::vector<std::string>{"", "10 %", "30 %", "50 %", "70 %", "100 %"}));
    EXPECT_FLOAT_EQ(s.sel->LoadingSliderImage->fillAmount, 1.0f);
    EXPECT_FALSE(s.shown(s.sel->Loading)) << "hidden 8.5 s after entry";
    EXPECT_TRUE(s.shown(s.sel->ImageEffect));

    // Hands the constructor the value the first entry left behind, so the second screen starts
    // from the real state of the static and not from one chosen by the test.
    LevelScreen again(LevelSelectionScript::loadingStart);
    again.open();
    EXPECT_FALSE(again.shown(again.sel->Loading)) << "re-entering the menu does not replay it";
}

TEST(LevelSelection, ComingBackReopensTheRightScreen)
{
    {
        // Each case has its own block, so its world is gone before the next constructor sets the
        // statics again.
        LevelScreen s;
        Keys::MissionNext.set(s.prefs(), 3);
        s.sel->ScreensOn = s.objects("On", 2, false);
        s.sel->ScreensOff = s.objects("Off", 2, true);
        // Has to follow the constructor, which sets it to 0. Opening the screen uses the value up,
        // so the return happens once.
        LevelSelectionScript::isHomeClick = 1;
        s.open();
        EXPECT_EQ(LevelSelectionScript::isHomeClick, 0);
        EXPECT_EQ(MenuWorld::activeCount(s.sel->ScreensOn), 2);
        EXPECT_EQ(MenuWorld::activeCount(s.sel->ScreensOff), 0);
        // MissionNext is 3 and counts from 1, so the animated button is index 2.
        EXPECT_TRUE(s.sel->MissionButtons[2]->gameObject().getComponent<eng::Animator>()->enabled());
    }
    {
        LevelScreen s;
        // isHomeClick stays 0 in this case, so the tutorial key alone brings up the mission
        // screen.
        Keys::TutorialOfUpgrade.set(s.prefs(), 1);  // the upgrade tutorial continues on the mission screen
        s.sel->ScreensOn = s.objects("On", 1, false);
        s.open();
        EXPECT_EQ(MenuWorld::activeCount(s.sel->ScreensOn), 1);
    }
    {
        LevelScreen s;
        s.sel->EvntScreensOn = s.objects("EventOn", 1, false);
        // 2 leads back to the event screen where 1 leads to the missions. The event mark is left
        // over from the event just played and must be cleared on the way in.
        LevelSelectionScript::isHomeClick = 2;
        LevelSelectionScript::isevnt = true;
        s.open();
        EXPECT_FALSE(LevelSelectionScript::isevnt);
        EXPECT_EQ(LevelSelectionScript::isHomeClick, 0);
        EXPECT_FALSE(s.shown(s.sel->ImageEffect)) << "no transition when returning to the event screen";
        // The screen still opens through the delayed routine, even though no fade is shown.
        s.seconds(0.6);
        EXPECT_TRUE(s.shown(s.sel->EventScrn));
        EXPECT_EQ(MenuWorld::activeCount(s.sel->EvntScreensOn), 1);
    }
}
