/*
 * Click handlers for the menu's screens play the click, raise the ImageEffect overlay and start a
 * routine, which waits delayTime before it swaps the objects, so the change happens behind the
 * overlay. The routines leave ImageEffect itself alone, and while it is active the back key is
 * ignored. The weapon shop and its way back share orbit_, which one sets and the other clears. The
 * tutorial progress in the save data decides whether the rate prompt, the back key and
 * interstitials are allowed.
 */
#include "game/menus/MainMenuHandler.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/MenuUtil.h"
#include "game/menus/ArmoryHooks.h"
#include "game/progress/ProgressKeys.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/StoreLinks.h"

void MainMenuHandler::clickSound()
{
    MenuUtil::playClick(*this, click);
}

void MainMenuHandler::screenEvent(const std::string& text)
{
    // Without an analytics service the event is dropped. The two calls record different strings:
    // the progression event carries a leading space, the log event the bare text.
    if (auto* analytics = engine().system<AnalyticsService>()) {
        analytics->ProgressionEvent(ProgressionStatus::Start, " " + text);
        analytics->LogEvent(text);
    }
}

void MainMenuHandler::start()
{
    // Both dialogs are hidden before the rating test; hiding RateUsDia after it would close the
    // prompt again.
    MenuUtil::show(ExitDia, false);
    MenuUtil::show(RateUsDia, false);
    eng::PrefStore& p = MenuUtil::prefs(*this);
    // The count is read before it is raised, and its two lowest bits must be zero: a stored 4 or 8
    // passes, 5, 6 and 7 do not.
    const int n = Keys::ShowRateDialog.get(p);
    // The rate prompt treats a tutorial key never written as "tutorials over".
    if ((n & 3) == 0 && Keys::AlreadyRated.get(p) == 0 &&
        Keys::TutorialOfUpgrade.get(p, Keys::TutorialsDone) >= Keys::TutorialsDone)
        MenuUtil::show(RateUsDia, true);
    // This counts starts, not prompts. If the tutorials block the prompt at count 4, the next
    // chance comes at 8.
    Keys::ShowRateDialog.add(p, 1);
    screenEvent("Screen 1 Main Menu Start");
    if (auto* ads = MenuUtil::ads(*this)) ads->HideBanner();
}

void MainMenuHandler::update()
{
    // The back key on the start screen asks to leave, once the tutorials are over.
    // Every other screen and dialog has a back button that the UI clicked first.
    auto* input = engine().system<eng::Input>();
    // A press another handler has already taken is left alone, so one press does not act twice.
    if (!input || !input->backPressed() || input->backTaken()) return;
    if (!StartScreen || !StartScreen->activeInHierarchy() || (ImageEffect && ImageEffect->activeInHierarchy())) return;
    // Read without the fallback that start() passes, so a key never written gives the key's own
    // default here.
    if (Keys::TutorialOfUpgrade.get(MenuUtil::prefs(*this)) <= 1) return;
    // Marks the press as used before the dialog opens, for whoever checks backTaken() later in the
    // frame.
    input->takeBack();
    ExitDialogue();
}

void MainMenuHandler::ExitDialogue()
{
    clickSound();
    MenuUtil::show(ExitDia, true);
}

void MainMenuHandler::ExitClick()
{
    clickSound();
    if (auto* platform = engine().system<eng::Platform>()) platform->quit();
    else engine().requestQuit();
}

void MainMenuHandler::LikeButtonClicked()
{
    // Stored before the page opens and whether or not a platform is there, so start() stops asking
    // after the press alone.
    Keys::AlreadyRated.set(MenuUtil::prefs(*this), 1);
    if (auto* platform = engine().system<eng::Platform>()) platform->openUrl(StoreLinks::storePage());
}

void MainMenuHandler::WeaponShopClick(eng::GameObject* rotationScript)
{
    clickSound();
    MenuUtil::show(ImageEffect, true);
    startRoutine("WeaponShop", WeaponShop(eng::Ref<eng::GameObject>(rotationScript)));
}

// The routine outlives the click that started it, so it holds its argument by value as a Ref and
// tests it after the wait; a reference parameter could dangle once the routine is suspended.
eng::Routine MainMenuHandler::WeaponShop(eng::Ref<eng::GameObject> rotationScript)
{
    co_await eng::Wait(delayTime);
    MenuUtil::showAll(ObjectOn, true);
    // Hidden after ObjectOn is shown, so an object in both lists ends up hidden.
    MenuUtil::showAll(ObjectOff, false);
    if (rotationScript)
        if (auto* orbit = rotationScript->getComponent<MenuShowroomCamera>()) {
            orbit->setEnabled(true);
            // Kept so that WeaponBack can switch off the same orbit without being handed the
            // object again.
            orbit_ = orbit;
        }
    if (auto* guns = engine().findObjectOfType<MenuGunScreen>()) {
        guns->SkinsLoader();
        guns->Upgrades();
    }
}

void MainMenuHandler::WeaponBackClick(eng::GameObject* Dialogue)
{
    clickSound();
    MenuUtil::show(ImageEffect, true);
    startRoutine("WeaponBack", WeaponBack(eng::Ref<eng::GameObject>(Dialogue)));
}

eng::Routine MainMenuHandler::WeaponBack(eng::Ref<eng::GameObject> dialogue)
{
    co_await eng::Wait(delayTime);
    MenuUtil::show(dialogue, false);
    // ScrensStatus is read after the wait, so a WeaponShopRecognize call during the delay still
    // decides the screen.
    MenuUtil::show(ScrensStatus ? StartScreen : mainScreen, true);
    // The orbit lets the camera go back to the pose the screens are drawn for.
    if (orbit_) orbit_->setEnabled(false);
    // Forgotten here, so a later way back that did not pass through the showroom touches no
    // camera.
    orbit_ = nullptr;
}

void MainMenuHandler::DialogueHandleClick(eng::GameObject* Dialogue)
{
    clickSound();
    MenuUtil::show(ImageEffect, true);
    startRoutine("DialogueShow", DialogueShow(eng::Ref<eng::GameObject>(Dialogue), true));
}

void MainMenuHandler::DialogueHandleBackClick(eng::GameObject* Dialogue)
{
    clickSound();
    MenuUtil::show(ImageEffect, true);
    startRoutine("DialogueShow", DialogueShow(eng::Ref<eng::GameObject>(Dialogue), false));
}

// Opening and closing share this routine; only `on` differs between the two handlers.
eng::Routine MainMenuHandler::DialogueShow(eng::Ref<eng::GameObject> dialogue, bool on)
{
    co_await eng::Wait(delayTime);
    MenuUtil::show(dialogue, on);
}

void MainMenuHandler::MoreAppsClick(std::string value)
{
    clickSound();
    if (auto* platform = engine().system<eng::Platform>()) platform->openUrl(value);
}

void MainMenuHandler::DownloadClick(int value)
{
    clickSound();
    startRoutine("Promotion", Promotion(value));
}

eng::Routine MainMenuHandler::Promotion(int value)
{
    // The reward comes 20 seconds after the press, and the state is read only then, so a change
    // during the wait counts.
    co_await eng::Wait(20.0f);
    eng::PrefStore& p = MenuUtil::prefs(*this);
    const IntKey key = Keys::PromotionClickStatus(value);
    const int state = key.get(p);
    // Any state outside 1 to 4 pays nothing and leaves the key as it is.
    if (state < 1 || state > 4) co_return;
    key.set(p, 1);
    // Pays by the state read before the key was reset: state 3 gives 300 gold and leaves 1 stored.
    if (auto* wallet = engine().findObjectOfType<EconomyControllerScript>()) wallet->AddGold(100 * state);
}

void MainMenuHandler::AdCalling()
{
    // The same tutorial gate as the back key: progress 0 or 1 shows no interstitial.
    if (Keys::TutorialOfUpgrade.get(MenuUtil::prefs(*this)) <= 1) return;
    if (AdService* ads = MenuUtil::ads(*this); ads && ads->IsInterstitialAvailable()) ads->ShowInterstitial();
}

void MainMenuHandler::PlayBtnGA() { screenEvent("Screen 2 Economy Screen Start"); }
void MainMenuHandler::MissionBtnGA() { screenEvent("Screen 3 Mission Selection Start"); }
void MainMenuHandler::LevelBtnGA() { screenEvent("Screen 4 Level Selection Start"); }

void MainMenuHandler::reflect(eng::Reflector& r)
{
    // Scene data reaches the fields by these strings, so renaming one cuts its authored value off.
    // orbit_ is left out because it is set only at run time.
    Base::reflect(r);
    r.field("delayTime", delayTime);
    r.field("StartScreen", StartScreen);
    r.field("mainScreen", mainScreen);
    r.field("ExitDia", ExitDia);
    r.field("RateUsDia", RateUsDia);
    r.field("click", click);
    r.field("ImageEffect", ImageEffect);
    r.field("ObjectOn", ObjectOn);
    r.field("ObjectOff", ObjectOff);
    r.field("ScrensStatus", ScrensStatus);
}

void MainMenuHandler::registerMethods(eng::MethodTable<MainMenuHandler>& m)
{
    // Button bindings find a handler by its string here, so a handler missing from the table
    // cannot be bound by name.
    m.add("ExitDialogue", &MainMenuHandler::ExitDialogue)
        .add("ExitClick", &MainMenuHandler::ExitClick)
        .add("LikeButtonClicked", &MainMenuHandler::LikeButtonClicked)
        .add("WeaponShopRecognize", &MainMenuHandler::WeaponShopRecognize)
        .add("WeaponShopClick", &MainMenuHandler::WeaponShopClick)
        .add("WeaponBackClick", &MainMenuHandler::WeaponBackClick)
        .add("DialogueHandleClick", &MainMenuHandler::DialogueHandleClick)
        .add("DialogueHandleBackClick", &MainMenuHandler::DialogueHandleBackClick)
        .add("MoreAppsClick", &MainMenuHandler::MoreAppsClick)
        .add("DownloadClick", &MainMenuHandler::DownloadClick)
        .add("AdCalling", &MainMenuHandler::AdCalling)
        .add("PlayBtnGA", &MainMenuHandler::PlayBtnGA)
        .add("MissionBtnGA", &MainMenuHandler::MissionBtnGA)
        .add("LevelBtnGA", &MainMenuHandler::LevelBtnGA)
        .add("clickSound", &MainMenuHandler::clickSound);
}
