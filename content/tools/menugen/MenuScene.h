#pragma once
// Builds the menu scene "MainMenu": the systems object with the menu's
// scripts, the music, the 3D showroom with the six display rifles, and the
// screens, dialogs, tutorial pages and overlays on three canvases. Widget
// names are part of the game's interface (tests and the autoplay bot tap
// them by path): docs/menus.md lists them.
#include "Ui.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <array>
#include <vector>

class EconomyControllerScript;
class GunSelectionScript;
class LevelSelectionScript;
class LoginPageControllerScript;
class MainMenuHandler;
class TutorialCallout;
class TutorialScript;
class settingScript;
class SpeedValuesScript;

namespace eng {
class AudioSource;
class Button;
class Slider;
class Text;
}

class MenuScene {
public:
    explicit MenuScene(eng::Scene& scene);
    void build();

private:
    // Systems, sound and the 3D showroom (MenuSceneShowroom.cpp).
    void buildSystems();
    void buildAudio();
    void buildShowroom();
    void buildRifle(eng::GameObject& parent, int rifle);

    // Canvases and the screen containers, so bindings can name any screen.
    void buildContainers();

    // Screens (MenuSceneScreens.cpp).
    void buildStart();
    void buildMain();
    void buildMissions();
    void buildLevelSelect();
    void buildEvents();

    // The gun screen and the shop (MenuSceneArmory.cpp).
    void buildArmory();
    void buildShop();
    void shopCard(eng::GameObject& content, int slot, const std::string& name, const std::string& title,
                  const std::string& subtitle, const std::string& sprite, bool gold, int price,
                  const std::string& unlock, int value, eng::Text** status);

    // Wallet bar, dialogs, profile, overlays and tutorial (MenuSceneDialogs.cpp).
    void buildTopBar();
    void buildReward();
    void buildCalendar();
    void buildSettings();
    // The settings' rows, 720 wide: a pair of buttons calling `method` with 0
    // and 1 (their markers land in the given fields), or a slider calling `method`.
    void settingsToggle(eng::GameObject& body, float y, const char* name, const char* title, const char* method,
                        const char* first, const char* second, eng::Ref<eng::GameObject>& firstMark,
                        eng::Ref<eng::GameObject>& secondMark);
    void settingsSlider(eng::GameObject& body, float y, const char* name, const char* title, const char* method,
                        float min, float max, eng::Ref<eng::Slider>& slider, eng::Ref<eng::Text>& value);
    void buildProfile();
    void buildSmallDialogs();
    void buildOverlays();
    void buildTutorial();

    // Wiring the scripts' fields once every object exists.
    void wire();

    // A dialog: scrim, a centred panel with a title, and its body to fill.
    eng::GameObject& dialog(eng::GameObject& container, const std::string& name, const std::string& title, float width,
                            float height, eng::GameObject** body);
    // A screen's header strip with a back button bound by the caller.
    eng::Button& header(eng::GameObject& screen, const std::string& title, const std::string& subtitle);
    void musicToSelection(eng::Button& b);
    void musicToMenu(eng::Button& b);

    Ui ui_;

    // Systems.
    eng::GameObject* menu_ = nullptr;
    eng::GameObject* economyObj_ = nullptr;
    eng::GameObject* levelsObj_ = nullptr;
    eng::GameObject* navObj_ = nullptr;
    eng::GameObject* armoryObj_ = nullptr;
    eng::GameObject* tutorialObj_ = nullptr;
    eng::GameObject* profileObj_ = nullptr;
    eng::GameObject* settingsObj_ = nullptr;
    eng::GameObject* switchObj_ = nullptr;
    EconomyControllerScript* economy_ = nullptr;
    LevelSelectionScript* levels_ = nullptr;
    MainMenuHandler* nav_ = nullptr;
    GunSelectionScript* guns_ = nullptr;
    TutorialScript* tutorial_ = nullptr;
    LoginPageControllerScript* profile_ = nullptr;
    settingScript* settings_ = nullptr;
    SpeedValuesScript* statBars_ = nullptr;

    // Sound.
    eng::AudioSource* click_ = nullptr;
    eng::AudioSource* count_ = nullptr;
    eng::AudioSource* attach_ = nullptr;
    eng::GameObject* musicBg_ = nullptr;
    eng::GameObject* musicSelection_ = nullptr;

    // 3D.
    eng::GameObject* camera_ = nullptr;
    eng::GameObject* focus_ = nullptr;
    eng::GameObject* cameraAngle_ = nullptr;
    eng::GameObject* sparks_ = nullptr;
    std::vector<eng::GameObject*> rifles_;

    // Canvases and screens.
    eng::GameObject* screens_ = nullptr;  // AllScreens
    eng::GameObject* start_ = nullptr;
    eng::GameObject* main_ = nullptr;
    eng::GameObject* missions_ = nullptr;
    eng::GameObject* levelSelect_ = nullptr;
    eng::GameObject* events_ = nullptr;
    eng::GameObject* armory_ = nullptr;
    eng::GameObject* shop_ = nullptr;
    eng::GameObject* profilePage_ = nullptr;
    eng::GameObject* topBar_ = nullptr;
    eng::GameObject* dialogs_ = nullptr;
    eng::GameObject* tutorialCanvas_ = nullptr;
    eng::GameObject* overlay_ = nullptr;

    // Dialogs and overlays.
    eng::GameObject* reward_ = nullptr;
    eng::GameObject* calendar_ = nullptr;
    eng::GameObject* settingsDialog_ = nullptr;
    eng::GameObject* notEnough_ = nullptr;
    eng::GameObject* warning_ = nullptr;
    eng::GameObject* noConnection_ = nullptr;
    eng::GameObject* rateUs_ = nullptr;
    eng::GameObject* exit_ = nullptr;
    eng::GameObject* levelUp_ = nullptr;
    eng::GameObject* loading_ = nullptr;
    eng::GameObject* fade_ = nullptr;
    eng::GameObject* demoCaption_ = nullptr;
    eng::GameObject* tutorialRoot_ = nullptr;
    std::array<eng::GameObject*, 7> pages_{};
    std::array<TutorialCallout*, 7> callouts_{};
    eng::GameObject* dailyPoint_ = nullptr;

    // Shop pieces the scripts refer to (by shop category 1, 2, 3, 7 and tier).
    std::array<std::array<eng::Text*, 3>, 7> shopStatus_{};
    std::array<std::array<eng::GameObject*, 3>, 7> gradeLocks_{};
    std::array<eng::GameObject*, 12> highlights_{};
    eng::GameObject* shopList_ = nullptr;
};
