/*
 * Runs a slot's lock from two values, the stamp lastChestOpen and the flag TimerValue, held in
 * memory and mirrored in the save data under keys built from lvlIdentity. onEnable() loads them,
 * and update() then asks isChestReady() each frame, which also sets the badge, button and marker.
 * ActiveAgainClick() starts a new lock and videoClick() lifts it; both must change memory and save
 * data together, since the next check works from memory.
 */
#include "game/menus/TimeScript.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/menus/Clock.h"
#include "game/menus/Countdown.h"
#include "game/menus/MenuUtil.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"

uint64_t TimeScript::now() const
{
    return Clock::now(engine());
}

eng::Button* TimeScript::button() const
{
    return gameObject().getComponent<eng::Button>();
}

void TimeScript::showBadge(bool on)
{
    // A button without children has no badge, and the call then does nothing.
    if (eng::Transform* badge = transform().child(0)) badge->gameObject().setActive(on);
}

void TimeScript::setInteractable(bool on)
{
    if (auto* b = button()) b->setInteractable(on);
}

void TimeScript::onEnable()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    // The flag and the stamp must both be loaded before isChestReady() runs, as it acts on them
    // and may write them back.
    TimerValue = Keys::lvlIdentityEventTime(lvlIdentity).get(p);
    const StringKey stamp = Keys::lvlIdentityLastChestOpen(lvlIdentity);
    lastChestOpen = Countdown::parseStamp(stamp.get(p), stamp.name);
    if (isChestReady()) {
        showBadge(false);
        MenuUtil::setText(chestTimer, kReady);
    } else {
        setInteractable(false);
        showBadge(true);
    }
}

// More than a query: it updates the widgets, and may write the stamp and the flag to the save
// data, so calling it from elsewhere has effects.
bool TimeScript::isChestReady()
{
    const uint64_t t = now();
    const bool due = Countdown::isDue(t, lastChestOpen, TimeInMintues);
    if (due) {
        // With the flag already 1, a due slot keeps its stamp and nothing is saved, which keeps
        // the per-frame calls from writing repeatedly.
        if (TimerValue == 0) {
            eng::PrefStore& p = MenuUtil::prefs(*this);
            lastChestOpen = t;
            Keys::lvlIdentityLastChestOpen(lvlIdentity).set(p, Countdown::stampText(t));
            setInteractable(true);
            TimerValue = 1;
            Keys::lvlIdentityEventTime(lvlIdentity).set(p, 1);
        }
        MenuUtil::show(point, true);
        MenuUtil::setText(chestTimer, kReady);
    } else {
        MenuUtil::show(point, false);
    }
    showBadge(!due);
    setInteractable(due);
    return due;
}

void TimeScript::update()
{
    // A ready slot already has its label from the check, so only a locked one gets the countdown
    // text.
    if (isChestReady()) return;
    MenuUtil::setText(chestTimer, "Start in:  " + Countdown::text(Countdown::remainingSeconds(now(), lastChestOpen,
                                                                                           TimeInMintues)));
}

void TimeScript::ActiveAgainClick()
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    Keys::lvlIdentityEventTime(lvlIdentity).set(p, 0);
    TimeInMintues = 120.0f;  // this visit only: the next menu load uses the authored interval
    TimerValue = 0;
    MenuUtil::show(point, false);
    showBadge(MenuUtil::rewardedVideoReady(*this));
    setInteractable(false);
    // Memory takes the time first and the save data is written from it, so both hold the same
    // instant.
    lastChestOpen = now();
    Keys::lvlIdentityLastChestOpen(lvlIdentity).set(p, Countdown::stampText(lastChestOpen));
}

void TimeScript::VideoButtonClicked()
{
    AdService* ads = MenuUtil::ads(*this);
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The video may end after this object is gone; the callback therefore holds a Ref and tests
    // it, where a captured `this` could dangle.
    eng::Ref<TimeScript> self(this);
    ads->ShowRewardedVideo([self](bool completed) {
        if (self) self->CompleteMethod(completed);
    });
}

void TimeScript::CompleteMethod(bool completed)
{
    // A video that was not completed changes nothing, and the slot stays locked.
    if (completed) videoClick();
}

void TimeScript::videoClick()
{
    clickSound();
    // A zero interval lifts the lock for this visit. It is not saved; the stamp "0" and flag 1
    // below carry the skip to the next load.
    TimeInMintues = 0.0f;
    eng::PrefStore& p = MenuUtil::prefs(*this);
    Keys::lvlIdentityLastChestOpen(lvlIdentity).set(p, "0");
    Keys::lvlIdentityEventTime(lvlIdentity).set(p, 1);
    // The running timer takes the same state, or its next check would restamp the
    // slot and the skip would be lost when the menu is loaded again.
    lastChestOpen = 0;
    TimerValue = 1;
    showBadge(false);
    MenuUtil::setText(chestTimer, kReady);
    MenuUtil::show(point, true);
}

void TimeScript::clickSound()
{
    MenuUtil::playClick(*this, ClickSound);
}

void TimeScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("ClickSound", ClickSound);
    r.field("TimeInMintues", TimeInMintues);
    r.field("chestTimer", chestTimer);
    r.field("point", point);
    // Selects the save keys, so two buttons with the same number would share one cool-down. The
    // stamp and the flag are not listed because onEnable() reads them from the save data.
    r.field("lvlIdentity", lvlIdentity);
}

void TimeScript::registerMethods(eng::MethodTable<TimeScript>& m)
{
    m.add("isChestReady", &TimeScript::isChestReady)
        .add("ActiveAgainClick", &TimeScript::ActiveAgainClick)
        .add("VideoButtonClicked", &TimeScript::VideoButtonClicked)
        .add("CompleteMethod", &TimeScript::CompleteMethod)
        .add("videoClick", &TimeScript::videoClick)
        .add("clickSound", &TimeScript::clickSound);
}
