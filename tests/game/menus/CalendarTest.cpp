/*
 * Checks the countdown and clock arithmetic, then the two features built on it: a calendar of
 * sixteen rewards and the timers of the event slots. Both features keep their progress in prefs,
 * with the time of the last unlock stored as a decimal string of ticks. A test seeds those keys,
 * wakes the script, moves the clock and runs a frame; the script then compares clock and stamp and
 * updates keys and widgets, which the test reads back. Advancing the clock alone changes nothing
 * until a frame has run.
 */
#include "engine/core/Log.h"
#include "game/menus/Countdown.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/TimeScript.h"
#include "game/progress/ProgressKeys.h"
#include "MenuWorld.h"

#include <gtest/gtest.h>

namespace {

// Seconds in a day, which is also the wait between two calendar slots: a fresh countdown shows
// 24:00:00.
constexpr double kDay = 86400.0;

// The calendar of the wallet: 16 slots, each a collect button named after its number.
struct Calendar : MenuWorld {
    EconomyControllerScript* eco = nullptr;
    eng::GameObject* point = nullptr;

    Calendar()
    {
        // Kept inactive so the script does not wake during construction. That leaves room for a
        // test to seed prefs before open().
        auto& root = object("Wallet", nullptr, false);
        eco = &root.addComponent<EconomyControllerScript>();
        eco->chestTimer = &label("ChestTimer");
        point = &object("Point", nullptr, false);
        eco->point = point;
        for (int n = 1; n <= 16; ++n) {
            auto& slot = object("Slot" + std::to_string(n));
            // Slots are numbered from 1 and the lists from 0, so slot 5 is index 4. The button's
            // name must be the bare number, since lastCollectClick() takes the slot from it. A
            // slot starts with its lock showing and its button and collected mark hidden.
            eco->collectButton.emplace_back(&object(std::to_string(n), &slot, false));
            eco->lockRewrd.emplace_back(&object("Lock", &slot));
            eco->collected.emplace_back(&object("Collected", &slot, false));
            eco->cashAnimatr.emplace_back(&slot.addComponent<eng::Animator>());
        }
    }
    void open()
    {
        eco->gameObject().setActive(true);
        frames(1);
    }
    void reopen()
    {
        // Switches the screen off and on within the same world, so prefs and clock carry over as
        // they would for a player who comes back.
        eco->gameObject().setActive(false);
        open();
    }
    // 0 is a slot still locked, 2 one unlocked and waiting to be collected, 1 one already
    // collected. The numbers do not rise in the order a slot passes through them, so they must not
    // be compared by size.
    int state(int slot) { return Keys::clickrewrd(slot).get(prefs()); }
    void collectSlot(int n) { eco->lastCollectClick(eco->collectButton[size_t(n - 1)].get()); }
};

} // namespace

TEST(Countdown, TextAndArithmetic)
{
    EXPECT_EQ(Countdown::text(86400.0f), "24:00:00");
    // 86347 s is 23 h (82800) with 3547 s left, which is 59 min (3540) and 7 s. Minutes and
    // seconds are padded to two digits, hours are not.
    EXPECT_EQ(Countdown::text(86400.0f - 53.0f), "23:59:07");
    EXPECT_EQ(Countdown::text(65.0f), "0:01:05");
    // Rounded as a whole: never a 60 in the seconds.
    EXPECT_EQ(Countdown::text(86399.6f), "24:00:00");
    // 21599.6 becomes 21600 before it is split, which is exactly 6 h. Rounding just the seconds
    // part would give 5:59:60.
    EXPECT_EQ(Countdown::text(21599.6f), "6:00:00");
    EXPECT_EQ(Countdown::text(3599.4f), "0:59:59");
    EXPECT_EQ(Countdown::text(119.5f), "0:02:00");
    const uint64_t t0 = Clock::ticksOf(2030, 1, 1);
    // The arguments are the present time, the stamp and the interval in minutes: 60 s less the 30
    // s elapsed leaves 30.
    EXPECT_FLOAT_EQ(Countdown::remainingSeconds(t0 + 30 * uint64_t(Clock::kTicksPerSecond), t0, 1.0f), 30.0f);
    // 61 s into a one-minute wait gives about -1. The result is not clamped at zero, so a negative
    // value marks an interval that has passed.
    EXPECT_LT(Countdown::remainingSeconds(t0 + 61 * uint64_t(Clock::kTicksPerSecond), t0, 1.0f), 0.0f);
    // The present lies 600 s before the stamp, so the wait is 60 + 600 = 660 s.
    EXPECT_GT(Countdown::remainingSeconds(t0, t0 + 600 * uint64_t(Clock::kTicksPerSecond), 1.0f), 60.0f)
        << "a clock set backwards lengthens the wait";
    EXPECT_EQ(Countdown::parseStamp("637000000000000000", "k"), 637000000000000000ull);
    eng::LogCapture log;
    // Text that is not a number yields 0 and a log entry naming the key. The capture has to exist
    // before this call to catch the entry.
    EXPECT_EQ(Countdown::parseStamp("yesterday", "LastChestOpen"), 0u);
    EXPECT_NE(log.text().find("LastChestOpen"), std::string::npos);
}

TEST(Clock, TicksCountFromYearOneInLocalTime)
{
    EXPECT_EQ(Clock::ticksOf(1, 1, 1), 0u);
    // 719162 days lie between the two dates; times 86400 s and 10,000,000 ticks per second, that
    // gives this number.
    EXPECT_EQ(Clock::ticksOf(1970, 1, 1), 621355968000000000ull);
    EXPECT_EQ(Clock::ticksOf(2000, 3, 1, 12), Clock::ticksOf(2000, 2, 29, 12) + 86400ull * 10000000ull) << "leap day";
    const uint64_t before = Clock::localNow();
    EXPECT_GT(before, Clock::ticksOf(2020, 1, 1));
    Clock c;
    // A pinned clock moves just when told to, which is why the sum below can be compared exactly:
    // 1.5 s is 15,000,000 ticks.
    c.pin(1000);
    c.advance(1.5);
    EXPECT_EQ(c.now(), 1000u + 15000000u);
}

TEST(Calendar, FreshInstallUnlocksTheFirstSlotAtOnce)
{
    Calendar c;
    c.open();
    EXPECT_EQ(c.state(1), 2);
    EXPECT_EQ(Keys::collect.get(c.prefs()), 1);
    // An exact match is possible because the clock stands still while frames run.
    EXPECT_EQ(Keys::LastChestOpen.get(c.prefs()), std::to_string(c.clock().now()));
    EXPECT_TRUE(c.point->activeSelf());
    EXPECT_TRUE(c.eco->collectButton[0]->activeSelf());
    EXPECT_FALSE(c.eco->lockRewrd[0]->activeSelf());
    EXPECT_TRUE(c.eco->cashAnimatr[0]->enabled());
    EXPECT_EQ(c.state(2), 0);
    EXPECT_EQ(c.eco->chestTimer->text, "24:00:00");
    c.clock().advance(53);
    c.frames(1);
    EXPECT_EQ(c.eco->chestTimer->text, "23:59:07");
}

TEST(Calendar, CollectingASlotMarksItAndHidesThePoint)
{
    Calendar c;
    // Seeds a calendar in mid-course: five slots unlocked, four of them collected, the fifth
    // waiting.
    Keys::collect.set(c.prefs(), 5);
    Keys::CollectClick.set(c.prefs(), 4);
    for (int n = 1; n <= 4; ++n) Keys::clickrewrd(n).set(c.prefs(), 1);
    Keys::clickrewrd(5).set(c.prefs(), 2);
    // Stamped with the present time, so opening the screen finds no interval over and does not
    // unlock slot 6.
    Keys::LastChestOpen.set(c.prefs(), std::to_string(c.clock().now()));
    c.open();
    EXPECT_TRUE(c.eco->collectButton[4]->activeSelf());
    EXPECT_TRUE(c.eco->collected[3]->activeSelf());
    // Switched on by hand, so that finding it off afterwards is the work of the collection.
    c.point->setActive(true);
    c.collectSlot(5);
    EXPECT_EQ(c.state(5), 1);
    EXPECT_EQ(Keys::CollectClick.get(c.prefs()), 5);
    EXPECT_EQ(c.eco->a, 5);
    EXPECT_FALSE(c.point->activeSelf());
    EXPECT_FALSE(c.eco->collectButton[4]->activeSelf());
    EXPECT_TRUE(c.eco->collected[4]->activeSelf());
}

TEST(Calendar, DaysAwayUnlockOneSlotAndRestartTheInterval)
{
    Calendar c;
    c.open();
    c.collectSlot(1);
    c.clock().advance(3 * kDay);
    // The unlock on reopening stamps the present time, not the old stamp plus one day. Otherwise
    // the two remaining days would unlock more slots in the following frames.
    c.reopen();
    EXPECT_EQ(Keys::collect.get(c.prefs()), 2);
    EXPECT_EQ(c.state(2), 2);
    EXPECT_EQ(c.state(3), 0) << "three days away still unlock only one slot";
    // One minute short of a day after the new stamp nothing may change; the 61 s added next bring
    // the total to one day and one second.
    c.clock().advance(kDay - 60);
    c.frames(2);
    EXPECT_EQ(c.state(3), 0);
    c.clock().advance(61);
    c.frames(1);
    EXPECT_EQ(c.state(3), 2) << "the next slot comes one interval after the last unlock";
}

TEST(Calendar, AfterTheSixteenthUnlockTheCountdownStopsAndACycleResets)
{
    Calendar c;
    c.open();
    // open() has unlocked slot 1. Fifteen more rounds follow, each a second past the interval and
    // with one frame in which the script unlocks a single slot.
    for (int n = 2; n <= 16; ++n) {
        c.clock().advance(kDay + 1);
        c.frames(1);
    }
    EXPECT_EQ(Keys::collect.get(c.prefs()), 16);
    EXPECT_EQ(c.state(16), 2);
    const std::string lastText = c.eco->chestTimer->text;
    const std::string stamp = Keys::LastChestOpen.get(c.prefs());
    c.clock().advance(5 * kDay);
    c.frames(3);
    EXPECT_EQ(c.eco->chestTimer->text, lastText) << "the label keeps its last text while slots wait";
    EXPECT_EQ(Keys::LastChestOpen.get(c.prefs()), stamp) << "the 16th unlock does not renew the stamp";
    EXPECT_EQ(Keys::collect.get(c.prefs()), 16);

    // The collection of the sixteenth slot closes the cycle: states and both counters return to 0,
    // the locks reappear and the stamp is renewed.
    for (int n = 1; n <= 16; ++n) c.collectSlot(n);
    EXPECT_EQ(Keys::collect.get(c.prefs()), 0);
    EXPECT_EQ(Keys::CollectClick.get(c.prefs()), 0);
    for (int n = 1; n <= 16; ++n) EXPECT_EQ(c.state(n), 0) << n;
    EXPECT_EQ(MenuWorld::activeCount(c.eco->lockRewrd), 16);
    EXPECT_EQ(MenuWorld::activeCount(c.eco->collected), 0);
    EXPECT_EQ(Keys::LastChestOpen.get(c.prefs()), std::to_string(c.clock().now()));
    // A fresh install has no stamp and unlocks slot 1 at once. After a reset there is a stamp, so
    // slot 1 has to wait like the others.
    c.frames(2);
    EXPECT_EQ(c.state(1), 0) << "the new cycle's first slot waits one interval";
    c.clock().advance(kDay + 1);
    c.frames(1);
    EXPECT_EQ(c.state(1), 2);
}

TEST(Calendar, ACollectButtonMustBeNamedAfterItsSlot)
{
    Calendar c;
    c.open();
    // "Collect" holds no slot number, so the click is logged and the count of collected slots
    // stays at 0.
    auto& stray = c.object("Collect");
    eng::LogCapture log;
    c.eco->lastCollectClick(&stray);
    EXPECT_NE(log.text().find("named after its slot number"), std::string::npos);
    EXPECT_EQ(Keys::CollectClick.get(c.prefs()), 0);
}

TEST(Calendar, DailySkinRewards)
{
    Calendar c;
    // Reward 2 shows icon 20, so the list needs 21 entries. Reward 1 shows icon 19 and must hide
    // the one before it.
    c.eco->Icons = c.objects("Icon", 21);
    c.eco->RewrdText = &c.label("RewardText");
    c.open();
    c.eco->DailyRewrdSkin(2);
    EXPECT_EQ(Keys::SniperSkinStatus(6, 3).get(c.prefs()), 1);
    EXPECT_EQ(c.eco->RewrdText->text, "L96-AWP");
    EXPECT_TRUE(c.eco->Icons[20]->activeSelf());
    c.eco->DailyRewrdSkin(1);
    EXPECT_EQ(Keys::SniperSkinStatus(3, 3).get(c.prefs()), 1);
    EXPECT_EQ(c.eco->RewrdText->text, "Skin XM-103");
    EXPECT_FALSE(c.eco->Icons[20]->activeSelf());
    EXPECT_TRUE(c.eco->Icons[19]->activeSelf());
}

// ---- event timers

namespace {

struct EventSlot : MenuWorld {
    TimeScript* timer = nullptr;
    eng::GameObject* badge = nullptr;
    eng::Button* button = nullptr;
    eng::GameObject* point = nullptr;

    EventSlot()
    {
        // Built inactive so that the timer can be disabled before its object wakes; the object is
        // activated only after that.
        auto& b = object("Event0", nullptr, false);
        button = &b.addComponent<eng::Button>();
        badge = &object("Video", &b);
        timer = &b.addComponent<TimeScript>();
        timer->setEnabled(false);  // authored disabled: the event screen enables unlocked slots
        b.setActive(true);
        timer->lvlIdentity = 0;
        timer->chestTimer = &label("Timer");
        point = &object("Point", nullptr, false);
        timer->point = point;
        frames(1);
    }
    // Both signs must agree: the button accepts a press and the video badge, which offers to skip
    // the wait, is gone.
    bool ready() const { return button->interactable() && !badge->activeSelf(); }
};

} // namespace

// A flag of 1 means that the next expired interval leaves the slot due; a flag of 0 means that it
// sets the flag and starts one more interval. ActiveAgainClick() puts the flag back to 0, so a
// slot that was just played waits through two intervals of 120 minutes.
TEST(EventTimer, AStartedSlotIsPlayableAfterTwoIntervals)
{
    EventSlot s;
    Keys::lvlIdentityEventTime(0).set(s.prefs(), 1);  // due for good from an earlier visit
    s.timer->setEnabled(true);
    s.frames(1);
    EXPECT_TRUE(s.ready());
    EXPECT_EQ(s.timer->chestTimer->text, "READY TO PLAY ");

    s.timer->ActiveAgainClick();
    EXPECT_EQ(Keys::lvlIdentityEventTime(0).get(s.prefs()), 0);
    EXPECT_FLOAT_EQ(s.timer->TimeInMintues, 120.0f);
    s.frames(1);
    EXPECT_FALSE(s.ready());
    EXPECT_EQ(s.timer->chestTimer->text, "Start in:  2:00:00");

    // 7201 s, one second past the 120 minutes.
    s.clock().advance(120 * 60 + 1);
    s.frames(1);
    // The first interval ends in a restamp: one frame due, then locked again.
    EXPECT_EQ(Keys::lvlIdentityEventTime(0).get(s.prefs()), 1);
    EXPECT_EQ(s.timer->TimerValue, 1);
    s.frames(1);
    EXPECT_FALSE(s.ready());
    s.clock().advance(120 * 60 + 1);
    s.frames(1);
    EXPECT_TRUE(s.ready());
    s.clock().advance(10 * kDay);
    s.frames(2);
    EXPECT_TRUE(s.ready()) << "with the flag set nothing restamps: due for good";
    EXPECT_TRUE(s.point->activeSelf());
}

TEST(EventTimer, AVideoSkipsTheWaitAndSurvivesAReload)
{
    EventSlot s;
    // A stamp of the present time puts the slot in the middle of its wait, so there is something
    // for the video to skip.
    Keys::lvlIdentityLastChestOpen(0).set(s.prefs(), std::to_string(s.clock().now()));
    s.timer->setEnabled(true);
    s.frames(1);
    EXPECT_FALSE(s.ready());
    EXPECT_TRUE(s.badge->activeSelf());

    s.timer->VideoButtonClicked();
    ASSERT_TRUE(s.ads().adShowing());
    // The reward arrives when the ad is completed, not at the press. It stores "0" as the stamp,
    // which lies so far back that the interval is long over, and sets the flag so that nothing
    // restamps it.
    s.ads().completeShownAd();
    s.frames(1);
    EXPECT_EQ(Keys::lvlIdentityLastChestOpen(0).get(s.prefs()), "0");
    EXPECT_EQ(Keys::lvlIdentityEventTime(0).get(s.prefs()), 1);

    // The menu scene again: the stored stamp "0" and flag 1 keep the slot due.
    EventSlot again;
    // The second slot is a new world with its own prefs, so the two values the first one stored
    // are written in by hand to imitate a reload.
    Keys::lvlIdentityLastChestOpen(0).set(again.prefs(), "0");
    Keys::lvlIdentityEventTime(0).set(again.prefs(), 1);
    again.timer->setEnabled(true);
    again.frames(1);
    EXPECT_TRUE(again.ready());
    again.clock().advance(3 * kDay);
    // Two frames rather than one, so that a restamp in the first would show as a locked slot in
    // the second.
    again.frames(2);
    EXPECT_TRUE(again.ready());
    EXPECT_EQ(Keys::lvlIdentityLastChestOpen(0).get(again.prefs()), "0");
}

TEST(EventTimer, AFreshSlotIsRestampedAtItsFirstCheck)
{
    // No key is seeded here. The missing stamp counts as an expired interval and the flag is 0, so
    // the first check restamps the slot and raises the flag instead of opening it for good.
    EventSlot s;
    s.timer->setEnabled(true);
    s.frames(1);
    EXPECT_EQ(Keys::lvlIdentityEventTime(0).get(s.prefs()), 1);
    EXPECT_EQ(Keys::lvlIdentityLastChestOpen(0).get(s.prefs()), std::to_string(s.clock().now()));
    s.frames(1);
    EXPECT_FALSE(s.ready()) << "playable one interval later";
    s.clock().advance(kDay + 1);
    s.frames(1);
    EXPECT_TRUE(s.ready());
}
