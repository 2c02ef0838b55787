/*
 * Exercises the wallet and the shop on a hand-built menu whose labels, icons, dialogs and locks
 * are plain objects wired to EconomyControllerScript. A test stores its balances first, calls open
 * to activate the wallet, then calls the same methods the buttons use and compares stored values
 * with what the labels show. Balances change at once, while the label counts towards them over
 * later frames, so countLabel records its texts frame by frame. Shop purchases take their amount
 * from priceSet, which has to come before the unlock call.
 */
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/progress/ProgressKeys.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

namespace {

// The wallet with its labels, reward dialog, 21 icons and the shop's label records.
struct Wallet : MenuWorld {
    EconomyControllerScript* eco = nullptr;
    eng::GameObject* dialog = nullptr;
    eng::GameObject* notEnough = nullptr;
    LevelSelectionScript* levels = nullptr;

    Wallet()
    {
        // Inactive until open, which gives each test time to store balances before the wallet
        // wakes up.
        auto& root = object("Wallet", nullptr, false);
        eco = &root.addComponent<EconomyControllerScript>();
        eco->UserCash = &label("Cash");
        eco->UserGold = &label("Gold");
        eco->UserEnergy = &label("Energy");
        eco->UserHealth = &label("Health");
        eco->UserScanner = &label("Scanner");
        eco->RewrdText = &label("RewardText");
        eco->chestTimer = &label("ChestTimer");
        eco->Count = &object("Count").addComponent<eng::AudioSource>();
        dialog = &object("RewardDialog", nullptr, false);
        notEnough = &object("NotEnough", nullptr, false);
        eco->collectdDia = dialog;
        eco->NotEnoughGold = notEnough;
        // Icon positions matter: the tests compare exact indices, such as 0 for gold, 1 for cash
        // and 17 for health.
        eco->Icons = objects("Icon", 21);
        eco->BuyText.resize(7);
        // Seven categories of three tiers, stored from zero, whereas the shop calls and shopLabel
        // count both from one.
        for (int c = 0; c < 7; ++c)
            for (int t = 0; t < 3; ++t) {
                eco->BuyText[size_t(c)].soldOutText.emplace_back(&label("Shop" + std::to_string(c) + "Label" + std::to_string(t)));
                eco->BuyText[size_t(c)].InstanceLocks.emplace_back(&object("Shop" + std::to_string(c) + "Lock" + std::to_string(t)));
            }
        auto& lv = object("Levels");
        levels = &lv.addComponent<LevelSelectionScript>();
        for (int k = 0; k < 12; ++k) levels->marketUpgrades.emplace_back(&object("Item" + std::to_string(k)).addComponent<eng::Animator>());
        eco->lvlselection = levels;
        eco->selectionUpgrade = &object("UpgradePrompt");
        LevelSelectionScript::loadingStart = true;  // no first-entry overlay in these tests
    }

    void open()
    {
        // Write preferences before this call; the frame that follows lets the newly active wallet
        // start and fill its labels.
        eco->gameObject().setActive(true);
        frames(1);
    }
    std::string cashText() const { return eco->UserCash->text; }
    std::string goldText() const { return eco->UserGold->text; }
    std::vector<int> shownIcons() const
    {
        std::vector<int> out;
        for (size_t i = 0; i < eco->Icons.size(); ++i)
            if (eco->Icons[i]->activeSelf()) out.push_back(int(i));
        return out;
    }
    // Runs until the label has settled, collecting each new text it shows.
    std::vector<std::string> countLabel(eng::Text& text, double seconds)
    {
        // The list opens with the text already showing and grows only when a frame ends on a
        // different one. A value replaced within the same frame is never recorded.
        std::vector<std::string> seen{text.text};
        // Assumes 60 frames a second and truncates: 0.5 s runs 30 frames, and 0.07 s runs 4.
        for (int f = 0; f < int(seconds * 60); ++f) {
            frames(1);
            if (text.text != seen.back()) seen.push_back(text.text);
        }
        return seen;
    }
    // Takes 1-based numbers: shopLabel(3, 1) reads BuyText[2].soldOutText[0].
    eng::Text& shopLabel(int category, int tier) { return *eco->BuyText[size_t(category - 1)].soldOutText[size_t(tier - 1)]; }
};

} // namespace

TEST(Wallet, AddCashCountsUpInStepsOfTheFinalBalance)
{
    Wallet w;
    w.open();
    w.eco->AddCash(500);
    // Checked before any frame runs, so the balance is known to be stored at once and not at the
    // end of the count.
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 500);
    EXPECT_EQ(Keys::totalCash.get(w.prefs()), 500);
    EXPECT_EQ(w.cashText(), "500") << "the label shows the new balance at once";
    EXPECT_EQ(w.eco->RewrdText->text, "+500 Cash");
    EXPECT_EQ(w.shownIcons(), std::vector<int>{1});
    // 200 and 400 at 0.05 s intervals; the overshoot to 600 is replaced by 500 in the same step.
    EXPECT_EQ(w.countLabel(*w.eco->UserCash, 0.5), (std::vector<std::string>{"500", "200", "400", "500"}));
    EXPECT_FALSE(w.eco->Count->isPlaying()) << "the counting sound stops with the count";
}

TEST(Wallet, AddCashStepFollowsTheBalanceAndEndsExactly)
{
    Wallet w;
    // The count starts from the old balance, so 40000 plus a step of 3000 gives 43000, already
    // beyond the target of 40100.
    Keys::UserCash.set(w.prefs(), 40000);
    w.open();
    w.eco->AddCash(100);
    // The first step of 3000 overshoots; the same step shows the exact balance and ends the count.
    EXPECT_EQ(w.countLabel(*w.eco->UserCash, 0.07), std::vector<std::string>{"40100"});
    EXPECT_FALSE(w.eco->isRoutineRunning("CounterPlus"));
}

TEST(Wallet, AddGoldNegativeCountsDownWithoutTouchingTheDialog)
{
    // The gold record before and after spending 100 of 300. It is raised only when it lies below
    // the new balance of 200, so 150 becomes 200 while 250 and 200 stay.
    struct Case {
        int totalGoldBefore;
        int totalGoldAfter;
    };
    for (Case c : {Case{250, 250}, Case{200, 200}, Case{150, 200}}) {
        Wallet w;
        Keys::UserGold.set(w.prefs(), 300);
        Keys::TotalGold.set(w.prefs(), c.totalGoldBefore);
        w.open();
        // A marker text: if spending went through the reward dialog, its message would replace
        // this.
        w.eco->RewrdText->text = "before";
        w.eco->AddGold(-100);
        EXPECT_EQ(Keys::UserGold.get(w.prefs()), 200);
        EXPECT_EQ(Keys::TotalGold.get(w.prefs()), c.totalGoldAfter) << "record held " << c.totalGoldBefore;
        // After 0.09 s the count steps to 100, below the target, so the label ends on 200 in that step.
        EXPECT_EQ(w.countLabel(*w.eco->UserGold, 0.5), std::vector<std::string>{"200"});
        EXPECT_EQ(w.eco->RewrdText->text, "before");
        EXPECT_TRUE(w.shownIcons().empty());
    }
}

TEST(Wallet, ZeroAndConsumablesAndEnergyThatNeverBlocks)
{
    Wallet w;
    Keys::UserCash.set(w.prefs(), 70);
    Keys::totalCash.set(w.prefs(), 70);
    Keys::UserEnergy.set(w.prefs(), 0);
    w.open();
    // Adding zero must start neither the upward nor the downward count, and must leave the record
    // of 70 alone.
    w.eco->AddCash(0);
    EXPECT_FALSE(w.eco->isRoutineRunning("CounterPlus"));
    EXPECT_FALSE(w.eco->isRoutineRunning("CounterNeg"));
    EXPECT_EQ(Keys::totalCash.get(w.prefs()), 70);

    w.eco->AddEnergy(-1);
    EXPECT_EQ(Keys::UserEnergy.get(w.prefs()), -1) << "energy is never clamped";
    EXPECT_EQ(w.eco->UserEnergy->text, "-1/12") << "the bar shows what is left";
    // The plus sign is put in front whatever the sign of the amount, so spending one energy reads
    // "+-1".
    EXPECT_EQ(w.eco->RewrdText->text, "+-1 Energy");

    w.eco->AddHealth(2);
    // Nothing stored a health amount here, so the count begins at the default of 3 and 3 + 2 gives
    // 5. The scanner below likewise goes from 3 to 4.
    EXPECT_EQ(Keys::HealthAmount.get(w.prefs()), 5);
    EXPECT_EQ(w.eco->UserHealth->text, "5");
    EXPECT_EQ(w.shownIcons(), std::vector<int>{17});
    w.eco->AddScanner(1);
    EXPECT_EQ(w.eco->RewrdText->text, "+1 X Ray Vision");
    EXPECT_EQ(w.shownIcons(), std::vector<int>{18});
    EXPECT_EQ(w.eco->UserScanner->text, "4");
}

TEST(Wallet, CompletedVideoPaysOnlyWhenCompleted)
{
    Wallet w;
    w.open();
    w.eco->VideoButtonClicked(3);
    ASSERT_TRUE(w.ads().adShowing());
    w.ads().closeShownAd();
    // The ad's outcome reaches the wallet through later frames, so both the refusal and the
    // payment are checked after running two.
    w.frames(2);
    EXPECT_EQ(Keys::UserGold.get(w.prefs()), 0) << "a video closed early pays nothing";
    EXPECT_FALSE(w.dialog->activeSelf());

    w.eco->VideoButtonClicked(3);
    w.ads().completeShownAd();
    w.frames(2);
    EXPECT_EQ(Keys::UserGold.get(w.prefs()), 250);
    EXPECT_TRUE(w.dialog->activeSelf());
    EXPECT_EQ(w.eco->RewrdText->text, "+250 Gold");
    EXPECT_EQ(w.shownIcons(), std::vector<int>{0});

    // Calls the reward step directly, without an ad. Item 2 pays 500 cash, and item 1 pays 5
    // energy on top of the default 12, giving 17.
    w.eco->VideoRewrdHandler(2);
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 500);
    w.eco->VideoRewrdHandler(1);
    EXPECT_EQ(Keys::UserEnergy.get(w.prefs()), 17);
}

TEST(Wallet, NoVideoNoReward)
{
    Wallet w;  // test mode, but the placeholder is busy with another ad
    w.open();
    // The interstitial occupies the ad slot first, so what completeShownAd finishes below is that
    // ad and not the requested video. Cash must stay at 0.
    w.ads().ShowInterstitial();
    w.eco->VideoButtonClicked(2);
    w.ads().completeShownAd();
    w.frames(2);
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 0);
}

// ---- shop

TEST(Shop, TiersOneAndTwoPayCashOnly)
{
    Wallet w;
    Keys::UserCash.set(w.prefs(), 100);
    Keys::UserGold.set(w.prefs(), 5000);
    w.open();
    // The price is set separately and used by the next unlock call. At 900 it is beyond the 100
    // cash but well within the 5000 gold, so a fallback to gold would show.
    w.eco->priceSet(900);
    w.eco->ScopeUnlock(2);
    EXPECT_TRUE(w.notEnough->activeSelf());
    EXPECT_EQ(Keys::UserGold.get(w.prefs()), 5000);
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 100);
    // The keys take the category and then the tier, both from one: grips are category 1, scopes 2
    // and magazines 3.
    EXPECT_EQ(Keys::BlackMarketCaseStatus(2, 2).get(w.prefs()), 0);
    EXPECT_FALSE(w.dialog->activeSelf());
}

TEST(Shop, BuyingMagazineTierThreeRemountsAndRelabels)
{
    Wallet w;
    Keys::UserGold.set(w.prefs(), 800);
    // Tier 1 starts owned and mounted, so the purchase has a label to turn from equipped to sold
    // out.
    Keys::BlackMarketCaseStatus(3, 1).set(w.prefs(), 1);
    Keys::TotalMegUnlock.set(w.prefs(), 1);
    w.open();
    EXPECT_EQ(w.shopLabel(3, 1).text, "Equiped");
    // Enabled by hand so that the purchase can be seen to switch it off. Magazine tier 3 sits at
    // index 11 here and among the icons, although counting by category would give (3 - 1) * 3 + 2
    // = 8.
    w.levels->marketUpgrades[11]->setEnabled(true);

    w.eco->priceSet(600);
    w.eco->MegzineUnlock(3);
    // Tier 3 is paid in gold: 800 - 600 leaves 200. Buying also mounts the tier, so TotalMegUnlock
    // jumps from 1 to 3.
    EXPECT_EQ(Keys::UserGold.get(w.prefs()), 200);
    EXPECT_EQ(Keys::TotalMegUnlock.get(w.prefs()), 3);
    EXPECT_EQ(Keys::BlackMarketCaseStatus(3, 3).get(w.prefs()), 1);
    EXPECT_EQ(w.shopLabel(3, 1).text, "Sold Out");
    EXPECT_EQ(w.shopLabel(3, 1).color, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(w.shopLabel(3, 3).text, "Equiped");
    EXPECT_EQ(w.shopLabel(3, 3).color, eng::Color(0, 1, 0, 1));
    EXPECT_FALSE(w.eco->BuyText[2].InstanceLocks[2]->activeSelf()) << "the bought tier's lock goes";
    EXPECT_TRUE(w.dialog->activeSelf());
    EXPECT_EQ(w.eco->RewrdText->text, "5x6");
    EXPECT_EQ(w.shownIcons(), std::vector<int>{11});
    EXPECT_FALSE(w.levels->marketUpgrades[11]->enabled());
    // The purchase leaves the attachment's kind and tier in these statics, which is where the gun
    // screen's demo reads them.
    EXPECT_EQ(GunSelectionScript::UpgradeItemNmae, "Meg");
    EXPECT_EQ(GunSelectionScript::upgradeItemNo, 3);
    w.seconds(2.3);
    EXPECT_FALSE(w.dialog->activeSelf()) << "the demo call closes the dialog after 2.2 s";
}

TEST(Shop, PressingAnOwnedTierOnlyRemountsIt)
{
    Wallet w;
    Keys::UserCash.set(w.prefs(), 5000);
    Keys::BlackMarketCaseStatus(1, 2).set(w.prefs(), 1);
    Keys::TotalGripesUnlock.set(w.prefs(), 0);
    w.open();
    w.levels->marketUpgrades[1]->setEnabled(true);
    // The balance of 5000 could cover this price, so an unchanged balance means that ownership,
    // not lack of money, prevented the charge.
    w.eco->priceSet(1200);
    w.eco->GripUnlock(2);
    EXPECT_EQ(Keys::TotalGripesUnlock.get(w.prefs()), 2);
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 5000);
    EXPECT_FALSE(w.dialog->activeSelf());
    EXPECT_FALSE(w.levels->marketUpgrades[1]->enabled());
    EXPECT_FALSE(w.eco->selectionUpgrade->activeSelf());
}

TEST(Shop, BadTiersAndConsumables)
{
    Wallet w;
    Keys::UserCash.set(w.prefs(), 1000);
    Keys::UserGold.set(w.prefs(), 1000);
    w.open();
    // A price of 10 is affordable in both currencies, so the three calls below can be refused only
    // for their tier numbers: 4 and 3 are too high and 0 too low.
    w.eco->priceSet(10);
    w.eco->suppressorUnlock(4);
    w.eco->EnergyUnlock(3);
    w.eco->healthVisionUnlock(0);
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 1000);
    EXPECT_EQ(Keys::UserGold.get(w.prefs()), 1000);

    w.eco->priceSet(150);
    // Energy is paid in gold, 1000 - 150 = 850, and the pack of 12 adds to the default 12 to give
    // 24.
    w.eco->EnergyUnlock(2);
    EXPECT_EQ(Keys::UserGold.get(w.prefs()), 850);
    EXPECT_EQ(Keys::UserEnergy.get(w.prefs()), 24);
    EXPECT_EQ(w.eco->RewrdText->text, "+12 Energy");
    EXPECT_EQ(w.shownIcons(), std::vector<int>{2});
    EXPECT_TRUE(w.dialog->activeSelf());

    w.eco->priceSet(300);
    // Item 2 is the scanner and costs cash: 1000 - 300 = 700, and the count goes from 3 to 4.
    w.eco->healthVisionUnlock(2);
    EXPECT_EQ(Keys::UserCash.get(w.prefs()), 700);
    EXPECT_EQ(Keys::Scanner.get(w.prefs()), 4);
    // Just above the 700 cash left, so the health pack is refused and its count stays at the
    // default 3.
    w.eco->priceSet(800);
    w.eco->healthVisionUnlock(1);
    EXPECT_TRUE(w.notEnough->activeSelf());
    EXPECT_EQ(Keys::HealthAmount.get(w.prefs()), 3);
}
