/*
 * Takes the player from the opening loading screen through the mission, level and event screens to
 * the load of the mission scene. MissionClick and LevelButtonClicked first store the choice in the
 * save data, then levelInfoInitilzd reads it back and rebuilds the level panel. Campaign and event
 * starts share one chain, StartTips and then LoadingClick. They differ in the statics isevnt,
 * CashReward and GoldReward, which must hold their final values before the scene changes. The
 * static isHomeClick picks the screen that onEnable reopens and goes back to 0 once it has been
 * used.
 */
#include "game/menus/LevelSelectionScript.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/LevelRequirements.h"
#include "game/menus/MenuUtil.h"
#include "game/menus/TimeScript.h"
#include "game/menus/ArmoryHooks.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"

#include <algorithm>

namespace {

// Stands on the loading overlay until StartTips replaces it with the first tip after 2 s.
constexpr const char* kFirstStatus = "Securing operation plan...";
constexpr const char* kNoRequirement = "Be Careful from Enemies";

// Gives null for an index outside the list as well as for an empty reference, so callers can pass
// a saved number minus one: a MissionNext of 0 becomes -1 and finds nothing.
template <class T> T* at(const std::vector<eng::Ref<T>>& list, int index)
{
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].get() : nullptr;
}

} // namespace

void LevelSelectionInfo::reflect(eng::Reflector& r)
{
    r.field("Name", Name);
    r.field("objective", objective);
    r.field("GoldRewrd", GoldRewrd);
    r.field("CashRewrd", CashRewrd);
}

LevelSelectionScript::LevelSelectionScript() = default;
LevelSelectionScript::~LevelSelectionScript() = default;

// Missions count from 1, so mission 3 reads names[2], "COVERT"; a number outside 1 to 4 gives an
// empty string instead of a read past the table.
const char* LevelSelectionScript::codeName(int mission)
{
    static const char* const names[] = {"AWP", "RESCUE", "COVERT", "TACTICAL"};
    return mission >= 1 && mission <= 4 ? names[mission - 1] : "";
}

void LevelSelectionScript::clickSound()
{
    MenuUtil::playClick(*this, ClickSound);
}

// ---- entering the menu

void LevelSelectionScript::onEnable()
{
    isevnt = false;
    // This stage of the tutorial overrides the requested screen: even a request for the events (2)
    // becomes the missions (1).
    if (Keys::TutorialOfUpgrade.get(MenuUtil::prefs(*this)) == 1) isHomeClick = 1;
    if (isHomeClick == 2) {
        MenuUtil::showAll(ScreensOff, false);
        MenuUtil::showAll(EvntScreensOn, true);
        MenuUtil::show(music, false);
        MenuUtil::show(musicSelection, true);
        // isHomeClick must still be 2 during this call: eventClick shows ImageEffect when it finds
        // 0, so the reset comes after.
        eventClick(EventScrn.get());
        isHomeClick = 0;
        return;
    }
    if (isHomeClick == 1) {
        // MissionS also clears isHomeClick, so the next enable leaves the screens alone unless a
        // new request or the tutorial sets it again.
        MissionS();
        MenuUtil::showAll(ScreensOff, false);
        MenuUtil::showAll(ScreensOn, true);
        MenuUtil::show(music, false);
        MenuUtil::show(musicSelection, true);
    }
}

void LevelSelectionScript::MissionS()
{
    // MissionNext counts from 1. Enabling the Animator on the button is the switch that
    // HighlightPulse watches.
    const int n = Keys::MissionNext.get(MenuUtil::prefs(*this));
    isHomeClick = 0;
    if (eng::Button* b = at(MissionButtons, n - 1))
        if (auto* anim = b->gameObject().getComponent<eng::Animator>()) anim->setEnabled(true);
}

void LevelSelectionScript::start()
{
    // loadingStart is static and outlives the scene, so the opening sequence plays once per run
    // and is skipped on a return from a mission.
    if (loadingStart) return;
    MenuUtil::show(Loading, true);
    loadingStart = true;
    startRoutine("StartLoading", StartLoading());
}

eng::Routine LevelSelectionScript::StartLoading()
{
    // A timed sequence with no load behind it; the waits add up to 9 s. Each value put into
    // progrssss must be a key of the table in TextLoading, which turns it into a status text and a
    // bar position.
    co_await eng::Wait(1.0f);
    progrssss = 0.1f;
    TextLoading();
    co_await eng::Wait(1.0f);
    progrssss = 0.4f;
    TextLoading();
    co_await eng::Wait(3.0f);
    progrssss = 0.5f;
    TextLoading();
    co_await eng::Wait(1.0f);
    progrssss = 0.75f;
    TextLoading();
    co_await eng::Wait(1.0f);
    progrssss = 0.9f;
    TextLoading();
    co_await eng::Wait(1.5f);
    // ImageEffect comes up half a second before the loading screen goes, so it is already showing
    // when the menu appears.
    MenuUtil::show(ImageEffect, true);
    co_await eng::Wait(0.5f);
    MenuUtil::show(Loading, false);
}

void LevelSelectionScript::TextLoading()
{
    // progress is a key, not the amount displayed: 0.4 gives a fill of 0.3 and "30 %", and 0.75
    // gives 0.7 and "70 %".
    struct Step {
        float progress;
        const char* status;
        float fill;
        const char* percent;
    };
    static const Step steps[] = {
        {0.1f, "Securing operation plan...", 0.1f, "10 %"},
        {0.4f, "Establishing command data link...", 0.3f, "30 %"},
        {0.5f, "Gather satellite data...", 0.5f, "50 %"},
        {0.75f, "Analyzing conflict area", 0.7f, "70 %"},
        {0.9f, "Securing operation plan...", 1.0f, "100 %"},
    };
    for (const Step& s : steps) {
        // Exact float comparison works because StartLoading assigns the same literals. A computed
        // value could miss every row, and the display would then stay as it was.
        if (progrssss != s.progress) continue;
        MenuUtil::setText(LoadingDatatext, s.status);
        setLoading(s.fill, s.percent);
        return;
    }
}

void LevelSelectionScript::setLoading(float fill, const std::string& percent)
{
    if (LoadingSliderImage) LoadingSliderImage->fillAmount = fill;
    MenuUtil::setText(LoadingText, percent);
}

// ---- missions and levels

void LevelSelectionScript::MissionClick(int missionNo)
{
    clickSound();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    Keys::MissionSelected.set(p, missionNo);
    const int t = Keys::totalLevels.get(p);
    // Buttons open in global order whichever mission was picked: a total of 7 makes the first
    // seven clickable. The smaller bound keeps a total beyond the list from running past its end.
    for (int k = 0; k < std::min(t, int(LevelsInner.size())); ++k)
        if (eng::GameObject* o = at(LevelsInner, k))
            if (auto* b = o->getComponent<eng::Selectable>()) b->setInteractable(true);

    MenuUtil::showAll(Levels, false);
    MenuUtil::showAt(Levels, missionNo - 1, true);
    const int g = Keys::GunSelected.get(p);
    MenuUtil::showAll(GunsRender, false);
    MenuUtil::showAt(GunsRender, g - 1, true);
    // Set before the calls below, because levelInfoInitilzd takes its mission from currntMission.
    currntMission = missionNo;

    if (t > 4) {
        levelInfoInitilzd();
        return;
    }
    if (t != missionNo) {
        levelInfoInitilzd();
        // The hiding has to follow levelInfoInitilzd, which switches on an outline and can switch
        // on the buy or upgrade button.
        MenuUtil::show(playBtn, false);
        MenuUtil::show(UpgradeBtn, false);
        MenuUtil::show(BuyBtn, false);
        MenuUtil::showAll(levelOutLine, false);
    }
    // With a total of 3, mission 4 enters only the block above and stays stripped, and mission 3
    // enters only this one. Mission 1 enters both, so the second fill has to restore the outline
    // and prompts just hidden.
    if (t >= missionNo) {
        levelInfoInitilzd();
        MenuUtil::show(playBtn, true);
    }
}

void LevelSelectionScript::LevelButtonClicked(int level)
{
    clickSound();
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // The mission comes from the save data, where MissionClick put it. The level is stored under
    // that mission's own key, so each mission remembers its last choice.
    currntMission = Keys::MissionSelected.get(p);
    Keys::MissionCurrentLevel(currntMission).set(p, level);
    levelInfoInitilzd();
}

void LevelSelectionScript::levelInfoInitilzd()
{
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // The level is read from the save data and not passed in, so a caller must store its choice
    // first. Index 0 is displayed as "Level 1".
    currntLvl = Keys::MissionCurrentLevel(currntMission).get(p);
    MenuUtil::setText(MissionText, codeName(currntMission));
    MenuUtil::setText(LevelText, "Level " + std::to_string(currntLvl + 1));
    MenuUtil::showAll(levelOutLine, false);
    MenuUtil::showAt(levelOutLine, currntLvl, true);

    // The content lists are checked one by one, since their lengths may differ. Where a list has
    // no entry for this level, its label keeps the previous text, and so does the reward static
    // that goes with it.
    if (currntMission >= 1 && currntMission <= int(MissionsInfo.size()) && currntLvl >= 0) {
        const LevelSelectionInfo& info = MissionsInfo[size_t(currntMission - 1)];
        const size_t l = size_t(currntLvl);
        if (l < info.objective.size()) MenuUtil::setText(ObjectiveText, info.objective[l]);
        if (l < info.GoldRewrd.size()) {
            MenuUtil::setText(GoldRewrd, std::to_string(info.GoldRewrd[l]));
            // PlayToGameplay computes no rewards: the amounts left in the two statics here are the
            // ones a campaign start carries along.
            GoldReward = info.GoldRewrd[l];
        }
        if (l < info.CashRewrd.size()) {
            MenuUtil::setText(CashRewrd, std::to_string(info.CashRewrd[l]));
            CashReward = info.CashRewrd[l];
        }
    }

    const int grip = Keys::TotalGripesUnlock.get(p);
    const int muzzle = Keys::TotalSuppresrUnlock.get(p);
    const int scope = Keys::TotalScopesUnlock.get(p);
    const int magazine = Keys::TotalMegUnlock.get(p);
    // All highlights go off first, so that of the previously shown level does not stay lit; at
    // most one is switched on again below.
    for (auto& anim : marketUpgrades)
        if (anim) anim->setEnabled(false);

    const LevelRequirement* req = LevelRequirements::find(currntMission, currntLvl);
    // A rifle not owned is reported first and ends the method, so an attachment prompt for the
    // same level can appear only once the rifle's GunStatus is no longer 0.
    if (req && req->rifle != 0 && Keys::GunStatus(req->rifle).get(p) == 0) {
        MenuUtil::show(BuyBtn, true);
        if (GunHandler) GunHandler->HideAllGuns(req->rifle);
        MenuUtil::setText(Description, std::string(req->buyText));
        return;
    }
    MenuUtil::show(BuyBtn, false);
    MenuUtil::setText(Description, kNoRequirement);

    if (req && req->kind != AttachmentKind::None) {
        int mounted = 0;
        switch (req->kind) {
        case AttachmentKind::Grip: mounted = grip; break;
        case AttachmentKind::Scope: mounted = scope; break;
        case AttachmentKind::Magazine: mounted = magazine; break;
        case AttachmentKind::Muzzle: mounted = muzzle; break;
        case AttachmentKind::None: break;
        }
        // Equality, not "at least": a higher tier mounted still shows the prompt.
        if (mounted != req->tier) {
            MenuUtil::setText(Description, std::string(req->upgradeText));
            MenuUtil::show(UpgradeBtn, true);
            if (GunHandler) GunHandler->HideAllGuns(req->rifleShown);
            if (eng::Animator* anim = at(marketUpgrades, req->highlight)) anim->setEnabled(true);
            if (scrollRect) scrollRect->setHorizontalNormalizedPosition(req->scroll);
            return;
        }
    }
    MenuUtil::show(UpgradeBtn, false);
    MenuUtil::setText(Description, kNoRequirement);
}

// ---- starting a level

void LevelSelectionScript::showLoadingOverlay()
{
    MenuUtil::show(Loading, true);
    MenuUtil::setText(LoadingDatatext, kFirstStatus);
    setLoading(0.0f, "0 %");
}

void LevelSelectionScript::PlayToGameplay()
{
    clickSound();
    // The energy is taken through the economy script. If the scene has none, nothing is deducted
    // and the level still starts.
    if (auto* wallet = engine().findObjectOfType<EconomyControllerScript>()) wallet->AddEnergy(-1);
    showLoadingOverlay();
    // Marks the run as a campaign level, in case the flag is still set from an event.
    isevnt = false;
    startRoutine("StartTips", StartTips());
    if (AdService* ads = MenuUtil::ads(*this); ads && ads->IsInterstitialAvailable()) ads->ShowInterstitial();
}

eng::Routine LevelSelectionScript::StartTips()
{
    static const char* const tips[] = {
        "Tip: Use X-Vision to detect the position of enemies.",
        "Tip: Use Health to restore power.",
        "Tip: Play Event mode to get extra reward.",
        "Tip: Upgrade Magazine for reducing reload time.",
        "Tip: Upgrade Scope for better vision.",
    };
    // Five tips with 2 s before each hold the load back for 10 s. Nothing replaces the last one,
    // so it stays up while the scene loads.
    for (const char* tip : tips) {
        co_await eng::Wait(2.0f);
        MenuUtil::setText(LoadingDatatext, tip);
    }
    startRoutine("LoadingClick", LoadingClick());
}

eng::Routine LevelSelectionScript::LoadingClick()
{
    co_await eng::Wait(0.2f);
    async = engine().scenes().loadAsync(kMissionScene);
    // Activation is held back until the loop below sees enough progress, so the scene cannot take
    // over before the bar has been set to full.
    async->allowSceneActivation = false;
    setLoading(async->progress(), eng::FormatFloat(async->progress() * 100.0f) + " %");
    for (;;) {
        // Checks once per frame. The bar is not moved in between: it keeps its first value until
        // progress reaches 0.9, then jumps to full as activation is allowed. Later frames repeat
        // the same two assignments until the load is done.
        co_await eng::NextFrame();
        if (async->isDone()) co_return;
        if (async->progress() >= 0.9f) {
            setLoading(1.0f, "100 %");
            async->allowSceneActivation = true;
        }
    }
}

// ---- events

void LevelSelectionScript::eventClick(eng::GameObject* dia)
{
    clickSound();
    // Only a definite NotReachable stops the event screen; without a Platform system the game
    // counts as online.
    const auto* platform = engine().system<eng::Platform>();
    if (platform && platform->reachability() == eng::NetworkReachability::NotReachable) {
        startRoutine("NoInternetActivision", NoInternetActivision());
        return;
    }
    // ImageEffect belongs to a click inside the menu; when onEnable reopens the events,
    // isHomeClick is 2 and it is skipped.
    if (isHomeClick == 0) MenuUtil::show(ImageEffect, true);
    startRoutine("DiaActivision", DiaActivision(eng::Ref<eng::GameObject>(dia)));
}

eng::Routine LevelSelectionScript::NoInternetActivision()
{
    co_await eng::Wait(0.5f);
    MenuUtil::show(connectionDia, true);
}

eng::Routine LevelSelectionScript::DiaActivision(eng::Ref<eng::GameObject> dia)
{
    co_await eng::Wait(0.5f);
    // dia only decides whether EventScrn is shown or hidden; the object passed in is not switched
    // itself.
    MenuUtil::show(EventScrn, bool(dia));
    const int u = Keys::EventtotalLevels.get(MenuUtil::prefs(*this));
    // Every slot is reset to locked first, then the loop opens slots 0 to u inclusive, so with u
    // at 0 the first event is already open.
    MenuUtil::showAll(EvntLocks, true);
    MenuUtil::showAll(EvntAds, false);
    for (auto& label : EvntTimer) MenuUtil::setText(label, "LOCKED ");

    // Save data may claim more event levels than the screen has slots.
    int slots = int(std::max(EvntLocks.size(), EvntTimer.size()));
    // The first three children are not event slots, so 13 children make 10 slots. With fewer than
    // three the difference is negative and the larger list size wins.
    if (EventScrn) slots = std::max(slots, EventScrn->transform().childCount() - 3);
    const bool video = MenuUtil::rewardedVideoReady(*this);
    for (int e = 0; e < slots; ++e) {
        eng::GameObject* slot = nullptr;
        if (EventScrn)
            if (eng::Transform* t = EventScrn->transform().child(3 + e)) slot = &t->gameObject();
        if (e > u) {
            // A locked strike's button is dead under its lock; the open ones are run by their timers.
            if (slot)
                if (auto* b = slot->getComponent<eng::Button>()) b->setInteractable(false);
            continue;
        }
        // The timer is enabled after the "LOCKED" texts are written, so this routine does not
        // overwrite what the timer puts in its label.
        if (slot)
            if (auto* timer = slot->getComponent<TimeScript>()) timer->setEnabled(true);
        MenuUtil::showAt(EvntLocks, e, false);
        if (video) MenuUtil::showAt(EvntAds, e, true);
    }
}

void LevelSelectionScript::EventLevelclcik(int lvl)
{
    // Strikes beyond the ones the campaign has opened cannot be played.
    if (lvl < 0 || lvl > Keys::EventtotalLevels.get(MenuUtil::prefs(*this))) return;
    clickSound();
    Keys::EventLevels.set(MenuUtil::prefs(*this), lvl);
    // lvl counts from 0, so lvl 2 sets 15000 cash and 1500 gold. levelInfoInitilzd writes the same
    // statics and must not run between here and the mission scene, or campaign amounts would
    // replace these.
    CashReward = (lvl + 1) * 5000;
    GoldReward = (lvl + 1) * 500;
    if (EventScrn)
        if (eng::Transform* slot = EventScrn->transform().child(lvl + 3))
            if (auto* timer = slot->gameObject().getComponent<TimeScript>()) timer->ActiveAgainClick();
    showLoadingOverlay();
    // Both kinds of start load the same scene, so this flag is what marks the run as an event.
    isevnt = true;
    startRoutine("StartTips", StartTips());
}

void LevelSelectionScript::HealthVisionClick()
{
    clickSound();
    // Position 1 is the far end of the shop's scroll range.
    if (scrollRect) scrollRect->setHorizontalNormalizedPosition(1.0f);
}

// ---- content

void LevelSelectionScript::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("GunHandler", GunHandler);
    r.field("ClickSound", ClickSound);
    r.field("MissionText", MissionText);
    r.field("LevelText", LevelText);
    r.field("ObjectiveText", ObjectiveText);
    // These two are text labels; the fields of the same names in LevelSelectionInfo are lists of
    // amounts.
    r.field("GoldRewrd", GoldRewrd);
    r.field("CashRewrd", CashRewrd);
    r.field("Description", Description);
    r.field("GunsRender", GunsRender);
    r.field("Levels", Levels);
    r.field("LevelsInner", LevelsInner);
    r.field("levelOutLine", levelOutLine);
    r.field("playBtn", playBtn);
    r.field("BuyBtn", BuyBtn);
    r.field("UpgradeBtn", UpgradeBtn);
    r.field("scrollRect", scrollRect);
    r.field("marketUpgrades", marketUpgrades);
    r.field("MissionsInfo", MissionsInfo);
    r.field("MissionButtons", MissionButtons);
    r.field("ScreensOn", ScreensOn);
    r.field("ScreensOff", ScreensOff);
    r.field("EvntScreensOn", EvntScreensOn);
    r.field("music", music);
    r.field("musicSelection", musicSelection);
    r.field("connectionDia", connectionDia);
    r.field("EventScrn", EventScrn);
    r.field("EvntLocks", EvntLocks);
    r.field("EvntAds", EvntAds);
    r.field("EvntTimer", EvntTimer);
    r.field("Loading", Loading);
    r.field("LoadingSliderImage", LoadingSliderImage);
    r.field("LoadingText", LoadingText);
    r.field("LoadingDatatext", LoadingDatatext);
    r.field("ImageEffect", ImageEffect);
}

void LevelSelectionScript::registerMethods(eng::MethodTable<LevelSelectionScript>& m)
{
    // The values given here match the initializers in the class, so the two places have to be
    // changed together.
    m.addStatic("CashReward", &CashReward, 0)
        .addStatic("GoldReward", &GoldReward, 0)
        .addStatic("isHomeClick", &isHomeClick, 0)
        .addStatic("loadingStart", &loadingStart, false)
        .addStatic("isevnt", &isevnt, false);
    m.add("MissionClick", &LevelSelectionScript::MissionClick)
        .add("LevelButtonClicked", &LevelSelectionScript::LevelButtonClicked)
        .add("PlayToGameplay", &LevelSelectionScript::PlayToGameplay)
        .add("eventClick", &LevelSelectionScript::eventClick)
        .add("EventLevelclcik", &LevelSelectionScript::EventLevelclcik)
        .add("HealthVisionClick", &LevelSelectionScript::HealthVisionClick)
        .add("MissionS", &LevelSelectionScript::MissionS)
        .add("levelInfoInitilzd", &LevelSelectionScript::levelInfoInitilzd)
        .add("clickSound", &LevelSelectionScript::clickSound);
}
