/*
 * Runs one mission from the briefing to the load of the next scene: clock, HUD, scanner, heal,
 * pause, outcomes, rewards and leaving. onEnable resets the run and OkButtonClicked starts the
 * clock; ShowGameOver, ShowGameComplete or GameOverForHostage then ends it, and isgameover makes
 * the first outcome stand. Each ending plays as a chain of routines and delayed calls up to its
 * dialog. The leaving buttons share leaving_ and go through StartTips to LoadingClick. Stocks,
 * wallet and progress live under stored keys, so they are read afresh where they are needed.
 */
#include "game/mission/GameplayScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controls/InputControl.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/HealthText.h"
#include "game/kit/NPCAttack.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/mission/EnemyCounterScript.h"
#include "game/mission/KillCamera.h"
#include "game/mission/MissionScene.h"
#include "game/mission/SceneManagetScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/StoreLinks.h"

#include <cmath>

using MissionScene::child;
using MissionScene::setActive;
using MissionScene::setFlag;

namespace {

constexpr float kScannerSeconds = 10.0f;
// Time scale from the moment the outcome is decided until a dialog or a button changes it.
constexpr float kEndTimeScale = 0.5f;
constexpr int kEnergyCap = 12;
constexpr int kEnergyPrice = 20;  // gold for two energy
constexpr int kMenuScene = 1;
constexpr int kMissionScene = 2;
constexpr int kLastCampaignLevel = 20;
constexpr int kLastEventToOpen = 3;  // the frontier event index that still opens the next one

const char* const kTips[] = {
    "Tip: Upgrade Magazine for reducing reload time.",
    "Tip: Upgrade Scope for better vision.",
    "Tip: Use X-Vision to detect the position of enemies.",
    "Tip: Use Health to restore power.",
};
const char* const kLastTip = "Tip: Play Event mode to get extra reward.";

// Unlinked labels are skipped, so a scene may leave out parts of the HUD.
void setText(const eng::Ref<eng::Text>& label, const std::string& text)
{
    if (label) label->text = text;
}

void play(const eng::Ref<eng::AudioSource>& source)
{
    if (source) source->play();
}

} // namespace

GameplayScript::GameplayScript() = default;
GameplayScript::~GameplayScript() = default;

int GameplayScript::prefInt(const IntKey& key) const { return MissionScene::get(engine(), key); }

// --- Activation and frame ----------------------------------------------------------

void GameplayScript::onEnable()
{
    // A manager on the same object takes precedence over the one set in the content.
    if (auto* own = gameObject().getComponent<SceneManagetScript>()) sceneManager = own;
    // The counter on the layout the build has shown. The runtime is activated
    // while the scene is still being woken in order, before the layouts further
    // down are active, so a search for the first active counter comes too early.
    if (sceneManager && sceneManager->requiredKills() > 0) enemycount = sceneManager->requiredKills();
    else if (auto* counter = engine().findObjectOfType<EnemyCounterScript>()) enemycount = counter->levelCount;

    // Stored 0 turns the three sources on and 1 turns them off; another value leaves them as
    // authored.
    const int musicSetting = prefInt(Keys::Music);
    if (musicSetting == 0 || musicSetting == 1)
        for (const auto* source : {&music, &complete, &fail})
            if (*source) (*source)->setEnabled(musicSetting == 0);

    setText(ScannerText, std::to_string(prefInt(Keys::Scanner)));
    setText(HealText, std::to_string(prefInt(Keys::HealthAmount)));

    // Both count and enemycount must be set before aliveTextFunc prints them, for example as
    // "Alive 0/5".
    count = 0;
    isgameover = false;
    aliveTextFunc();
    aliveTextPlayer();
    isGameStarted = false;
    isGameComplete = false;
    isGamePaused = false;
    HideGameButtons();
    isHealing = false;
    // Each run gets the full LevelTime, whatever currentTime the content holds.
    currentTime = LevelTime;
    hostageSequence_ = false;

    if (auto* ads = engine().system<AdService>()) ads->ShowBanner(BannerPosition::Top, BannerType::Standard);
    sendMissionEvent(ProgressionStatus::Start, "Game Start  ");
}

// For level 3 of mission 2 the start text is "Game Start  3Mission Started 2". The tail is the
// same for every status, so word alone tells start, fail and complete apart in the log.
void GameplayScript::sendMissionEvent(ProgressionStatus status, const char* word)
{
    auto* analytics = engine().system<AnalyticsService>();
    if (!analytics) return;
    const int m = prefInt(Keys::MissionSelected);
    const int l = prefInt(Keys::MissionCurrentLevel(m));
    const std::string text = std::string(word) + std::to_string(l) + "Mission Started " + std::to_string(m);
    analytics->ProgressionEvent(status, " " + text);
    analytics->LogEvent(text);
}

void GameplayScript::update()
{
    const float dt = engine().time().deltaTime();
    // The clock stops with the mission's end, won or lost.
    if (isGameStarted && !isGameComplete) {
        // The frame that takes the clock to zero or below only updates the label; the next one
        // fails the mission. A small negative rest such as -0.01 still shows as "0 : 00", because
        // ToMinuteSeconds truncates toward zero.
        if (currentTime > 0.0f && !isGamePaused) {
            currentTime -= dt;
            setText(TimeText, ToMinuteSeconds(currentTime));
        } else if (currentTime <= 0.0f && !isGamePaused) {
            // ShowGameOver sets isGameComplete, which closes this block, so the timeout is
            // reported once.
            setFailText("Time is up");
            ShowGameOver();
        }
    }

    if (scannerB) {
        // With 7.5 seconds left the bar stands at 0.75. When the count runs out, the flag drops
        // and the cleanup below follows in the same frame.
        scannerCount -= dt;
        setText(ScannerCount, std::to_string(eng::RoundHalfEven(scannerCount)));
        if (scannerBar) scannerBar->fillAmount = scannerCount / kScannerSeconds;
        if (scannerCount <= 0.0f) scannerB = false;
        else if (sceneManager) xray_.refresh(*sceneManager);
    }
    // Runs on every frame without a scan, so the scanner objects are hidden even if the scene
    // starts with them visible.
    if (!scannerB) {
        setActive(CounterScannerObject, false);
        setActive(OutLineSystmm, false);
        if (!xray_.empty()) xray_.clear();
    }

    // The phone's back key pauses while the pause button could: in a running
    // mission, once the tutorials are done, and not again while the pause
    // dialog is up. Keyboards and pads pause through MissionKeys. A press the
    // UI took (a dialog's back button) does not also pause.
    if (const auto* input = engine().system<eng::Input>(); input && input->activeDevice() == eng::InputDevice::Touch)
        if (input->getKey("escape") && !input->backTaken() && prefInt(Keys::TutorialOfUpgrade) == Keys::TutorialsDone &&
            !isGamePaused && !isgameover)
            PauseButtonClicked();

    // Desktop keys drive the same handlers as the HUD's scanner and heal buttons.
    if (const auto* input = engine().system<eng::Input>(); input && isGameStarted && !isgameover && !isGamePaused) {
        // The button is queried only if the input map has that name. The handlers check stock and
        // running state themselves, so a key press has the same limits as a tap.
        if (input->hasAxis("Scanner") && input->getButtonDown("Scanner")) ScannerButtonClicked();
        if (input->hasAxis("Heal") && input->getButtonDown("Heal")) healButtonClicked();
    }
}

// --- HUD ------------------------------------------------------------------------------

void GameplayScript::aliveTextFunc()
{
    setText(aliveText, "Alive " + std::to_string(count) + "/" + std::to_string(enemycount));
}

// In campaign mission 4 this does more than write the label: it switches the level's enemies off,
// and activeAgain brings them back 0.01 s later. onEnable calls it too, so this also happens at
// the start of the mission.
void GameplayScript::aliveTextPlayer()
{
    setText(alivePlayer, "Player " + std::to_string(FailCount));
    if (!sceneManager || sceneManager->mission != 4 || sceneManager->isEventLevel()) return;
    for (auto& e : sceneManager->LevelEnemies) setActive(e, false);
    invoke("activeAgain", 0.01f);
}

void GameplayScript::activeAgain()
{
    eng::logInfo("Active Again");
    if (!sceneManager) return;
    for (auto& e : sceneManager->LevelEnemies) setActive(e, true);
    // With FailCount at 0 the enemies are only shown again; otherwise their AI is also told to
    // shoot again.
    if (FailCount == 0) return;
    for (auto& e : sceneManager->LevelEnemies)
        if (e) if (auto* ai = e->getComponent<AI>()) ai->AgainShoot();
}

void GameplayScript::HideGameButtons()
{
    for (auto& group : GameButtons) setActive(group, false);
}

void GameplayScript::ShowGameButtons()
{
    for (auto& group : GameButtons) setActive(group, true);
}

// 125.7 seconds gives 2 minutes and 5 seconds, written "2 : 05"; the fraction is dropped.
std::string GameplayScript::ToMinuteSeconds(float time)
{
    const int t = static_cast<int>(time);  // truncated toward zero
    const int minutes = t / 60;
    const int seconds = t % 60;
    return std::to_string(minutes) + (seconds > 9 ? " : " : " : 0") + std::to_string(seconds);
}

void GameplayScript::ScannerButtonClicked()
{
    const int stock = prefInt(Keys::Scanner);
    // A press during a running scan returns here and costs no stock.
    if (scannerB || stock <= 0) return;
    setActive(CounterScannerObject, true);
    if (scannerBar) scannerBar->fillAmount = 1.0f;
    scannerCount = kScannerSeconds;
    scannerB = true;
    // The unit is spent and stored when the scan starts, so ending the mission early does not
    // return it.
    MissionScene::set(engine(), Keys::Scanner, stock - 1);
    setText(ScannerText, std::to_string(stock - 1));
    setActive(OutLineSystmm, true);
    // Marks the targets for the first time; update refreshes them on each frame until the scan
    // ends.
    if (sceneManager) xray_.show(engine(), *sceneManager);
}

// Spends one unit and raises isHealing; no health is changed here. While the flag stays up,
// further presses cost nothing.
void GameplayScript::healButtonClicked()
{
    if (isHealing) return;
    // Health above 90 refuses the press, while exactly 90 still allows it. If no health display is
    // found, this limit does not apply.
    if (auto* display = engine().findObjectOfType<HealthText>(true); display && display->healthGui > 90.0f) return;
    const int stock = prefInt(Keys::HealthAmount);
    if (stock <= 0) return;
    isHealing = true;
    MissionScene::set(engine(), Keys::HealthAmount, stock - 1);
    setText(HealText, std::to_string(stock - 1));
}

void GameplayScript::PauseButtonClicked()
{
    if (killCamera && killCamera->playing()) return;  // the replay is its own pause; a key skips it
    clickSound();
    isGamePaused = true;
    HideGameButtons();
    setActive(PauseDialog, true);
    // Time stops after the dialog is up and before an ad may cover the screen.
    engine().time().setTimeScale(0.0f);
    if (auto* ads = engine().system<AdService>(); ads && ads->IsInterstitialAvailable()) ads->ShowInterstitial();
}

void GameplayScript::ResumeButtonClicked()
{
    clickSound();
    engine().time().setTimeScale(1.0f);
    isGamePaused = false;
    // A pause taken over the briefing returns to the briefing, still without controls.
    if (!isgameover && isGameStarted) ShowGameButtons();
    setActive(PauseDialog, false);
}

// True only when the mission is running and nothing covers it: no tutorial, replay, dialog,
// loading screen or ad. A missing ad service counts as no ad.
bool GameplayScript::playerInControl() const
{
    // leaving_ matters here because the tips run for several seconds before the scene is replaced.
    if (!isGameStarted || isgameover || isGamePaused || leaving_ || TutorialScript::isTutorial) return false;
    if (killCamera && killCamera->playing()) return false;
    for (const auto* screen :
         {&ObjectiveDialog, &PauseDialog, &GameFailDialog, &GameCompleteDialog, &NotEnoughCash, &collected, &RateUsDialog, &Loading})
        if (*screen && (*screen)->activeInHierarchy()) return false;
    const auto* ads = engine().system<AdService>();
    return !ads || !ads->adShowing();
}

void GameplayScript::OkButtonClicked()
{
    engine().time().setTimeScale(1.0f);
    clickSound();
    // During the tutorial the controls stay hidden, though the clock starts all the same.
    if (!TutorialScript::isTutorial) ShowGameButtons();
    setActive(ObjectiveDialog, false);
    // The level clock runs from the confirmation.
    isGameStarted = true;
}

// Counts the shot twice over: in the stored lifetime total and in LevelHeadShot, which feeds the
// result tally and the accuracy.
void GameplayScript::headShotcall()
{
    MissionScene::add(engine(), Keys::Headshot, 1);
    play(headshotSound);
    setActive(headshotimage, true);
    LevelHeadShot += 1;
    isDie = false;
    if (auto* damage = engine().findObjectOfType<CharacterDamage>()) damage->headSloMocancel();
}

void GameplayScript::BodyShotcall() { setActive(BodyShotimage, true); }

// The damage is assigned, not added, so repeated calls do not stack: 1 in mission 2 and 5 in the
// others.
void GameplayScript::DamageIncrease()
{
    if (!sceneManager) return;
    const float damage = sceneManager->mission == 2 ? 1.0f : 5.0f;
    for (auto& e : sceneManager->LevelEnemies)
        if (e) if (auto* attack = e->getComponent<NPCAttack>()) attack->damage = damage;
}

void GameplayScript::clickSound()
{
    // Stored 0 means sound on, the same sense as the music setting.
    if (prefInt(Keys::clickSound) == 0) play(click);
}

eng::Text* GameplayScript::healthTextLabel() const { return healthText.get(); }
eng::Image* GameplayScript::healthImage() const { return healtImage.get(); }
eng::Text* GameplayScript::ammoTextLabel() const { return ammoText.get(); }

// --- Outcomes ---------------------------------------------------------------------------

void GameplayScript::setFailText(const std::string& text) const { MissionScene::setFailText(GameFailDialog, text); }

void GameplayScript::hideScopeOverlays()
{
    setActive(ScopePng, false);
    setActive(ScopeImage, false);
}

// Stops both sides where they stand, hides the crosshair and puts the player's weapon away.
void GameplayScript::freezeMission()
{
    if (sceneManager) {
        auto freeze = [](std::vector<eng::Ref<eng::GameObject>>& list) {
            for (auto& entry : list) {
                if (!entry) continue;
                // The AI goes off before its object is switched off and on, so the object comes
                // back without it running.
                if (auto* ai = entry->getComponent<AI>()) ai->setEnabled(false);
                entry->setActive(false);
                entry->setActive(true);
            }
        };
        freeze(sceneManager->LevelEnemies);
        freeze(sceneManager->LevelPlayers);
    }
    if (auto* player = engine().findObjectOfType<FPSPlayer>()) setActive(player->CrosshairGuiObjInstance, false);
    if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->UnarmedCallOnComplete();
}

void GameplayScript::ShowGameOver()
{
    // One outcome per mission: the hostage cut-scene ends in this call, anything
    // else arriving after the end (the player shot after a win, a second
    // escape) changes nothing.
    if (isgameover && !hostageSequence_) return;
    // Clearing the flag closes the guard above to any later call.
    hostageSequence_ = false;

    setActive(ScopePng, false);
    isgameover = true;
    isGameComplete = true;
    HideGameButtons();
    setActive(ScopeImage, false);
    engine().time().setTimeScale(kEndTimeScale);
    if (music) music->stop();
    play(fail);

    if (sceneManager) {
        for (auto& e : sceneManager->LevelEnemies)
            if (e) if (auto* ai = e->getComponent<AI>()) {
                // An AI that ShootDelay has already disabled would not react to another disable;
                // enabling it first makes it go through the change again.
                ai->setEnabled(true);
                ai->setEnabled(false);
            }
        for (auto& mate : sceneManager->LevelPlayers)
            if (mate) if (auto* ai = mate->getComponent<AI>()) ai->setEnabled(false);
    }

    startRoutine("ShowGameFailDialouge", ShowGameFailDialouge());
    // Each failure in this range moves the counter up by one. From 0, two failures schedule an ad,
    // and at 2 the condition no longer holds.
    if (AdsCalling >= -1 && AdsCalling <= 1) {
        AdsCalling += 1;
        invoke("AdCalling", 1.5f);
    }
    sendMissionEvent(ProgressionStatus::Fail, "Game Fail  ");
}

// The waits of 1, 1.5 and 0.5 add up to 3 before the dialog opens.
eng::Routine GameplayScript::ShowGameFailDialouge()
{
    co_await eng::Wait(1.0f);
    setActive(levelFailedImage, true);
    co_await eng::Wait(1.5f);
    setActive(ImageEffect, true);
    co_await eng::Wait(0.5f);
    play(music);
    // The energy panel shows the stock a restart will draw on, not its authored text.
    showEnergy(prefInt(Keys::UserEnergy));
    setActive(GameFailDialog, true);
    setActive(levelFailedImage, false);
    // Time may stop only after the last wait and the dialog; the restart, next and home buttons
    // set the scale back to 1.
    engine().time().setTimeScale(0.0f);
}

// The win takes one of two ways: straight into completeLevel, or through the kill camera's replay,
// after which KillCameraEnded does the same.
void GameplayScript::ShowGameComplete()
{
    if (isgameover) return;
    if (KillCamera* cam = killCamera.get(); cam && cam->playWinningShot()) {
        // The mission is won now; its sequence waits for the camera to come back.
        isgameover = true;
        // Stops the level clock, so time cannot run out during the replay.
        isGameComplete = true;
        HideGameButtons();
        // The fire button is hidden while it may still be pressed; without this reset the weapon
        // would go on being told to fire.
        if (auto* input = engine().findObjectOfType<InputControl>()) input->fireHold = false;
        return;
    }
    completeLevel();
}

// Calls completeLevel directly, because isgameover is already set and ShowGameComplete would
// return at once.
void GameplayScript::KillCameraEnded() { completeLevel(); }

// Has no guard of its own, so it must be reached once per mission: its sequence refunds energy and
// pays the rewards. It sets the end flags again because the way without a replay has not set them
// yet.
void GameplayScript::completeLevel()
{
    setActive(ScopePng, false);
    isGameComplete = true;
    isgameover = true;
    HideGameButtons();
    if (auto* input = engine().findObjectOfType<InputControl>()) input->fireHold = false;
    setActive(ScopeImage, false);
    engine().time().setTimeScale(kEndTimeScale);
    if (music) music->stop();
    play(complete);

    // Only campaign mission 2 has this closing scene. The actors told to stand here are those
    // ShootDelay makes fall when the hostages are lost.
    if (sceneManager && sceneManager->mission == 2 && !sceneManager->isEventLevel()) {
        const int l = sceneManager->levelNo;
        SceneManagetScript& sm = *sceneManager;
        // Levels 2 and 3 get no level camera; level 2 switches on child 2 of its player group
        // instead.
        if (l != 2 && l != 3) setActive(sm.levelCamera(l), true);
        if (l == 4) {
            setActive(sm.M2L2Enemy3, false);
            setActive(sm.M2L5Enemy7, false);
            setFlag(sm.missionPlayerChild(4, 0), "Stand");
        }
        if (l == 1) setActive(sm.M2L2Enemy3, false);
        if (l == 2) {
            setFlag(sm.missionPlayerChild(2, 0), "Stand");
            setActive(sm.missionPlayerChild(2, 2), true);
        } else if (l == 3) {
            setFlag(sm.missionPlayerChild(3, 0), "Stand");
            setFlag(sm.missionPlayerChild(3, 1), "Stand");
        } else {
            // Level 4 comes through here as well, so both its child 0 and its root receive the
            // flag.
            setFlag(sm.missionPlayer(l), "Stand");
        }
    }

    startRoutine("ShowGameCompleteDialouge", ShowGameCompleteDialouge());
    invoke("AdCalling", 3.5f);
    AdsSwitch += 1;
    // Sent before completeProgression selects the next mission, so the event names the one just
    // played.
    sendMissionEvent(ProgressionStatus::Complete, "Game Complete  ");
}

// The waits add up to 7 before the dialog opens.
eng::Routine GameplayScript::ShowGameCompleteDialouge()
{
    co_await eng::Wait(3.0f);
    setActive(levelCompleteImage, true);
    co_await eng::Wait(3.5f);
    setActive(ImageEffect, true);
    co_await eng::Wait(0.5f);

    play(music);
    AddEnergy(1);  // a completed level refunds its energy
    setActive(GameCompleteDialog, true);
    setActive(levelCompleteImage, false);
    setActive(RateUsDialog, false);
    MissionScene::add(engine(), Keys::TotalCompleteLevel, 1);
    // The unlock is stored before the tally starts, so leaving during the count keeps it.
    completeProgression();
    invoke("ValueChanger", 0.6f);
}

// Opens the next event or campaign level, but only if the level just won is the furthest one open.
void GameplayScript::completeProgression()
{
    if (LevelSelectionScript::isevnt) {
        const int a = prefInt(Keys::EventtotalLevels);
        const int b = prefInt(Keys::EventLevels);
        // With both values at 3 the total becomes 4; at 4 the limit stops it.
        if (a == b && b <= kLastEventToOpen) MissionScene::set(engine(), Keys::EventtotalLevels, a + 1);
        return;
    }
    const int m = prefInt(Keys::MissionSelected);
    const int a = prefInt(Keys::MissionCurrentLevel(m));
    const int t = prefInt(Keys::totalLevels);
    if (globalLevel(m, a) != t) return;  // replaying an older level changes nothing
    // Campaign missions rotate 1, 2, 3, 4 and back to 1.
    const int next = m >= 4 ? 1 : m + 1;
    MissionScene::set(engine(), Keys::MissionNext, next);
    MissionScene::set(engine(), Keys::MissionSelected, next);
    // The total stays at 20 after the last level, while the mission chosen above still moves on.
    if (t < kLastCampaignLevel) MissionScene::set(engine(), Keys::totalLevels, t + 1);
}

// A headshot counts on top of its kill, so full marks need every required kill to be one. With 5
// required, 5 kills and 2 headshots, 7 of 10 gives 70. A requirement of 0 gives 0 instead of a
// division by zero.
int GameplayScript::accuracyPercent(int headShots, int kills, int required)
{
    if (required <= 0) return 0;
    const float ratio = static_cast<float>(headShots + kills) / static_cast<float>(required * 2);
    return eng::RoundHalfEven(ratio * 100.0f);
}

// Plays the result rows one after another. countSwitch selects the row; Counter raises it when the
// row is finished and calls back here, until row 5 stops the sound and starts nothing more.
void GameplayScript::ValueChanger()
{
    auto tally = [&](int target, const eng::Ref<eng::Text>& label, int step, const char* suffix) {
        play(Type);
        // Step and suffix travel through members, which Counter copies when it begins; they must
        // be set before the routine starts.
        tallyStep_ = step;
        tallySuffix_ = suffix;
        startRoutine("Counter", Counter(target, label, 0));
    };
    switch (countSwitch) {
    case 0:
        tally(count, TotalKill, 1, "");
        break;
    case 1:
        tally(LevelHeadShot, HeadShot, 1, "");
        break;
    case 2:
        tally(accuracyPercent(LevelHeadShot, count, enemycount), Accuracy, 5, " %");
        break;
    case 3:
        // The gold is paid when its row starts, not when the count ends. The cash row does the
        // same.
        AddGold(LevelSelectionScript::GoldReward);
        tally(LevelSelectionScript::GoldReward, RewardGoldText, 10, "");
        break;
    case 4:
        AddCash(LevelSelectionScript::CashReward);
        tally(LevelSelectionScript::CashReward, RewardCashText, 100, "");
        break;
    case 5:
        eng::logInfo("EveryThing Done");
        if (Type) Type->pause();
        break;
    default:
        break;
    }
}

// Counts up in steps and ends on the exact value: for 25 in steps of 10 it reaches 10, 20 and 30,
// and 30 is replaced by 25 in the same pass. A value of 0 takes a single pass.
eng::Routine GameplayScript::Counter(int value, eng::Ref<eng::Text> label, int start)
{
    const int step = tallyStep_;
    const std::string suffix = tallySuffix_;
    while (true) {
        co_await eng::Wait(0.01f);
        start += step;
        setText(label, std::to_string(start) + suffix);
        // Equality ends the count, so a value that is a multiple of the step needs no extra pass.
        if (value > start) continue;
        if (Type) Type->pause();
        setText(label, std::to_string(value) + suffix);
        countSwitch += 1;
        ValueChanger();
        co_return;
    }
}

// Ends the mission in two stages: the outcome is fixed now, then the enemies fire after 2 seconds
// and the usual fail sequence follows at 2.5.
void GameplayScript::GameOverForHostage()
{
    // A hostage can only die once per mission, and not after the mission has ended.
    if (isgameover) return;
    if (sceneManager && !sceneManager->isEventLevel()) {
        const int l = sceneManager->levelNo;
        // Level 2 shows child 2 of its player group in place of a level camera, and level 3
        // changes no view.
        if (l == 2) setActive(sceneManager->missionPlayerChild(2, 2), true);
        else if (l != 3) setActive(sceneManager->levelCamera(l), true);
    }
    // Set at once so that neither a win nor the clock can decide the mission during the cut-scene.
    isgameover = true;
    isGameComplete = true;
    HideGameButtons();
    setActive(ScopeImage, false);
    setFailText("Hostages were Killed");
    engine().time().setTimeScale(kEndTimeScale);
    // Lets the delayed ShowGameOver through its guard although isgameover is already set.
    hostageSequence_ = true;
    invoke("ShootDelay", 2.0f);
    invoke("ShowGameOver", 2.5f);
}

void GameplayScript::ShootDelay()
{
    if (!sceneManager) return;
    SceneManagetScript& sm = *sceneManager;
    auto shoot = [](eng::GameObject* enemy) {
        if (enemy) if (auto* ai = enemy->getComponent<AI>()) ai->JustShoot();
    };
    // The two extra enemies are separate members, so they are told to shoot one by one after the
    // list.
    for (auto& e : sm.LevelEnemies) shoot(e.get());
    shoot(sm.M2L2Enemy3.get());
    shoot(sm.M2L5Enemy7.get());

    // Which actor falls depends on how the level is built: one child, two children, a child and
    // the root, or the root alone.
    switch (sm.levelNo) {
    case 2:
        setFlag(sm.missionPlayerChild(2, 0), "Dying");
        break;
    case 3:
        setFlag(sm.missionPlayerChild(3, 0), "Dying");
        setFlag(sm.missionPlayerChild(3, 1), "Dying");
        break;
    case 4:
        setFlag(sm.missionPlayerChild(4, 0), "Dying");
        setFlag(sm.missionPlayer(4), "Dying");
        break;
    default:
        setFlag(sm.missionPlayer(sm.levelNo), "Dying");
        break;
    }
    // The AI must stay on until the shots above have been ordered.
    for (auto& e : sm.LevelEnemies)
        if (e) if (auto* ai = e->getComponent<AI>()) ai->setEnabled(false);
}

// --- Wallet ------------------------------------------------------------------------------

void GameplayScript::AddCash(int n)
{
    const int c = MissionScene::add(engine(), Keys::UserCash, n);
    if (c >= prefInt(Keys::totalCash)) MissionScene::set(engine(), Keys::totalCash, c);
}

// A negative amount spends, as BuyEnergy does, and leaves the record untouched.
void GameplayScript::AddGold(int n)
{
    const int g = MissionScene::add(engine(), Keys::UserGold, n);
    if (g >= prefInt(Keys::TotalGold)) MissionScene::set(engine(), Keys::TotalGold, g);
}

void GameplayScript::AddEnergy(int n)
{
    showEnergy(MissionScene::add(engine(), Keys::UserEnergy, n));
}

// The label sits on the panel's second child. A stock of 7 reads "7/12", and a missing panel or
// label is skipped.
void GameplayScript::showEnergy(int energy)
{
    if (eng::GameObject* label = child(RefilEnergy.get(), 1))
        if (eng::Text* text = MissionScene::labelOf(*label))
            text->text = std::to_string(energy) + "/" + std::to_string(kEnergyCap);
}

void GameplayScript::AdCalling()
{
    auto* ads = engine().system<AdService>();
    // No interstitial from here until the upgrade tutorial has passed its first step.
    if (ads && prefInt(Keys::TutorialOfUpgrade) > 1 && ads->IsInterstitialAvailable()) ads->ShowInterstitial();
}

// --- Leaving -------------------------------------------------------------------------------

void GameplayScript::RestartButtonClicked()
{
    // A second press would charge energy again and start a second load. The flag is not lowered
    // here, since the scene is about to be replaced.
    if (leaving_) return;
    leaving_ = true;
    clickSound();
    engine().time().setTimeScale(1.0f);
    isGamePaused = false;
    AddEnergy(-1);  // a restart costs one energy; energy never blocks it
    startRoutine("StartTips", StartTips(kMissionScene));
    setActive(Loading, true);
}

void GameplayScript::NextButtonClicked()
{
    if (leaving_) return;
    leaving_ = true;
    clickSound();
    engine().time().setTimeScale(1.0f);
    // Tells the menu where the player came from: 2 after an event, 1 after a campaign level. It is
    // static, so it outlives this scene.
    LevelSelectionScript::isHomeClick = LevelSelectionScript::isevnt ? 2 : 1;
    // Leaving by this button moves an untouched upgrade tutorial to its first step; any later
    // stage is left alone.
    if (prefInt(Keys::TutorialOfUpgrade) == 0) {
        MissionScene::set(engine(), Keys::TutorialOfUpgrade, 1);
        MissionScene::set(engine(), Keys::TutorialOfDiaBtns, 1);
    }
    setActive(Loading, true);
    startRoutine("StartTips", StartTips(kMenuScene));
}

// Unlike NextButtonClicked it leaves isHomeClick and the tutorial keys as they are.
void GameplayScript::HomeButtonClicked()
{
    if (leaving_) return;
    leaving_ = true;
    clickSound();
    engine().time().setTimeScale(1.0f);
    setActive(Loading, true);
    startRoutine("StartTips", StartTips(kMenuScene));
    if (auto* ads = engine().system<AdService>()) ads->HideBanner();
}

// Waits 2, then shows four tips for 2 each, so loading begins after 10. The last tip has no wait
// and stays up during the load.
eng::Routine GameplayScript::StartTips(int target)
{
    co_await eng::Wait(2.0f);
    for (const char* tip : kTips) {
        setText(LoadingDatatext, tip);
        co_await eng::Wait(2.0f);
    }
    setText(LoadingDatatext, kLastTip);
    startRoutine("LoadingClick", LoadingClick(target));
}

eng::Routine GameplayScript::LoadingClick(int index)
{
    engine().time().setTimeScale(1.0f);
    co_await eng::Wait(0.2f);
    if (index == kMenuScene)
        if (auto* ads = engine().system<AdService>()) ads->HideBanner();
    async = engine().scenes().loadAsync(index);
    // No load operation came back; the routine ends here and the loading screen stays.
    if (!async) {
        eng::logError(gameObject().name() + ": scene " + std::to_string(index) + " is not in the build list");
        co_return;
    }
    // Holds the new scene back so that the bar can be shown full before the switch.
    async->allowSceneActivation = false;
    while (!async->isDone()) {
        const float progress = async->progress();
        if (LoadingSliderImage) LoadingSliderImage->fillAmount = progress;
        setText(LoadingText, eng::FormatFloat(progress * 100.0f) + " %");
        // From 0.9 on the load is treated as finished: the display jumps to 100 % and the scene
        // may activate. Below that, 0.45 shows as 45 %.
        if (progress >= 0.9f) {
            if (LoadingSliderImage) LoadingSliderImage->fillAmount = 1.0f;
            setText(LoadingText, "100 %");
            async->allowSceneActivation = true;
        }
        co_await eng::NextFrame();
    }
}

void GameplayScript::BuyEnergy()
{
    // Exactly 20 gold is enough; with less, nothing is changed apart from opening the dialog.
    if (prefInt(Keys::UserGold) < kEnergyPrice) {
        setActive(NotEnoughCash, true);
        return;
    }
    AddEnergy(2);
    AddGold(-kEnergyPrice);
    setActive(collected, true);
}

void GameplayScript::VideoButtonClicked()
{
    auto* ads = engine().system<AdService>();
    if (!ads || !ads->IsRewardedVideoAvailable()) return;
    // The video can outlast this object, so the callback holds a reference it can test instead of
    // a bare this.
    eng::Ref<GameplayScript> self(this);
    ads->ShowRewardedVideo([self](bool completed) {
        // A video broken off early pays nothing.
        if (!completed || !self) return;
        self->AddEnergy(5);
        setActive(self->collected, true);
    });
}

void GameplayScript::LikeBtnClicked()
{
    clickSound();
    // Stored on the press itself; what the player then does on the store page is not waited for.
    MissionScene::set(engine(), Keys::AlreadyRated, 1);
    if (auto* platform = engine().system<eng::Platform>()) platform->openUrl(StoreLinks::storePage());
}

// --- Content -------------------------------------------------------------------------------

void GameplayScript::reflect(eng::Reflector& r)
{
    // The names are the keys the content uses, odd spellings such as "OutLineSystmm" and
    // "healtImage" included, so renaming a member must not change its string.
    Base::reflect(r);
    r.field("sceneManager", sceneManager);
    r.field("GameButtons", GameButtons);
    r.field("aliveText", aliveText);
    r.field("alivePlayer", alivePlayer);
    r.field("TimeText", TimeText);
    r.field("LevelTime", LevelTime);
    r.field("currentTime", currentTime);
    r.field("ScopePng", ScopePng);
    r.field("ScopeImage", ScopeImage);
    r.field("killCamera", killCamera);
    r.field("CounterScannerObject", CounterScannerObject);
    r.field("scannerBar", scannerBar);
    r.field("ScannerCount", ScannerCount);
    r.field("ScannerText", ScannerText);
    r.field("OutLineSystmm", OutLineSystmm);
    r.field("scannerB", scannerB);
    r.field("scannerCount", scannerCount);
    r.field("HealText", HealText);
    r.field("healthText", healthText);
    r.field("healtImage", healtImage);
    r.field("ammoText", ammoText);
    r.field("headshotimage", headshotimage);
    r.field("BodyShotimage", BodyShotimage);
    r.field("headshotSound", headshotSound);
    r.field("click", click);
    r.field("music", music);
    r.field("complete", complete);
    r.field("fail", fail);
    r.field("Type", Type);
    r.field("ObjectiveDialog", ObjectiveDialog);
    r.field("PauseDialog", PauseDialog);
    r.field("isGamePaused", isGamePaused);
    r.field("LevelHeadShot", LevelHeadShot);
    r.field("levelFailedImage", levelFailedImage);
    r.field("GameCompleteDialog", GameCompleteDialog);
    r.field("levelCompleteImage", levelCompleteImage);
    r.field("ImageEffect", ImageEffect);
    r.field("RateUsDialog", RateUsDialog);
    r.field("TotalKill", TotalKill);
    r.field("HeadShot", HeadShot);
    r.field("Accuracy", Accuracy);
    r.field("RewardGoldText", RewardGoldText);
    r.field("RewardCashText", RewardCashText);
    r.field("Loading", Loading);
    r.field("LoadingSliderImage", LoadingSliderImage);
    r.field("LoadingText", LoadingText);
    r.field("LoadingDatatext", LoadingDatatext);
    r.field("RefilEnergy", RefilEnergy);
    r.field("NotEnoughCash", NotEnoughCash);
    r.field("collected", collected);
    r.field("AdsCalling", AdsCalling);
    r.field("AdsSwitch", AdsSwitch);
    r.field("countSwitch", countSwitch);
}

void GameplayScript::registerMethods(eng::MethodTable<GameplayScript>& m)
{
    // The delayed calls in this class name their targets by string: activeAgain, AdCalling,
    // ValueChanger, ShootDelay and ShowGameOver. Renaming one means changing both its entry here
    // and the invoke.
    m.add("aliveTextFunc", &GameplayScript::aliveTextFunc);
    m.add("aliveTextPlayer", &GameplayScript::aliveTextPlayer);
    m.add("activeAgain", &GameplayScript::activeAgain);
    m.add("HideGameButtons", &GameplayScript::HideGameButtons);
    m.add("ShowGameButtons", &GameplayScript::ShowGameButtons);
    m.add("ScannerButtonClicked", &GameplayScript::ScannerButtonClicked);
    m.add("healButtonClicked", &GameplayScript::healButtonClicked);
    m.add("PauseButtonClicked", &GameplayScript::PauseButtonClicked);
    m.add("ResumeButtonClicked", &GameplayScript::ResumeButtonClicked);
    m.add("OkButtonClicked", &GameplayScript::OkButtonClicked);
    m.add("headShotcall", &GameplayScript::headShotcall);
    m.add("BodyShotcall", &GameplayScript::BodyShotcall);
    m.add("DamageIncrease", &GameplayScript::DamageIncrease);
    m.add("clickSound", &GameplayScript::clickSound);
    m.add("ShowGameOver", &GameplayScript::ShowGameOver);
    m.add("ShowGameComplete", &GameplayScript::ShowGameComplete);
    m.add("KillCameraEnded", &GameplayScript::KillCameraEnded);
    m.add("GameOverForHostage", &GameplayScript::GameOverForHostage);
    m.add("ShootDelay", &GameplayScript::ShootDelay);
    m.add("ValueChanger", &GameplayScript::ValueChanger);
    m.add("AddCash", &GameplayScript::AddCash);
    m.add("AddGold", &GameplayScript::AddGold);
    m.add("AddEnergy", &GameplayScript::AddEnergy);
    m.add("AdCalling", &GameplayScript::AdCalling);
    m.add("RestartButtonClicked", &GameplayScript::RestartButtonClicked);
    m.add("NextButtonClicked", &GameplayScript::NextButtonClicked);
    m.add("HomeButtonClicked", &GameplayScript::HomeButtonClicked);
    m.add("BuyEnergy", &GameplayScript::BuyEnergy);
    m.add("VideoButtonClicked", &GameplayScript::VideoButtonClicked);
    m.add("LikeBtnClicked", &GameplayScript::LikeBtnClicked);
}
