#pragma once
// The mission, level and event screens of the menu. The player picks one of
// four campaign missions and one of its five levels, reads the level's
// objective, rewards and equipment prompt, and starts it; or starts a timed
// event level. Starting writes the choice into the save data and into the
// statics below, which the mission scene reads, plays the tips and loads the
// mission scene in the background, letting it activate at 90 % progress.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class MenuGunScreen;

// One campaign mission's levels, index 0 to 4.
struct LevelSelectionInfo {
    std::string Name = "Mission";
    std::vector<std::string> objective;
    std::vector<int> GoldRewrd;
    std::vector<int> CashRewrd;

    void reflect(eng::Reflector& r);
};

class LevelSelectionScript : public eng::Behaviour {
    TM_COMPONENT(LevelSelectionScript, eng::Behaviour)
public:
    LevelSelectionScript();
    ~LevelSelectionScript() override;

    // Scene references.
    eng::Ref<MenuGunScreen> GunHandler;
    eng::Ref<eng::AudioSource> ClickSound;
    eng::Ref<eng::Text> MissionText, LevelText, ObjectiveText, GoldRewrd, CashRewrd, Description;
    std::vector<eng::Ref<eng::GameObject>> GunsRender;    // 6 rifle pictures
    std::vector<eng::Ref<eng::GameObject>> Levels;        // level-button group per mission
    std::vector<eng::Ref<eng::GameObject>> LevelsInner;   // 20 level buttons, global order
    std::vector<eng::Ref<eng::GameObject>> levelOutLine;  // selection outline per level index
    eng::Ref<eng::GameObject> playBtn, BuyBtn, UpgradeBtn;
    eng::Ref<eng::ScrollRect> scrollRect;
    // Shop highlights: 0-2 grip tiers, 3-5 scope, 6-8 muzzle, 9-11 magazine.
    std::vector<eng::Ref<eng::Animator>> marketUpgrades;
    std::vector<LevelSelectionInfo> MissionsInfo;
    std::vector<eng::Ref<eng::Button>> MissionButtons;
    std::vector<eng::Ref<eng::GameObject>> ScreensOn, ScreensOff, EvntScreensOn;
    eng::Ref<eng::GameObject> music, musicSelection;
    eng::Ref<eng::GameObject> connectionDia;
    eng::Ref<eng::GameObject> EventScrn;  // child 3 + e is event level e's button
    std::vector<eng::Ref<eng::GameObject>> EvntLocks, EvntAds;
    std::vector<eng::Ref<eng::Text>> EvntTimer;
    eng::Ref<eng::GameObject> Loading;
    eng::Ref<eng::Image> LoadingSliderImage;
    eng::Ref<eng::Text> LoadingText, LoadingDatatext;
    eng::Ref<eng::GameObject> ImageEffect;

    // State.
    int currntMission = 1;
    int currntLvl = 0;
    std::shared_ptr<eng::AsyncLoad> async;
    float progrssss = 0.0f;

    // Carried into the mission scene and back.
    static inline int CashReward = 0;
    static inline int GoldReward = 0;
    static inline int isHomeClick = 0;  // screen to reopen: 0 none, 1 missions, 2 events
    static inline bool loadingStart = false;
    static inline bool isevnt = false;

    // Button handlers.
    void MissionClick(int missionNo);
    void LevelButtonClicked(int level);
    void PlayToGameplay();
    void eventClick(eng::GameObject* dia);
    void EventLevelclcik(int lvl);
    void HealthVisionClick();

    void MissionS();
    void levelInfoInitilzd();
    void TextLoading();
    void clickSound();

    eng::Routine StartLoading();
    eng::Routine StartTips();
    eng::Routine LoadingClick();
    eng::Routine NoInternetActivision();
    eng::Routine DiaActivision(eng::Ref<eng::GameObject> dia);

    static const char* codeName(int mission);  // "AWP", "RESCUE", "COVERT", "TACTICAL"
    static constexpr int kMissionScene = 2;

    void onEnable() override;
    void start() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<LevelSelectionScript>& m);

private:
    void showLoadingOverlay();
    void setLoading(float fill, const std::string& percent);
};
