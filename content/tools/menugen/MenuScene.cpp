/*
 * Assembles the main menu in a single pass: script objects, sounds and showroom first, then empty
 * screen containers on three canvases, then their contents, and last the connections between
 * scripts and widgets. The build methods meet in the class's member pointers, which start out
 * null, so the order of calls decides whether a pointer can be used yet. dialog() and header()
 * supply the common frames, and the music helpers bind a hide and a show to one button. wire()
 * copies the gathered pointers into the script fields.
 */
#include "MenuScene.h"

#include "Palette.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/FadeOverlay.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/menus/MainMenuHandler.h"
#include "game/menus/TutorialCallout.h"
#include "game/menus/TutorialScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/settings/settingScript.h"

MenuScene::MenuScene(eng::Scene& scene) : ui_(scene) {}

// The order is a dependency chain. buildArmory(), for one, dereferences guns_ and statBars_ and
// walks rifles_, and wire() reads the shop's status texts and the armory's grade locks. A new step
// belongs after whatever it reads and before wire() if wire() hands its objects on.
void MenuScene::build()
{
    buildSystems();
    buildAudio();
    buildShowroom();
    buildContainers();
    // Dialogs and pages first: the screens' buttons name them.
    buildOverlays();
    buildTutorial();
    buildReward();
    buildCalendar();
    buildSettings();
    buildSmallDialogs();
    buildStart();
    buildMain();
    buildMissions();
    buildLevelSelect();
    buildEvents();
    buildArmory();
    buildShop();
    buildProfile();
    buildTopBar();
    wire();
}

void MenuScene::buildContainers()
{
    // One reference size for the three canvases keeps a unit the same length on each of them. The
    // sort orders 0, 5 and 10 put the tutorial over the screens and the overlays over both.
    auto canvas = [&](const char* name, int order) -> eng::GameObject& {
        eng::GameObject& c = ui_.root(name);
        auto& cv = c.addComponent<eng::Canvas>();
        cv.referenceResolution = {1280, 720};
        cv.screenMatchMode = eng::ScreenMatchMode::Expand;
        cv.sortOrder = order;
        return c;
    };
    eng::GameObject& main = canvas("Canvas", 0);
    screens_ = &ui_.node(main, "Screens", Box::fill());
    // Later siblings draw on top: the screens, then the wallet bar, then the dialogs.
    start_ = &ui_.node(*screens_, "Start", Box::fill());
    // Of the full-screen pages, Start alone begins active; the others wait for a script or a
    // button to show them.
    main_ = &ui_.node(*screens_, "Main", Box::fill(), false);
    missions_ = &ui_.node(*screens_, "Missions", Box::fill(), false);
    levelSelect_ = &ui_.node(*screens_, "LevelSelect", Box::fill(), false);
    events_ = &ui_.node(*screens_, "Events", Box::fill(), false);
    armory_ = &ui_.node(*screens_, "Armory", Box::fill(), false);
    shop_ = &ui_.node(*screens_, "Shop", Box::fill(), false);
    profilePage_ = &ui_.node(*screens_, "Profile", Box::fill(), false);
    topBar_ = &ui_.node(*screens_, "TopBar", Box::top(64, 8, 16));
    dialogs_ = &ui_.node(*screens_, "Dialogs", Box::fill());
    tutorialCanvas_ = &canvas("TutorialCanvas", 5);
    overlay_ = &canvas("OverlayCanvas", 10);
}

// Returns the dialog inactive and writes its empty body through `body`, which must not be null.
// The body keeps 20 units clear at the sides and bottom and 70 at the top, 12 more than the title
// strip's 58. A 600 x 400 dialog therefore leaves 560 x 310 to fill.
eng::GameObject& MenuScene::dialog(eng::GameObject& container, const std::string& name, const std::string& title,
                                   float width, float height, eng::GameObject** body)
{
    eng::GameObject& d = ui_.node(container, name, Box::fill(), false);
    ui_.backdrop(d, "Scrim", Palette::kScrim);
    // The frame is 8 larger than asked and the panel sits 4 inside it, so the panel gets exactly
    // the requested size and the frame shows as a border.
    eng::GameObject& frame = ui_.panel(d, "Frame", Box::center(0, 0, width + 8, height + 8), Palette::kPanelEdge);
    eng::GameObject& panel = ui_.panel(frame, "Panel", Box::fill(4, 4, 4, 4), Palette::kPanel);
    eng::GameObject& strip = ui_.panel(panel, "TitleBar", Box::top(58, 0, 0), Palette::kOliveDark, "sprites/rounded");
    ui_.text(strip, "Title", Box::fill(20, 0, 20, 0), title, 28, Palette::kKhaki, eng::TextAnchor::MiddleCenter, true);
    *body = &ui_.node(panel, "Body", Box::fill(20, 20, 20, 70));
    return d;
}

// The returned button has no click action yet, only its back-key flag; a caller that forgets to
// bind it gets a dead button.
eng::Button& MenuScene::header(eng::GameObject& screen, const std::string& title, const std::string& subtitle)
{
    eng::GameObject& h = ui_.node(screen, "Header", Box::top(88, 0, 0));
    ui_.image(h, "sprites/gradient", {0.02f, 0.03f, 0.03f, 0.9f});
    eng::Button& back = ui_.iconButton(h, "BackButton", Box::at(0, 1, 16, -12, 64, 64), "sprites/arrow_left",
                                       Palette::kPanelLight, Palette::kKhaki);
    back.backKey = true;
    ui_.text(h, "Title", Box::at(0, 1, 96, -10, 440, 44), title, 32, Palette::kText, eng::TextAnchor::MiddleLeft, true);
    ui_.text(h, "Subtitle", Box::at(0, 1, 98, -52, 440, 26), subtitle, 17, Palette::kTextDim,
             eng::TextAnchor::MiddleLeft);
    return back;
}

// Hide and show belong together: with one of them missing, both music objects or neither would be
// active. The pointers are dereferenced here, so the sounds and the switch object must have been
// built.
void MenuScene::musicToSelection(eng::Button& b)
{
    Ui::clickObj(b, *switchObj_, "Hide", *musicBg_);
    Ui::clickObj(b, *switchObj_, "Show", *musicSelection_);
}

void MenuScene::musicToMenu(eng::Button& b)
{
    Ui::clickObj(b, *switchObj_, "Hide", *musicSelection_);
    Ui::clickObj(b, *switchObj_, "Show", *musicBg_);
}

void MenuScene::wire()
{
    // The reward dialog opens over the calendar and the shop's messages.
    reward_->transform().setSiblingIndex(dialogs_->transform().childCount() - 1);

    nav_->StartScreen = start_;
    nav_->mainScreen = main_;
    nav_->ExitDia = exit_;
    nav_->RateUsDia = rateUs_;
    nav_->click = click_;
    nav_->ImageEffect = fade_;
    nav_->ObjectOn = {armory_};
    nav_->ObjectOff = {start_, main_, missions_, levelSelect_, events_};

    levels_->GunHandler = guns_;
    levels_->ClickSound = click_;
    levels_->ScreensOn = {missions_};
    levels_->ScreensOff = {start_, main_};
    levels_->music = musicBg_;
    levels_->musicSelection = musicSelection_;
    levels_->connectionDia = noConnection_;
    levels_->EventScrn = events_;
    levels_->Loading = loading_;
    levels_->ImageEffect = fade_;

    economy_->lvlselection = levels_;
    economy_->Gunselection = guns_;
    economy_->NotEnoughGold = notEnough_;
    economy_->collectdDia = reward_;
    economy_->ClickSound = click_;
    economy_->Count = count_;
    economy_->point = dailyPoint_;
    // Records are indexed by shop category minus one. The shop sells categories 1, 2, 3 and 7, so
    // the records for 4 to 6 stay empty, and category 7 tier 3 is entry 2 of record 6.
    economy_->BuyText.assign(7, SoldOutClass{});
    for (int c : {1, 2, 3, 7})
        for (int t = 0; t < 3; ++t) {
            economy_->BuyText[size_t(c - 1)].soldOutText.emplace_back(shopStatus_[size_t(c - 1)][size_t(t)]);
            economy_->BuyText[size_t(c - 1)].InstanceLocks.emplace_back(gradeLocks_[size_t(c - 1)][size_t(t)]);
        }
    // The list follows the highlight numbers of the shop's table. Those must cover 0 to 11 without
    // a gap, because a slot left null would be dereferenced here.
    for (eng::GameObject* h : highlights_) levels_->marketUpgrades.emplace_back(h->getComponent<eng::Animator>());

    guns_->economy = economy_;
    guns_->ClickSound = click_;
    guns_->AttchmntSound = attach_;
    guns_->Music = musicBg_->getComponent<eng::AudioSource>();
    guns_->MusicSelection = musicSelection_->getComponent<eng::AudioSource>();
    guns_->warningDia = warning_;
    guns_->NotEnoughCashDialog = notEnough_;
    // Keeps the showroom's order, which has to agree with the armory's lists that run by rifle
    // number.
    for (eng::GameObject* r : rifles_) guns_->Guns.emplace_back(r);
    guns_->CameraAngle = &cameraAngle_->transform();
    guns_->MainCamera = &camera_->transform();
    guns_->AllScreens = screens_;
    guns_->GunSelection = demoCaption_;
    guns_->sparkParticls = sparks_;
    guns_->SelectionDia = missions_;
    guns_->EvntDia = events_;
    // Takes whatever was added to the events screen first, so putting another child ahead of it
    // changes what the gun script receives.
    if (eng::Transform* back = events_->transform().child(0)) guns_->EvntBack = &back->gameObject();
    guns_->MissionBack = levelSelect_;

    tutorial_->TuTorial = tutorialRoot_;
    // What each callout points at; the upgrade prompt belongs to the whole mission screen.
    auto aim = [&](int page, eng::GameObject& screen, const std::string& path) {
        // An empty path means the screen itself. A path that finds nothing leaves the callout's
        // target as it was, without a message, so renaming a widget means updating its path below.
        if (eng::Transform* t = path.empty() ? &screen.transform() : screen.transform().find(path))
            callouts_[size_t(page)]->target = &t->gameObject();
    };
    aim(0, *start_, "PlayButton");
    aim(1, *main_, "Tiles/CampaignButton");
    aim(2, *missions_, "Mission1");
    aim(3, *levelSelect_, "Panel/PlayButton");
    aim(5, *shop_, "List/Content/Scope1");
    aim(6, *missions_, "");
    // The tutorial's upgrade step ends with the scope it points at.
    if (eng::Transform* scope = shop_->transform().find("List/Content/Scope1/BuyButton")) {
        // These bindings join the price and unlock calls that shopCard() already put on the
        // button.
        auto& b = *scope->gameObject().getComponent<eng::Button>();
        Ui::clickObj(b, *tutorialObj_, "DialogueOffClick", *pages_[5]);
        Ui::clickObj(b, *tutorialObj_, "OffDelayClick", *pages_[4]);
    }

    settings_->click = click_;
    // The same two audio sources went to the gun script above, so both scripts act on shared
    // state.
    settings_->music = musicBg_->getComponent<eng::AudioSource>();
    settings_->musicSelection = musicSelection_->getComponent<eng::AudioSource>();
    profile_->click = click_;
}
