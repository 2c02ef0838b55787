#pragma once
// The running mission: its shared counters and HUD (kills, team, level clock,
// scanner, heal, pause), hit feedback, the hostage cut-scene, the win and loss
// sequences with the tally and the payment of the rewards, and leaving the
// mission behind the loading screen with tips.
#include "engine/core/Reflector.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "game/kit/MissionHooks.h"
#include "game/mission/XRayMarks.h"

#include <memory>
#include <string>
#include <vector>

class KillCamera;
class SceneManagetScript;
struct IntKey;
enum class ProgressionStatus;

namespace eng {
class AsyncLoad;
class AudioSource;
class Image;
class PrefStore;
class Text;
}

class GameplayScript : public KitGameplay {
    TM_COMPONENT(GameplayScript, KitGameplay)
public:
    GameplayScript();
    ~GameplayScript() override;

    // Mission state (count, enemycount, FailCount, isgameover, isGameComplete,
    // isGameStarted, isDie, isHealing) and GameFailDialog are KitGameplay's.

    // --- HUD -------------------------------------------------------------------
    eng::Ref<SceneManagetScript> sceneManager;     // on the same object
    std::vector<eng::Ref<eng::GameObject>> GameButtons;  // control groups; entry 0 child 5: TACTICAL only
    eng::Ref<eng::Text> aliveText;
    eng::Ref<eng::Text> alivePlayer;
    eng::Ref<eng::Text> TimeText;
    float LevelTime = 300.0f;   // level time limit, seconds
    float currentTime = 0.0f;   // seconds left on the level clock
    eng::Ref<eng::GameObject> ScopePng;
    eng::Ref<eng::GameObject> ScopeImage;
    eng::Ref<eng::GameObject> CounterScannerObject;
    eng::Ref<eng::Image> scannerBar;
    eng::Ref<eng::Text> ScannerCount;   // seconds left
    eng::Ref<eng::Text> ScannerText;    // scanners in stock
    eng::Ref<eng::GameObject> OutLineSystmm;
    bool scannerB = false;
    float scannerCount = 0.0f;
    eng::Ref<eng::Text> HealText;       // health kits in stock
    eng::Ref<eng::Text> healthText;     // written by the kit's HealthText
    eng::Ref<eng::Image> healtImage;
    eng::Ref<eng::Text> ammoText;       // written by the kit's AmmoText
    eng::Ref<eng::GameObject> headshotimage;
    eng::Ref<eng::GameObject> BodyShotimage;
    eng::Ref<eng::AudioSource> headshotSound;
    eng::Ref<KillCamera> killCamera;    // follows the winning bullet before the completion
    eng::Ref<eng::AudioSource> click;
    eng::Ref<eng::AudioSource> music;
    eng::Ref<eng::AudioSource> complete;
    eng::Ref<eng::AudioSource> fail;
    eng::Ref<eng::AudioSource> Type;    // tally tick
    eng::Ref<eng::GameObject> ObjectiveDialog;
    eng::Ref<eng::GameObject> PauseDialog;
    bool isGamePaused = false;
    int LevelHeadShot = 0;

    // --- Mission end ------------------------------------------------------------
    eng::Ref<eng::GameObject> levelFailedImage;
    eng::Ref<eng::GameObject> GameCompleteDialog;
    eng::Ref<eng::GameObject> levelCompleteImage;
    eng::Ref<eng::GameObject> ImageEffect;
    eng::Ref<eng::GameObject> RateUsDialog;
    eng::Ref<eng::Text> TotalKill;
    eng::Ref<eng::Text> HeadShot;
    eng::Ref<eng::Text> Accuracy;
    eng::Ref<eng::Text> RewardGoldText;
    eng::Ref<eng::Text> RewardCashText;
    eng::Ref<eng::GameObject> Loading;
    eng::Ref<eng::Image> LoadingSliderImage;
    eng::Ref<eng::Text> LoadingText;
    eng::Ref<eng::Text> LoadingDatatext;
    eng::Ref<eng::GameObject> RefilEnergy;   // its second child is the energy label
    eng::Ref<eng::GameObject> NotEnoughCash;
    eng::Ref<eng::GameObject> collected;
    int AdsCalling = 1;   // guard: at most one loss interstitial per scene
    int AdsSwitch = 0;    // completions in this scene
    int countSwitch = 0;  // tally line being counted
    std::shared_ptr<eng::AsyncLoad> async;

    // --- Runtime and HUD -----------------------------------------------------------
    void aliveTextFunc() override;
    void aliveTextPlayer() override;
    void activeAgain();
    void HideGameButtons();
    void ShowGameButtons();
    static std::string ToMinuteSeconds(float time);
    void ScannerButtonClicked();
    void healButtonClicked();
    void PauseButtonClicked();
    void ResumeButtonClicked();
    void OkButtonClicked();
    // The player steers the view: the briefing confirmed, not paused, the
    // mission not over, no notice, ad or loading screen in front.
    bool playerInControl() const;
    void headShotcall() override;
    void BodyShotcall() override;
    void DamageIncrease() override;
    void clickSound();

    // --- Outcomes --------------------------------------------------------------
    void ShowGameOver() override;
    void ShowGameComplete() override;
    // The kill camera is back on the player: the completion sequence runs from here.
    void KillCameraEnded();
    void GameOverForHostage() override;
    void ShootDelay();
    // The scene stands still at the end: every enemy's and teammate's brain off
    // (each restarted in place), the crosshair hidden, the weapon lowered.
    void freezeMission();
    eng::Routine ShowGameFailDialouge();
    eng::Routine ShowGameCompleteDialouge();
    void ValueChanger();
    eng::Routine Counter(int value, eng::Ref<eng::Text> label, int start);
    void AddCash(int n);
    void AddGold(int n);
    void AddEnergy(int n);
    void AdCalling();

    // --- Leaving ---------------------------------------------------------------
    void RestartButtonClicked();
    void NextButtonClicked();
    void HomeButtonClicked();
    eng::Routine StartTips(int target);
    eng::Routine LoadingClick(int index);
    void BuyEnergy();
    void VideoButtonClicked();
    void LikeBtnClicked();

    // The tally's accuracy: (headshots + kills) / (required × 2) × 100, ties to even.
    static int accuracyPercent(int headShots, int kills, int required);
    // The campaign's global level number of a mission and level index: m + 4 × a.
    static int globalLevel(int mission, int levelIndex) { return mission + 4 * levelIndex; }

    eng::Text* healthTextLabel() const override;
    eng::Image* healthImage() const override;
    eng::Text* ammoTextLabel() const override;

    void onEnable() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<GameplayScript>& m);

private:
    // The win's sequence: the scope and controls away, slow motion, the banner, the tally.
    void completeLevel();
    int prefInt(const IntKey& key) const;
    void setFailText(const std::string& text) const;
    void sendMissionEvent(ProgressionStatus status, const char* word);
    void completeProgression();
    void loadingFrame();
    void hideScopeOverlays();
    void showEnergy(int energy);  // the energy panel's label: stock + "/12"

    XRayMarks xray_;                // the enemies the scanner shows through walls
    bool hostageSequence_ = false;  // ShowGameOver is due from the hostage cut-scene
    bool leaving_ = false;          // a leave button was pressed: the loading screen is up
    int tallyStep_ = 1;
    std::string tallySuffix_;
};
