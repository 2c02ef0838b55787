/*
 * Tests the player profile page against saved data. A fixture wires one page script to bare
 * labels, images and object lists. Each test that uses it writes the saved keys first, then calls
 * open(), which activates the page and runs a frame, and finally reads the labels and keys back.
 * Keys set after open() would not be seen by that first pass. Static helpers for play time and
 * link encoding are checked directly, without a page.
 */
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/InputField.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/services/StoreLinks.h"
#include "game/progress/ProgressKeys.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Profile : MenuWorld {
    LoginPageControllerScript* page = nullptr;

    Profile()
    {
        // Created inactive so that every reference below is in place before open() activates the
        // page.
        auto& o = object("Profile", nullptr, false);
        page = &o.addComponent<LoginPageControllerScript>();
        page->RankBa = objects("Rank", 4);
        page->RankTop = objects("RankTop", 4);
        page->FlagsInnerBar = objects("Flag", 16);
        page->FlagsTopBar = objects("FlagTop", 16);
        auto& field = object("NameField");
        field.addComponent<eng::InputField>();
        page->InputField = &field;
        page->levelUp = &object("LevelUp", nullptr, false);
        page->levelUpText = &label("LevelUpText");
        page->NamePlayerTop = &label("Name");
        page->levelBar = &object("LevelBar").addComponent<eng::Image>();
        page->levelInner = &label("LevelInner");
        page->levelTop = &label("LevelTop");
        page->Id = &label("Id");
        page->Headshot = &label("Headshot");
        page->kill = &label("Kills");
        page->totalCash = &label("TotalCash");
        page->TotalGold = &label("TotalGold");
        page->trophies = &label("Trophies");
        page->Innertrophies = &label("InnerTrophies");
        page->totalPlayedTime = &label("PlayTime");
    }
    void open()
    {
        page->gameObject().setActive(true);
        frames(1);
    }
};

} // namespace

// With nothing saved, the page has to supply its own starting values: level 1, the name "Player",
// flag 9 and a newly drawn player number.
TEST(Profile, FreshInstall)
{
    Profile p;
    p.open();
    EXPECT_EQ(p.page->levelInner->text, "LEVEL:1");
    EXPECT_EQ(p.page->levelTop->text, "Level 1");
    EXPECT_FLOAT_EQ(p.page->levelBar->fillAmount, 0.6f);
    // The key runs one ahead of the level shown: 2 is stored at level 1, and 3 at level 2 in the
    // next test.
    EXPECT_EQ(Keys::LevelUp.get(p.prefs()), 2);
    EXPECT_EQ(p.page->trophies->text, "0");
    EXPECT_EQ(p.page->Innertrophies->text, "0");
    const int id = Keys::ID.get(p.prefs());
    EXPECT_GE(id, 100000);
    // The upper bound is exclusive, so 999999 itself is not a valid draw. The number always has
    // six digits.
    EXPECT_LT(id, 999999);
    EXPECT_EQ(p.page->Id->text, "ID: " + std::to_string(id));
    EXPECT_EQ(p.page->NamePlayerTop->text, "Player");
    EXPECT_EQ(p.page->InputField->getComponent<eng::InputField>()->text(), "Player");
    EXPECT_TRUE(p.page->FlagsInnerBar[9]->activeSelf());
    EXPECT_TRUE(p.page->FlagsTopBar[9]->activeSelf());
    EXPECT_EQ(MenuWorld::activeCount(p.page->FlagsInnerBar), 1);
    EXPECT_EQ(MenuWorld::activeCount(p.page->RankTop), 0);
    EXPECT_EQ(p.page->totalPlayedTime->text, "0  hour  0 min");
    p.page->Initialization();
    // A second Initialization must keep the saved number, since the player is identified by it in
    // feedback mail.
    EXPECT_EQ(Keys::ID.get(p.prefs()), id) << "the number is drawn once";
}

// Three completions give level 2. The first pass announces it, stores 3 in LevelUp and shows an
// empty bar; the second finds the level already announced and fills the bar to 0.6.
TEST(Profile, EachLevelIsAnnouncedOnce)
{
    for (int tutorial : {1, 2}) {
        Profile p;
        Keys::TotalCompleteLevel.set(p.prefs(), 3);
        Keys::TutorialOfUpgrade.set(p.prefs(), tutorial);
        p.open();
        EXPECT_EQ(Keys::LevelUp.get(p.prefs()), 3);
        EXPECT_EQ(p.page->levelUpText->text, "Level 2");
        EXPECT_FLOAT_EQ(p.page->levelBar->fillAmount, 0.0f);
        // Only the dialog depends on the tutorial value. With 1 it stays hidden, yet LevelUp still
        // advances to 3, so this level is not announced later either.
        EXPECT_EQ(p.page->levelUp->activeSelf(), tutorial == 2) << "the dialog waits for the tutorials' end";
        EXPECT_EQ(p.page->trophies->text, "13");
        // Hidden by hand, so that a dialog seen after the second Initialization could only have
        // been opened by it.
        p.page->levelUp->setActive(false);
        p.page->Initialization();
        EXPECT_EQ(Keys::LevelUp.get(p.prefs()), 3);
        EXPECT_FALSE(p.page->levelUp->activeSelf());
        EXPECT_FLOAT_EQ(p.page->levelBar->fillAmount, 0.6f);
    }
}

TEST(Profile, PlayTimeStatisticsRanksAndFlags)
{
    // 3725 s is 1 hour, 2 minutes and 5 seconds. The seconds are dropped rather than rounded, as
    // the 59:59 case below confirms. The double spaces are part of the text.
    EXPECT_EQ(LoginPageControllerScript::ToMinuteSeconds(3725.0f), "1  hour  2 min");
    EXPECT_EQ(LoginPageControllerScript::ToMinuteSeconds(59.0f * 60.0f + 59.0f), "0  hour  59 min");

    Profile p;
    Keys::Headshot.set(p.prefs(), 12);
    Keys::Totalkill.set(p.prefs(), 40);
    Keys::MissionCurrentLevel(2).set(p.prefs(), 4);
    Keys::MissionCurrentLevel(3).set(p.prefs(), 4);
    Keys::Flag.set(p.prefs(), 40);  // out of the arrays: no flag, no fault
    p.open();
    EXPECT_EQ(p.page->Headshot->text, "12");
    EXPECT_EQ(p.page->kill->text, "40");
    // Mission numbers start at 1 and the arrays at 0, so missions 2 and 3 light entries 1 and 2.
    // The inner list shows both ranks, the header just the higher one.
    EXPECT_TRUE(p.page->RankBa[1]->activeSelf());
    EXPECT_TRUE(p.page->RankBa[2]->activeSelf());
    EXPECT_FALSE(p.page->RankTop[1]->activeSelf());
    EXPECT_TRUE(p.page->RankTop[2]->activeSelf()) << "the header shows the highest mission's rank";
    EXPECT_EQ(MenuWorld::activeCount(p.page->FlagsInnerBar), 0);

    // Picking a flag saves it and updates the display at once, with no frame run in between. It
    // also recovers from the out-of-range value 40 set above.
    p.page->EnterNamesFlags(3);
    EXPECT_EQ(Keys::Flag.get(p.prefs()), 3);
    EXPECT_TRUE(p.page->FlagsInnerBar[3]->activeSelf());
    p.page->InputField->getComponent<eng::InputField>()->setText("Viper");
    p.page->EnterName();
    EXPECT_EQ(Keys::Name.get(p.prefs()), "Viper");
}

TEST(Profile, FeedbackMailIsEncoded)
{
    EXPECT_EQ(LoginPageControllerScript::MyEscapeURL("Give Feedback"), "Give%20Feedback");
    // Brackets, the colon and the space are all escaped. A space becomes %20 and not a plus sign,
    // which is why a real plus has to become %2B below.
    EXPECT_EQ(LoginPageControllerScript::MyEscapeURL("[Tessmoor][Player ID:123456"),
              "%5BTessmoor%5D%5BPlayer%20ID%3A123456");
    // Encoding works on UTF-8 bytes: é is the two bytes C3 A9 and so gives two escapes.
    EXPECT_EQ(LoginPageControllerScript::MyEscapeURL("a+b é"), "a%2Bb%20%C3%A9");

    Profile p;
    Keys::ID.set(p.prefs(), 123456);
    p.open();
    p.page->SendMailClick();
    // The pointer is asserted before it is used. The platform records the links it is asked to
    // open, and the newest one is last.
    ASSERT_NE(p.platform().recordedUrls(), nullptr);
    EXPECT_EQ(p.platform().recordedUrls()->opened().back(),
              "mailto:support@tessmoor.example?subject=%5BTessmoor%5D%5BPlayer%20ID%3A123456&body=Give%20Feedback");
}

TEST(Profile, LinksCannotBeBentByTheirParts)
{
    // An address or text with link syntax in it stays one encoded part.
    EXPECT_EQ(StoreLinks::mailLink("ops@x.example?cc=all@x.example", "a&b=c", "line\nnext"),
              "mailto:ops@x.example%3Fcc%3Dall@x.example?subject=a%26b%3Dc&body=line%0Anext");
    // The package name goes into the link unchanged. The next check shows why that works: its
    // letters and dots pass through the encoder as they are.
    EXPECT_EQ(StoreLinks::storePage(), std::string("market://details?id=") + StoreLinks::kPackageId);
    EXPECT_EQ(StoreLinks::percentEncode("com.tessmoor.sniper"), "com.tessmoor.sniper");
}

// No frame runs and Initialization is not called between a change and its check, so the page has
// to react to the balance change itself, within the AddCash or AddGold call.
TEST(Profile, ANewBalanceRecordRefreshesThePage)
{
    Profile p;
    auto& wallet = p.object("Wallet").addComponent<EconomyControllerScript>();
    p.open();
    wallet.AddCash(700);
    EXPECT_EQ(p.page->totalCash->text, "700");
    wallet.AddGold(30);
    EXPECT_EQ(p.page->TotalGold->text, "30");
}

// The saved values may be out of range or not even numbers, and the page must still show something
// sensible. Negative counts and NaN fall back to the lowest display. Endless play time stops at
// 555555 hours 33 minutes, which is what 2,000,000,000 s comes to: 555555 full hours leave 2000 s,
// or 33 whole minutes. The top completion count, 2147483647, gives half of it rounded down plus
// one, 1073741824, without wrapping to a negative level.
TEST(Profile, DamagedCountersShowWhatTheGameCanHold)
{
    const struct {
        const char* name;
        int32_t completions;
        float seconds;
        int32_t kills;
        const char* level;
        const char* time;
        const char* killsShown;
    } cases[] = {
        {"completions at the top of the range", std::numeric_limits<int32_t>::max(), 90.0f, 3, "Level 1073741824",
         "0  hour  1 min", "3"},
        {"negative counts", -7, -30.0f, -5, "Level 1", "0  hour  0 min", "0"},
        {"NaN play time", 1, NAN, 0, "Level 1", "0  hour  0 min", "0"},
        {"infinite play time", 1, INFINITY, 0, "Level 1", "555555  hour  33 min", "0"},
        {"play time past a float's hours", 1, 3.4e38f, 0, "Level 1", "555555  hour  33 min", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        // Written straight to the store under the key's name instead of through the key's own set,
        // so the raw value is what the page has to read.
        p.prefs().SetInt(Keys::TotalCompleteLevel.name, c.completions);
        p.prefs().SetFloat(Keys::TotalTime.name, c.seconds);
        p.prefs().SetInt(Keys::Totalkill.name, c.kills);
        p.open();
        EXPECT_EQ(p.page->levelTop->text, c.level);
        EXPECT_EQ(p.page->totalPlayedTime->text, c.time);
        EXPECT_EQ(p.page->kill->text, c.killsShown);
    }
}
