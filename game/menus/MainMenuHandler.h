#pragma once
// Navigation of the menu scene: the start and main screens, the weapon shop
// and the dialogs change behind the transition overlay after a short delay;
// every fourth menu start asks for a rating; the back key on the start screen
// opens the exit dialog once the tutorials are over; store links and screen
// analytics.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "game/menus/ArmoryHooks.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

class MainMenuHandler : public eng::Behaviour {
    TM_COMPONENT(MainMenuHandler, eng::Behaviour)
public:
    float delayTime = 0.5f;
    eng::Ref<eng::GameObject> StartScreen, mainScreen;
    eng::Ref<eng::GameObject> ExitDia;
    eng::Ref<eng::GameObject> RateUsDia;
    eng::Ref<eng::AudioSource> click;
    eng::Ref<eng::GameObject> ImageEffect;
    std::vector<eng::Ref<eng::GameObject>> ObjectOn, ObjectOff;
    bool ScrensStatus = true;  // WeaponBackClick returns to StartScreen while true, else mainScreen

    void ExitDialogue();
    void ExitClick();
    void LikeButtonClicked();
    void WeaponShopRecognize(bool clickValue) { ScrensStatus = clickValue; }
    void WeaponShopClick(eng::GameObject* rotationScript);
    void WeaponBackClick(eng::GameObject* Dialogue);
    void DialogueHandleClick(eng::GameObject* Dialogue);
    void DialogueHandleBackClick(eng::GameObject* Dialogue);
    void MoreAppsClick(std::string value);
    void DownloadClick(int value);
    void AdCalling();
    void PlayBtnGA();
    void MissionBtnGA();
    void LevelBtnGA();
    void clickSound();

    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<MainMenuHandler>& m);

private:
    eng::Ref<MenuShowroomCamera> orbit_;  // switched on with the armory, off again when it is left
    eng::Routine WeaponShop(eng::Ref<eng::GameObject> rotationScript);
    eng::Routine WeaponBack(eng::Ref<eng::GameObject> dialogue);
    eng::Routine DialogueShow(eng::Ref<eng::GameObject> dialogue, bool on);
    eng::Routine Promotion(int value);
    void screenEvent(const std::string& text);
};
