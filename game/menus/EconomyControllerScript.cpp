/*
 * Runs the menu's wallet, attachment shop and reward calendar, with balances, ownership and slot
 * states stored in the preferences and the widgets redrawn from them. Balance changes go through
 * the Add methods, which store the new figure and refresh the labels, while cash and gold also
 * count towards it on screen. The shop reads priceValue, so it has to be set before an unlock is
 * called. onEnable() loads the calendar state that update() then checks against the clock, opening
 * a slot when the interval has passed.
 */
#include "game/menus/EconomyControllerScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Widget.h"
#include "game/menus/Clock.h"
#include "game/menus/Countdown.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/menus/MenuUtil.h"
#include "game/menus/ArmoryHooks.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"

#include <algorithm>
#include <charconv>

// One tier of an attachment kind as the shop sells it.
struct EconomyControllerScript::Attachment {
    int category;              // "BlackMarket" + category + "Case" + tier + "status"
    const IntKey* mountedKey;  // the kind's mounted tier
    const char* demoName;      // MenuGunScreen::UpgradeItemNmae for the demo
    const char* rewardText;
    int icon;                  // into Icons
    int highlight;             // into LevelSelectionScript::marketUpgrades
};

namespace {

const eng::Color kSoldOut{1, 0, 0, 1};
const eng::Color kEquipped{0, 1, 0, 1};

// The count's step follows the final balance, not the amount added.
float countStep(float value)
{
    // The bounds are exclusive: a balance of 10000 steps by 500, one of 10001 by 2000.
    if (value > 30000.0f) return 3000.0f;
    if (value > 10000.0f) return 2000.0f;
    if (value > 1000.0f) return 500.0f;
    return 200.0f;
}

std::string plus(int amount, const char* what)
{
    return "+" + std::to_string(amount) + " " + what;
}

} // namespace

// A row's position is its tier less one, since attachmentUnlock() picks tiers[tier - 1]. Moving a
// row would change which item a stored tier stands for.
const EconomyControllerScript::Attachment EconomyControllerScript::kGrips[3] = {
    {Keys::BlackMarket::Grip, &Keys::TotalGripesUnlock, "Grip", "Improved Grooved Grip Unlock", 3, 0},
    {Keys::BlackMarket::Grip, &Keys::TotalGripesUnlock, "Grip", "Leather Grip Unlock", 4, 1},
    {Keys::BlackMarket::Grip, &Keys::TotalGripesUnlock, "Grip", "Alluminium Dotted Grip Unlock", 5, 2},
};
const EconomyControllerScript::Attachment EconomyControllerScript::kScopes[3] = {
    {Keys::BlackMarket::Scope, &Keys::TotalScopesUnlock, "Scope", "4x Scope", 6, 3},
    {Keys::BlackMarket::Scope, &Keys::TotalScopesUnlock, "Scope", "6x Scope", 7, 4},
    {Keys::BlackMarket::Scope, &Keys::TotalScopesUnlock, "Scope", "8x Scope", 8, 5},
};
// Magazines and muzzles swap places between the last two columns: icons run 9 to 11 here and 12 to
// 14 for muzzles, but highlights run 9 to 11 here and 6 to 8 there.
const EconomyControllerScript::Attachment EconomyControllerScript::kMagazines[3] = {
    {Keys::BlackMarket::Magazine, &Keys::TotalMegUnlock, "Meg", "5x2", 9, 9},
    {Keys::BlackMarket::Magazine, &Keys::TotalMegUnlock, "Meg", "5x4", 10, 10},
    {Keys::BlackMarket::Magazine, &Keys::TotalMegUnlock, "Meg", "5x6", 11, 11},
};
const EconomyControllerScript::Attachment EconomyControllerScript::kMuzzles[3] = {
    {Keys::BlackMarket::Muzzle, &Keys::TotalSuppresrUnlock, "Supp", "AR Suppressor Unlock", 12, 6},
    {Keys::BlackMarket::Muzzle, &Keys::TotalSuppresrUnlock, "Supp", "AR Compensator Unlock", 13, 7},
    {Keys::BlackMarket::Muzzle, &Keys::TotalSuppresrUnlock, "Supp", "Sniper Compensator Unlock", 14, 8},
};

// Both lists are indexed by tier less one in refreshShopLabels(), so a tier's lock and its label
// must sit at the same position.
void SoldOutClass::reflect(eng::Reflector& r)
{
    r.field("InstanceLocks", InstanceLocks);
    r.field("soldOutText", soldOutText);
}

EconomyControllerScript::EconomyControllerScript() = default;
EconomyControllerScript::~EconomyControllerScript() = default;

uint64_t EconomyControllerScript::now() const
{
    return Clock::now(engine());
}

// ---- wallet

void EconomyControllerScript::EconemyInitialize()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    MenuUtil::setText(UserCash, std::to_string(Keys::UserCash.get(p)));
    MenuUtil::setText(UserGold, std::to_string(Keys::UserGold.get(p)));
    MenuUtil::setText(UserScanner, std::to_string(Keys::Scanner.get(p)));
    MenuUtil::setText(UserHealth, std::to_string(Keys::HealthAmount.get(p)));
    // Energy is spent by each start and sold in the shop, so the bar shows what is left,
    // out of a fresh install's full tank, as the mission's energy panel does. It never
    // blocks a start.
    MenuUtil::setText(UserEnergy, std::to_string(Keys::UserEnergy.get(p)) + "/" + std::to_string(Keys::UserEnergy.def));
    // Shop labels are redrawn together with the balances, so code that changes an ownership or
    // mounted key calls this method afterwards.
    refreshShopLabels();
}

void EconomyControllerScript::AddCash(int cashWin)
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // Read before the add, because the count runs from the old balance to the new one.
    const int32_t start = Keys::UserCash.get(p);
    const int32_t total = Keys::UserCash.add(p, cashWin);
    // Writes the final balance at once; the count replaces it with its first step a moment later.
    EconemyInitialize();
    // A negative amount is a payment: it counts down and leaves the icon and reward text to the
    // purchase being made. Zero starts no count.
    if (cashWin > 0) {
        startCount(true, total, UserCash, start);
        playCount();
        hideIcons();
        showIcon(1);
        setReward(plus(cashWin, "Cash"));
    } else if (cashWin < 0) {
        startCount(false, total, UserCash, start);
        playCount();
    }
    // totalCash keeps the highest balance reached here, so spending does not lower it: from a peak
    // of 1000, paying 300 leaves 700 in the wallet and 1000 in this key.
    if (total >= Keys::totalCash.get(p)) {
        Keys::totalCash.set(p, total);
        refreshProfile();
    }
}

// Works as AddCash() does, with its own label, icon and peak key. Gold purchases call it with the
// price negated.
void EconomyControllerScript::AddGold(int goldWin)
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    const int32_t start = Keys::UserGold.get(p);
    const int32_t total = Keys::UserGold.add(p, goldWin);
    EconemyInitialize();
    if (goldWin > 0) {
        startCount(true, total, UserGold, start);
        playCount();
        hideIcons();
        showIcon(0);
        setReward(plus(goldWin, "Gold"));
    } else if (goldWin < 0) {
        startCount(false, total, UserGold, start);
        playCount();
    }
    if (total >= Keys::TotalGold.get(p)) {
        Keys::TotalGold.set(p, total);
        refreshProfile();
    }
}

// Energy, health kits and scanners have no running count: the label jumps to the stored amount in
// EconemyInitialize(), which therefore has to follow the add.
void EconomyControllerScript::AddEnergy(int energyWin)
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    Keys::UserEnergy.add(p, energyWin);
    hideIcons();
    showIcon(2);
    setReward(plus(energyWin, "Energy"));
    EconemyInitialize();
}

void EconomyControllerScript::AddHealth(int healthWin)
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    Keys::HealthAmount.add(p, healthWin);
    hideIcons();
    showIcon(17);
    setReward(plus(healthWin, "Health Kit"));
    EconemyInitialize();
}

void EconomyControllerScript::AddScanner(int scannerWin)
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    Keys::Scanner.add(p, scannerWin);
    hideIcons();
    showIcon(18);
    setReward(plus(scannerWin, "X Ray Vision"));
    EconemyInitialize();
}

// Records the label's target before starting the routine, so that a count already running on the
// same label ends on the newest balance. Without a label nothing is recorded, but the routine
// still runs and plays the count sound.
void EconomyControllerScript::startCount(bool up, int32_t total, const eng::Ref<eng::Text>& label, int32_t start)
{
    if (label) countTargets_[label.get()] = float(total);
    if (up) startRoutine("CounterPlus", CounterPlus(float(total), label, float(start)));
    else startRoutine("CounterNeg", CounterNeg(float(total), label, float(start)));
}

// Overlapping counts on one label would otherwise finish on their own totals. From 1000, a gain of
// 500 and then a payment of 200 start counts towards 1500 and 1300; both finish by writing 1300,
// whichever ends last.
float EconomyControllerScript::finalValue(const eng::Ref<eng::Text>& label, float own) const
{
    if (!label) return own;
    auto it = countTargets_.find(label.get());
    return it == countTargets_.end() ? own : it->second;
}

// Takes one step per run and starts itself again until the value is reached. The last step may
// overshoot and is corrected before the routine ends: from 900 to 1200 the step is 500, so 1400 is
// written and then replaced by 1200.
eng::Routine EconomyControllerScript::CounterPlus(float value, eng::Ref<eng::Text> label, float startvalue)
{
    co_await eng::Wait(0.05f);
    startvalue += countStep(value);
    if (label) label->text = eng::FormatFloat(startvalue);
    if (startvalue < value) {
        startRoutine("CounterPlus", CounterPlus(value, label, startvalue));
        playCount();
    } else {
        if (label) label->text = eng::FormatFloat(finalValue(label, value));
        if (Count) Count->stop();
    }
}

// The downward twin of CounterPlus(), with a longer wait between steps. From 5000 to 4300 it
// writes 4500, then 4000, and settles on 4300.
eng::Routine EconomyControllerScript::CounterNeg(float value, eng::Ref<eng::Text> label, float startvalue)
{
    co_await eng::Wait(0.09f);
    startvalue -= countStep(value);
    if (label) label->text = eng::FormatFloat(startvalue);
    if (startvalue > value) {
        startRoutine("CounterNeg", CounterNeg(value, label, startvalue));
        playCount();
    } else {
        if (label) label->text = eng::FormatFloat(finalValue(label, value));
        if (Count) Count->stop();
    }
}

void EconomyControllerScript::VideoButtonClicked(int rewrd)
{
    // The callback brings back just a completed flag, so the chosen reward waits in this member
    // until CompleteMethod() reads it.
    rwd = rewrd;
    AdService* ads = MenuUtil::ads(*this);
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    eng::Ref<EconomyControllerScript> self(this);
    ads->ShowRewardedVideo([self](bool completed) {
        // The ad ends after this method may have returned, so the reference is tested before the
        // component is used.
        if (self) self->CompleteMethod(completed);
    });
}

void EconomyControllerScript::CompleteMethod(bool completed)
{
    if (completed) VideoRewrdHandler(rwd);
}

// Reward codes are 3 for 250 gold, 2 for 500 cash and 1 for 5 energy. The dialog opens last, after
// the Add method has set the icon and text of the reward.
void EconomyControllerScript::VideoRewrdHandler(int rewrd)
{
    if (rewrd == 3) AddGold(250);
    else if (rewrd == 2) AddCash(500);
    else if (rewrd == 1) AddEnergy(5);
    MenuUtil::show(collectdDia, true);
}

void EconomyControllerScript::Ok(eng::GameObject* obj)
{
    clickSound();
    if (obj) obj->setActive(false);
}

// Disables just the Animator component; the object itself stays active.
void EconomyControllerScript::animatorOff(eng::GameObject* animatorObject)
{
    if (!animatorObject) return;
    if (auto* anim = animatorObject->getComponent<eng::Animator>()) anim->setEnabled(false);
}

void EconomyControllerScript::clickSound()
{
    MenuUtil::playClick(*this, ClickSound);
}

void EconomyControllerScript::hideIcons()
{
    MenuUtil::showAll(Icons, false);
}

void EconomyControllerScript::showIcon(int index)
{
    MenuUtil::showAt(Icons, index, true);
}

void EconomyControllerScript::setReward(const std::string& text)
{
    MenuUtil::setText(RewrdText, text);
}

void EconomyControllerScript::playCount()
{
    if (Count) Count->play();
}

// Makes the profile page read its figures again after a new peak balance; with no such page in the
// scene nothing happens.
void EconomyControllerScript::refreshProfile()
{
    if (auto* profile = engine().findObjectOfType<LoginPageControllerScript>()) profile->Initialization();
}

// ---- shop

void EconomyControllerScript::refreshShopLabels()
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    struct Kind {
        int category;
        const IntKey* mounted;
    };
    static const Kind kinds[] = {{Keys::BlackMarket::Grip, &Keys::TotalGripesUnlock},
                                 {Keys::BlackMarket::Scope, &Keys::TotalScopesUnlock},
                                 {Keys::BlackMarket::Magazine, &Keys::TotalMegUnlock},
                                 {Keys::BlackMarket::Muzzle, &Keys::TotalSuppresrUnlock}};
    // Two passes, in this order: the first marks the owned tiers as sold and hides their locks,
    // the second overwrites the mounted tier's label. With tiers 1 and 2 owned and 2 mounted, both
    // first read "Sold Out", then tier 2 becomes "Equiped". Swapping the passes would lose the
    // second text.
    for (const Kind& k : kinds) {
        // Categories count from 1 and index BuyText less one, so a kind without an authored record
        // is skipped.
        if (k.category > int(BuyText.size())) continue;
        SoldOutClass& record = BuyText[size_t(k.category - 1)];
        for (int j = 1; j <= int(record.soldOutText.size()); ++j) {
            if (Keys::BlackMarketCaseStatus(k.category, j).get(p) != 1) continue;
            if (auto& label = record.soldOutText[size_t(j - 1)]) {
                label->text = "Sold Out";
                label->color = kSoldOut;
            }
            MenuUtil::showAt(record.InstanceLocks, j - 1, false);
        }
    }
    for (const Kind& k : kinds) {
        if (k.category > int(BuyText.size())) continue;
        SoldOutClass& record = BuyText[size_t(k.category - 1)];
        const int m = k.mounted->get(p);
        if (Keys::BlackMarketCaseStatus(k.category, m).get(p) != 1) continue;
        // The mounted tier comes from the preferences and may be 0 or larger than the authored
        // list; this check guards the index below.
        if (m < 1 || m > int(record.soldOutText.size())) continue;
        if (auto& label = record.soldOutText[size_t(m - 1)]) {
            label->text = "Equiped";
            label->color = kEquipped;
        }
    }
}

// Buys a tier, or mounts it if it is already owned. `tiers` must point to a table of three rows.
// The purchase path pays first, then stores ownership and the mounted tier, and finally queues the
// camera demo.
void EconomyControllerScript::attachmentUnlock(const Attachment* tiers, int tier)
{
    hideIcons();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    const int gold = Keys::UserGold.get(p);
    const int cash = Keys::UserCash.get(p);
    if (tier < 1 || tier > 3) return;
    const Attachment& item = tiers[tier - 1];
    // Called when a tier has been mounted or bought. A refused purchase returns without it, so the
    // highlight and the selection panel stay as they were.
    auto stopHighlight = [&] {
        if (lvlselection) {
            auto& animators = lvlselection->marketUpgrades;
            if (item.highlight < int(animators.size()) && animators[size_t(item.highlight)])
                animators[size_t(item.highlight)]->setEnabled(false);
        }
        MenuUtil::show(selectionUpgrade, false);
    };

    const IntKey owned = Keys::BlackMarketCaseStatus(item.category, tier);
    // An owned tier is mounted free of charge, with no price check, reward dialog or demo.
    if (owned.get(p) != 0) {
        item.mountedKey->set(p, tier);
        stopHighlight();
        EconemyInitialize();
        return;
    }

    const int price = priceValue;
    // Tier 3 costs gold, tiers 1 and 2 cost cash. A balance equal to the price is enough, and one
    // dialog serves for a shortage of either currency.
    const bool paysGold = tier == 3;
    if ((paysGold ? gold : cash) < price) {
        MenuUtil::show(NotEnoughGold, true);
        return;
    }
    if (paysGold) AddGold(-price);
    else AddCash(-price);

    showIcon(item.icon);
    setReward(item.rewardText);
    MenuUtil::show(collectdDia, true);

    // Ownership is stored along with the mounted tier because refreshShopLabels() shows a tier as
    // equipped just when both agree.
    owned.set(p, 1);
    item.mountedKey->set(p, tier);
    // The payment already redrew the labels, but before the tier was owned and mounted; this
    // second call is what makes the shop show it.
    EconemyInitialize();

    // UpgradeDemo() takes no arguments and reads its item from these statics, so they are set
    // before the routine that calls it is started.
    MenuGunScreen::UpgradeItemNmae = item.demoName;
    MenuGunScreen::upgradeItemNo = tier;
    startRoutine("UpgradeDemoCall", UpgradeDemoCall());
    stopHighlight();
}

void EconomyControllerScript::GripUnlock(int Value) { attachmentUnlock(kGrips, Value); }
void EconomyControllerScript::ScopeUnlock(int Value) { attachmentUnlock(kScopes, Value); }
void EconomyControllerScript::MegzineUnlock(int Value) { attachmentUnlock(kMagazines, Value); }
void EconomyControllerScript::suppressorUnlock(int Value) { attachmentUnlock(kMuzzles, Value); }

// Leaves the reward dialog up for 2.2 seconds, then closes it before the camera demo begins.
eng::Routine EconomyControllerScript::UpgradeDemoCall()
{
    co_await eng::Wait(2.2f);
    MenuUtil::show(collectdDia, false);
    if (Gunselection) Gunselection->UpgradeDemo();
}

// Value 1 buys 5 energy and value 2 buys 12, for the gold amount in priceValue. Other values
// return before a payment is made.
void EconomyControllerScript::EnergyUnlock(int Value)
{
    hideIcons();
    const int gold = Keys::UserGold.get(MenuUtil::prefs(*this));
    if (Value != 1 && Value != 2) return;
    const int n = Value == 2 ? 12 : 5;
    if (gold < priceValue) {
        MenuUtil::show(NotEnoughGold, true);
        return;
    }
    AddGold(-priceValue);
    AddEnergy(n);
    MenuUtil::show(collectdDia, true);
    EconemyInitialize();
}

// Value 1 buys one health kit and value 2 one scanner, paid in cash. The Add call after the
// payment supplies the icon and text for the dialog.
void EconomyControllerScript::healthVisionUnlock(int Value)
{
    hideIcons();
    const int cash = Keys::UserCash.get(MenuUtil::prefs(*this));
    if (Value != 1 && Value != 2) return;
    if (cash < priceValue) {
        MenuUtil::show(NotEnoughGold, true);
        return;
    }
    AddCash(-priceValue);
    if (Value == 2) AddScanner(1);
    else AddHealth(1);
    MenuUtil::show(collectdDia, true);
    EconemyInitialize();
}

// ---- calendar

void EconomyControllerScript::calendarSetup()
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    collect = Keys::collect.get(p);
    collectClick = Keys::CollectClick.get(p);
    lastChestOpen = Countdown::parseStamp(Keys::LastChestOpen.get(p), Keys::LastChestOpen.name);
    for (int n = 1; n <= kSlots; ++n) {
        const int i = n - 1;
        const int state = Keys::clickrewrd(n).get(p);
        // Animators are used directly here, so a list shorter than the slots gives null instead of
        // reading past its end.
        eng::Animator* anim = i < int(cashAnimatr.size()) ? cashAnimatr[size_t(i)].get() : nullptr;
        if (state == 2) {
            MenuUtil::showAt(collectButton, i, true);
            if (anim) anim->setEnabled(true);
            MenuUtil::showAt(lockRewrd, i, false);
            MenuUtil::showAt(collected, i, false);
        } else if (state == 1) {
            MenuUtil::showAt(collectButton, i, false);
            MenuUtil::showAt(lockRewrd, i, false);
            MenuUtil::showAt(collected, i, true);
            if (anim) anim->setEnabled(false);
        } else if (state == 0) {
            MenuUtil::showAt(collectButton, i, false);
            MenuUtil::showAt(collected, i, false);
            MenuUtil::showAt(lockRewrd, i, true);
            if (anim) anim->setEnabled(false);
        }
    }
    // The marker stands for every slot waiting to be collected, not only a new one.
    if (isChestReady() || anySlotReady()) MenuUtil::show(point, true);
}

bool EconomyControllerScript::anySlotReady() const
{
    const eng::PrefStore& p = MenuUtil::prefs(*this);
    for (int n = 1; n <= kSlots; ++n)
        if (Keys::clickrewrd(n).get(p) == 2) return true;
    return false;
}

// More than a query: when the interval has passed, it opens the next slot and saves the progress.
// `collect` is the number of slots opened so far in this round.
bool EconomyControllerScript::isChestReady()
{
    const uint64_t t = now();
    if (!Countdown::isDue(t, lastChestOpen, TimeInMintues)) return false;
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // The interval restarts from the present time, so an absence of three intervals opens one
    // slot, not three. With 15 slots opened the stamp stays as it is, because no further slot will
    // wait for it.
    if (collect < 15) {
        lastChestOpen = t;
        Keys::LastChestOpen.set(p, Countdown::stampText(t));
    }
    // At 15 this opens slot 16 and raises the count to 16. From then on the method returns true
    // without opening anything, until lastCollectClick() resets the round.
    if (collect <= 15) {
        ChestClicked();
        collect += 1;
        Keys::collect.set(p, collect);
    }
    return true;
}

// Opens the slot after the last one opened, so it has to run before `collect` is raised: a count
// of 0 opens slot 1. Raising it first would skip that slot.
void EconomyControllerScript::ChestClicked()
{
    const int n = collect + 1;
    Keys::clickrewrd(n).set(MenuUtil::prefs(*this), 2);
    const int i = n - 1;
    MenuUtil::showAt(collectButton, i, true);
    MenuUtil::showAt(lockRewrd, i, false);
    if (i >= 0 && i < int(cashAnimatr.size()) && cashAnimatr[size_t(i)]) cashAnimatr[size_t(i)]->setEnabled(true);
}

void EconomyControllerScript::update()
{
    // A true result leaves the timer text untouched, which also freezes it once the 16 slots are
    // open and the last interval has run out.
    if (isChestReady()) return;
    MenuUtil::setText(chestTimer, Countdown::text(Countdown::remainingSeconds(now(), lastChestOpen, TimeInMintues)));
}

// Takes the slot number from the tapped object's name, stores the slot as collected and, on the
// sixteenth collection, starts a new round. The marker is hidden at first and comes back at the
// end if another slot is still ready.
void EconomyControllerScript::lastCollectClick(eng::GameObject* collectTap)
{
    MenuUtil::show(point, false);
    clickSound();
    if (!collectTap) return;
    const std::string& name = collectTap->name();
    int slot = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), slot);
    // The whole name must be the plain number. "07" parses as 7 but is refused, because 7 written
    // back as text gives "7".
    if (ec != std::errc() || ptr != name.data() + name.size() || slot < 1 || slot > kSlots ||
        std::to_string(slot) != name) {
        eng::logError(eng::Widget::pathOf(*collectTap) +
                      ": a calendar collect button must be named after its slot number, 1 to 16");
        return;
    }
    a = slot;
    collectTap->setActive(false);
    MenuUtil::showAt(collected, a - 1, true);

    eng::PrefStore& p = MenuUtil::prefs(*this);
    collectClick += 1;
    Keys::CollectClick.set(p, collectClick);
    Keys::clickrewrd(a).set(p, 1);

    // The round ends by number of collections, whatever their order. Locks return, counters and
    // slot states go to 0, and the stamp moves to now, so slot 1 opens after a full interval. This
    // also clears the collected state written just above.
    if (collectClick == kSlots) {
        MenuUtil::showAll(lockRewrd, true);
        MenuUtil::showAll(collected, false);
        MenuUtil::showAll(collectButton, false);
        Keys::collect.set(p, 0);
        Keys::CollectClick.set(p, 0);
        lastChestOpen = now();
        Keys::LastChestOpen.set(p, Countdown::stampText(lastChestOpen));
        collect = Keys::collect.get(p);
        collectClick = Keys::CollectClick.get(p);
        for (int n = 1; n <= kSlots; ++n) Keys::clickrewrd(n).set(p, 0);
    }
    if (anySlotReady()) MenuUtil::show(point, true);
}

// Grants a skin by setting its status key directly, with no payment. Values other than 1 and 2
// just hide the icons.
void EconomyControllerScript::DailyRewrdSkin(int Value)
{
    hideIcons();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    if (Value == 1) {
        showIcon(19);
        setReward("Skin XM-103");
        Keys::SniperSkinStatus(3, 3).set(p, 1);
    } else if (Value == 2) {
        showIcon(20);
        setReward("L96-AWP");
        Keys::SniperSkinStatus(6, 3).set(p, 1);
    }
}

// ---- lifecycle

void EconomyControllerScript::onEnable()
{
    // Reads the calendar state again on each enable, so the counters in memory match the
    // preferences before update() relies on them.
    calendarSetup();
    EconemyInitialize();
}

// The calendar counters and the last stamp are not listed, because calendarSetup() takes them from
// the preferences.
void EconomyControllerScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("lvlselection", lvlselection);
    r.field("Gunselection", Gunselection);
    r.field("BuyText", BuyText);
    r.field("NotEnoughGold", NotEnoughGold);
    r.field("collectdDia", collectdDia);
    r.field("Icons", Icons);
    r.field("RewrdText", RewrdText);
    r.field("UserCash", UserCash);
    r.field("UserGold", UserGold);
    r.field("UserEnergy", UserEnergy);
    r.field("UserHealth", UserHealth);
    r.field("UserScanner", UserScanner);
    r.field("ClickSound", ClickSound);
    r.field("Count", Count);
    r.field("TimeInMintues", TimeInMintues);
    r.field("chestTimer", chestTimer);
    r.field("point", point);
    r.field("collectButton", collectButton);
    r.field("lockRewrd", lockRewrd);
    r.field("collected", collected);
    r.field("cashAnimatr", cashAnimatr);
    r.field("selectionUpgrade", selectionUpgrade);
}

// The names are plain strings that the compiler does not check against the methods, so renaming a
// method leaves its old name registered until the string is changed too.
void EconomyControllerScript::registerMethods(eng::MethodTable<EconomyControllerScript>& m)
{
    m.add("EconemyInitialize", &EconomyControllerScript::EconemyInitialize)
        .add("AddCash", &EconomyControllerScript::AddCash)
        .add("AddGold", &EconomyControllerScript::AddGold)
        .add("AddEnergy", &EconomyControllerScript::AddEnergy)
        .add("AddHealth", &EconomyControllerScript::AddHealth)
        .add("AddScanner", &EconomyControllerScript::AddScanner)
        .add("VideoButtonClicked", &EconomyControllerScript::VideoButtonClicked)
        .add("CompleteMethod", &EconomyControllerScript::CompleteMethod)
        .add("VideoRewrdHandler", &EconomyControllerScript::VideoRewrdHandler)
        .add("Ok", &EconomyControllerScript::Ok)
        .add("animatorOff", &EconomyControllerScript::animatorOff)
        .add("clickSound", &EconomyControllerScript::clickSound)
        .add("priceSet", &EconomyControllerScript::priceSet)
        .add("GripUnlock", &EconomyControllerScript::GripUnlock)
        .add("ScopeUnlock", &EconomyControllerScript::ScopeUnlock)
        .add("MegzineUnlock", &EconomyControllerScript::MegzineUnlock)
        .add("suppressorUnlock", &EconomyControllerScript::suppressorUnlock)
        .add("EnergyUnlock", &EconomyControllerScript::EnergyUnlock)
        .add("healthVisionUnlock", &EconomyControllerScript::healthVisionUnlock)
        .add("isChestReady", &EconomyControllerScript::isChestReady)
        .add("ChestClicked", &EconomyControllerScript::ChestClicked)
        .add("lastCollectClick", &EconomyControllerScript::lastCollectClick)
        .add("DailyRewrdSkin", &EconomyControllerScript::DailyRewrdSkin);
}
