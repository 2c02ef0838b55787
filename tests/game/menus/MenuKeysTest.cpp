// The shipped menu worked with the keyboard and a game pad: real SDL events
// through the device layer, on every screen and dialog.
#include "engine/platform/sdl/SdlDevices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/progress/ProgressKeys.h"
#include "tests/render/GlTestSupport.h"
#include "ShippedMenu.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The shipped menu with a hidden SDL window whose events reach the game.
struct KeyMenu : ShippedMenu {
    explicit KeyMenu(eng::SdlWindow& window) : devices(*engine, window) { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // One press and release, a frame each, as SDL delivers them.
    void key(SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        send(e);
        e.type = SDL_KEYUP;
        send(e);
    }
    // A key pressed while a modifier (KMOD_LCTRL or KMOD_LSHIFT) is held.
    void chord(SDL_Keymod mod, SDL_Keycode sym)
    {
        const SDL_Keycode held = mod == KMOD_LCTRL ? SDLK_LCTRL : SDLK_LSHIFT;
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = held;
        e.key.keysym.mod = uint16_t(mod);
        send(e);
        e.key.keysym.sym = sym;
        send(e);
        e.type = SDL_KEYUP;
        send(e);
        e.key.keysym.sym = held;
        e.key.keysym.mod = KMOD_NONE;
        send(e);
    }
    // What the system's text input makes of a key press, or an input method's commit.
    void type(const char* utf8) { send(textEvent(utf8)); }
    void pad(SDL_GameControllerButton button)
    {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = uint8_t(button);
        send(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        send(e);
    }
    // Events that all arrive between two frames, as from a quick typist.
    void burst(const std::vector<SDL_Event>& events)
    {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        devices.poll();
        frames(1);
    }
    static SDL_Event keyEvent(uint32_t type, SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event textEvent(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
        return e;
    }
    void send(SDL_Event e)
    {
        SDL_PushEvent(&e);
        devices.poll();
        frames(1);
    }
    std::string selected()
    {
        const eng::Selectable* s = engine->system<eng::UISystem>()->navigator().selected();
        return s ? eng::Widget::pathOf(s->gameObject()) : "";
    }
    bool ring()
    {
        eng::Rect r;
        return engine->system<eng::UISystem>()->navigator().ringRect(r);
    }
    void mouseTo(const std::string& path)
    {
        const eng::Vec2 at = eng::RectTransform::screenRectOf(*find(path)).center();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = int(at.x);
        e.motion.y = 720 - int(at.y);  // SDL counts from the top
        send(e);
    }
    void click(const std::string& path)
    {
        mouseTo(path);
        const eng::Vec2 at = eng::RectTransform::screenRectOf(*find(path)).center();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = 720 - int(at.y);
        send(e);
        e.type = SDL_MOUSEBUTTONUP;
        send(e);
    }
    void wheel(int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        send(e);
    }
    void returningPlayer()
    {
        Keys::TutorialOfGame.set(prefs(), 1);
        Keys::TutorialOfUpgrade.set(prefs(), 2);
    }

    eng::SdlDevices devices;
};

class MenuKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (const char* reason = gltest::sanitizerSkipReason()) {
            skip_ = reason;
            return;
        }
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        eng::SdlWindow::Config config;
        config.width = 1280;
        config.height = 720;
        config.hidden = true;
        window_ = eng::SdlWindow::open(config, &skip_).release();
    }
    static void TearDownTestSuite()
    {
        delete window_;
        window_ = nullptr;
    }
    void SetUp() override
    {
        if (!window_) GTEST_SKIP() << "no SDL window: " << skip_;
    }
    static std::unique_ptr<KeyMenu> menu() { return std::make_unique<KeyMenu>(*window_); }

    static inline eng::SdlWindow* window_ = nullptr;
    static inline std::string skip_;
};

const std::string kDialogs = kScreens + "Dialogs/";
std::string body(const std::string& dialog) { return kDialogs + dialog + "/Frame/Panel/Body/"; }

// How the player gets somewhere from the start screen, what is on top there,
// what keys and the pad select first, and where the back key leads.
struct Place {
    const char* name;
    std::vector<std::string> taps;
    std::string top;
    std::string firstFocus;
    std::string afterBack;  // on top once the back key went back
    std::function<void(KeyMenu&)> before = {};  // save data before the menu starts
    std::function<void(KeyMenu&)> then = {};    // after the taps
};

std::vector<Place> places()
{
    const std::string s = kScreens;
    const std::string play = s + "Start/PlayButton", armory = s + "Start/ArmoryButton";
    return {
        {"start", {}, s + "Start", play, kDialogs + "Exit"},
        {"exit", {s + "Start/ExitButton"}, kDialogs + "Exit", body("Exit") + "NoButton", s + "Start"},
        {"main", {play}, s + "Main", s + "Main/Tiles/CampaignButton", s + "Start"},
        {"missions", {play, s + "Main/Tiles/CampaignButton"}, s + "Missions", s + "Missions/Mission1", s + "Main"},
        {"levels", {play, s + "Main/Tiles/CampaignButton", s + "Missions/Mission1"}, s + "LevelSelect",
         s + "LevelSelect/Panel/PlayButton", s + "Missions"},
        // Strike 1 cools down and no video can skip it: nothing here takes a press but the way back.
        {"events", {play, s + "Main/Tiles/EventsButton"}, s + "Events", s + "Events/Header/BackButton", s + "Main"},
        {"armory from start", {armory}, s + "Armory", s + "Armory/SelectButton", s + "Start"},
        {"armory from main", {play, s + "Main/Tiles/ArmoryButton"}, s + "Armory", s + "Armory/SelectButton", s + "Main"},
        {"orbit preview", {armory, s + "Armory/PreviewButton"}, "OverlayCanvas/PreviewHint",
         "OverlayCanvas/PreviewHint/BackButton", s + "Armory"},
        // The skin bar opens beside the swatch that opened it, which keeps the selection.
        {"skin bar", {armory, s + "Armory/SkinBar/Skins1/Skin1/Swatch"}, s + "Armory/SkinBuy1",
         s + "Armory/SkinBar/Skins1/Skin1/Swatch", s + "Armory"},
        {"shop", {play, s + "Main/Tiles/ShopButton"}, s + "Shop", s + "Shop/List/Content/Grip1/BuyButton", s + "Main"},
        // The wallet's + stays in view over the shop it opened, and keeps the selection.
        {"shop over start", {s + "TopBar/Cash/AddButton"}, s + "Shop", s + "TopBar/Cash/AddButton", s + "Start"},
        {"profile", {s + "Start/ProfileButton"}, s + "Profile", s + "Profile/Identity/NameField", s + "Start"},
        {"settings", {s + "Start/SettingsButton"}, kDialogs + "Settings", body("Settings") + "Sound/FirstButton",
         s + "Start"},
        {"calendar", {play, s + "Main/Lower/DailyButton"}, kDialogs + "Calendar", body("Calendar") + "Slot1/1", s + "Main"},
        {"reward", {play, s + "Main/Lower/DailyButton", body("Calendar") + "Slot1/1"}, kDialogs + "Reward",
         body("Reward") + "OkButton", kDialogs + "Calendar"},
        {"not enough", {play, s + "Main/Tiles/ShopButton", s + "Shop/List/Content/Grip1/BuyButton"}, kDialogs + "NotEnough",
         body("NotEnough") + "OkButton", s + "Shop"},
        {"warning", {armory, s + "Armory/NextButton", s + "Armory/SkinBar/Skins2/Skin1/Swatch"}, kDialogs + "Warning",
         body("Warning") + "OkButton", s + "Armory", {},
         [s](KeyMenu& m) {
             Keys::GunStatus(2).set(m.prefs(), 0);  // the armory opens every rifle as it starts
             m.tap(s + "Armory/SkinBuy1/EquipButton");
         }},
        {"no connection", {play, s + "Main/Tiles/EventsButton"}, kDialogs + "NoConnection",
         body("NoConnection") + "OkButton", s + "Main",
         [](KeyMenu& m) { m.platform().setReachabilityOverride(eng::NetworkReachability::NotReachable); }},
        {"rate", {}, kDialogs + "RateUs", body("RateUs") + "LaterButton", s + "Start",
         [](KeyMenu& m) { Keys::ShowRateDialog.set(m.prefs(), 4); }},
        {"level up", {}, kDialogs + "LevelUp", body("LevelUp") + "OkButton", s + "Start",
         [](KeyMenu& m) { Keys::TotalCompleteLevel.set(m.prefs(), 3); }},
    };
}

void reach(KeyMenu& m, const Place& p)
{
    m.returningPlayer();
    if (p.before) p.before(m);
    m.enterMenu();
    for (const std::string& t : p.taps) m.tap(t);
    if (p.then) p.then(m);
}

// Shown, and nothing that opens over it is: a dialog is the topmost one open,
// a screen has no dialog, no screen that opens over the one below and no
// orbit preview above it.
bool onTop(KeyMenu& m, const std::string& path)
{
    if (!m.shown(path)) return false;
    std::string topDialog;
    for (auto& d : m.find(kScreens + "Dialogs")->children())
        if (d->activeSelf()) topDialog = kDialogs + d->name();
    if (path.rfind(kDialogs, 0) == 0) return topDialog == path;
    if (!topDialog.empty()) return false;
    for (const char* over : {"Shop", "Profile", "Armory/SkinBuy1"})
        if (kScreens + over != path && m.find(kScreens + over)->activeInHierarchy()) return false;
    return path == "OverlayCanvas/PreviewHint" || !m.find("OverlayCanvas/PreviewHint")->activeInHierarchy();
}

} // namespace

TEST_F(MenuKeys, BackKeyAndPadBGoBackFromEveryScreenAndDialog)
{
    for (const Place& p : places())
        for (bool usePad : {false, true}) {
            auto menuPtr = menu();
            KeyMenu& m = *menuPtr;
            reach(m, p);
            const std::string where = std::string(p.name) + (usePad ? " (pad B)" : " (Escape)");
            ASSERT_TRUE(onTop(m, p.top)) << where << ": " << p.top << " is not on top";
            if (usePad) m.pad(SDL_CONTROLLER_BUTTON_B);
            else m.key(SDLK_ESCAPE);
            m.seconds(1.0);
            EXPECT_TRUE(onTop(m, p.afterBack)) << where << ": expected " << p.afterBack << " on top";
            EXPECT_FALSE(onTop(m, p.top)) << where << ": " << p.top << " is still on top";
        }
}


TEST_F(MenuKeys, ThePadAndTabStayOnTheScreenOrDialogOnTop)
{
    for (const Place& p : places()) {
        auto menuPtr = menu();
        KeyMenu& m = *menuPtr;
        reach(m, p);
        EXPECT_FALSE(m.ring()) << p.name << ": no ring before a key or the pad is used";
        m.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        EXPECT_TRUE(m.ring()) << p.name;
        EXPECT_EQ(m.selected(), p.firstFocus) << p.name << ": the first focus";
        // Round and round: never onto what lies under the dialog or screen on top.
        const bool screen = p.top.rfind(kDialogs, 0) != 0 && p.top.rfind("OverlayCanvas", 0) != 0;
        const std::string scope = p.name == std::string("skin bar") ? kScreens + "Armory" : p.top;
        for (int i = 0; i < 24; ++i) {
            m.key(SDLK_TAB);
            const std::string at = m.selected();
            EXPECT_TRUE(at.rfind(scope + "/", 0) == 0 || (screen && at.rfind(kScreens + "TopBar/", 0) == 0))
                << p.name << ": Tab reached " << at;
            EXPECT_TRUE(m.ring()) << p.name << " at " << at;
        }
    }
}

TEST_F(MenuKeys, KeysAloneGoFromTheStartScreenToDeployAndBackToWhereTheyWere)
{
    auto menuPtr = menu();
    KeyMenu& m = *menuPtr;
    m.returningPlayer();
    m.enterMenu();
    const std::string s = kScreens;
    struct Step {
        SDL_Keycode key;
        std::string selected;
    };
    const Step steps[] = {
        {SDLK_DOWN, s + "Start/PlayButton"},  // the first press shows the ring
        {SDLK_DOWN, s + "Start/ArmoryButton"},
        {SDLK_DOWN, s + "Start/ProfileButton"},
        {SDLK_RIGHT, s + "Start/SettingsButton"},
        {SDLK_RETURN, body("Settings") + "Sound/FirstButton"},
        {SDLK_ESCAPE, s + "Start/SettingsButton"},  // back on the button that opened the dialog
        {SDLK_UP, s + "Start/ArmoryButton"},
        {SDLK_UP, s + "Start/PlayButton"},
        {SDLK_RETURN, s + "Main/Tiles/CampaignButton"},
        {SDLK_RETURN, s + "Missions/Mission1"},
        {SDLK_RIGHT, s + "Missions/Mission2"},
        {SDLK_LEFT, s + "Missions/Mission1"},
        {SDLK_RETURN, s + "LevelSelect/Panel/PlayButton"},
        {SDLK_ESCAPE, s + "Missions/Mission1"},
        {SDLK_ESCAPE, s + "Main/Tiles/CampaignButton"},
        {SDLK_ESCAPE, s + "Start/PlayButton"},
    };
    for (const Step& step : steps) {
        m.key(step.key);
        m.seconds(1.0);
        EXPECT_EQ(m.selected(), step.selected) << "after " << SDL_GetKeyName(step.key);
        EXPECT_TRUE(m.ring()) << "at " << step.selected;
    }
}

TEST_F(MenuKeys, KeysStepTheSliderAndTheWheelScrollsTheShop)
{
    auto menuPtr = menu();
    KeyMenu& m = *menuPtr;
    m.returningPlayer();
    m.enterMenu();
    m.tap(kScreens + "Start/SettingsButton");
    const std::string sensitivity = body("Settings") + "Sensitivity/";
    m.key(SDLK_DOWN);  // the ring shows on the first row
    for (int i = 0; i < 12 && m.selected() != sensitivity + "Slider"; ++i) m.key(SDLK_DOWN);
    ASSERT_EQ(m.selected(), sensitivity + "Slider") << "down, row by row, reaches the slider";
    const std::string before = m.text(sensitivity + "Value");
    m.key(SDLK_RIGHT);
    m.key(SDLK_RIGHT);
    EXPECT_NE(m.text(sensitivity + "Value"), before) << "right steps the slider";
    EXPECT_EQ(m.selected(), sensitivity + "Slider") << "and keeps it selected";
    m.key(SDLK_DOWN);
    EXPECT_EQ(m.selected(), body("Settings") + "DoneButton");
    m.key(SDLK_RETURN);
    m.seconds(1.0);
    EXPECT_FALSE(m.shown(kDialogs + "Settings"));

    m.tap(kScreens + "Start/PlayButton");
    m.tap(kScreens + "Main/Tiles/ShopButton");
    auto* list = m.find(kScreens + "Shop/List")->getComponent<eng::ScrollRect>();
    m.mouseTo(kScreens + "Shop/List");
    m.wheel(-1);  // down: further along the list
    const float after = list->horizontalNormalizedPosition();
    EXPECT_GT(after, 0.0f);
    m.wheel(1);
    EXPECT_LT(list->horizontalNormalizedPosition(), after);
    // Keys walk off the cards in view and the list follows.
    m.key(SDLK_DOWN);
    ASSERT_EQ(m.selected(), kScreens + "Shop/List/Content/Grip1/BuyButton");
    for (int i = 0; i < 15; ++i) m.key(SDLK_RIGHT);
    EXPECT_EQ(m.selected(), kScreens + "Shop/List/Content/Scanner/BuyButton");
    const eng::Rect view = list->screenRect(), card = eng::RectTransform::screenRectOf(*m.find(kScreens + "Shop/List/Content/Scanner"));
    EXPECT_GE(card.min.x, view.min.x - 0.5f) << "the last card scrolled into view";
    EXPECT_LE(card.max().x, view.max().x + 0.5f) << "the last card scrolled into view";
}

TEST_F(MenuKeys, TheFocusRingIsDrawnAroundTheSelectionOnlyOnceKeysAreUsed)
{
    std::string error;
    auto renderer = eng::Renderer::create(&error);
    if (!renderer) GTEST_SKIP() << "no renderer: " << error;
    auto menuPtr = menu();
    KeyMenu& m = *menuPtr;
    m.returningPlayer();
    m.enterMenu();
    m.platform().setScreenSize({1280, 720});
    const eng::Rect play = eng::RectTransform::screenRectOf(*m.find(kScreens + "Start/PlayButton"));
    // A pixel of the ring's light frame, just outside the button's top edge (the
    // ring stands 4 pixels off the button at this size and is 3 wide).
    auto ringPixel = [&]() {
        renderer->renderFrame(*m.engine, 1280, 720);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer->readPixels(1280, 720, rgba));
        const size_t x = size_t(play.center().x), y = size_t(play.max().y + 2.5f);
        const uint8_t* p = &rgba[(y * 1280 + x) * 4];
        return std::abs(p[0] - 255) < 12 && std::abs(p[1] - 247) < 12 && std::abs(p[2] - 219) < 16;
    };
    EXPECT_FALSE(ringPixel()) << "no ring for a player who has not touched a key";
    m.key(SDLK_DOWN);
    ASSERT_EQ(m.selected(), kScreens + "Start/PlayButton");
    EXPECT_TRUE(ringPixel()) << "the ring frames PLAY";
    m.tap(kScreens + "Start/ProfileButton");
    m.tap(kScreens + "Profile/Header/BackButton");
    EXPECT_FALSE(ringPixel()) << "a tap puts the ring away";
}

TEST_F(MenuKeys, TheCallSignFieldEditsWithTheKeysTheClipboardAndTypedUnicode)
{
    auto menuPtr = menu();
    KeyMenu& m = *menuPtr;
    m.returningPlayer();
    m.enterMenu();
    m.tap(kScreens + "Start/ProfileButton");
    const std::string path = kScreens + "Profile/Identity/NameField";
    auto* field = m.find(path)->getComponent<eng::InputField>();
    auto shown = [&]() { return m.text(path + "/Text"); };
    ASSERT_EQ(shown(), "Player");
    m.click(path);
    ASSERT_TRUE(field->isFocused()) << "a click on the field starts the edit";
    EXPECT_TRUE(SDL_IsTextInputActive()) << "and asks the system for typed text";

    auto select = [&](size_t from, size_t to) { return field->selection() == std::pair<size_t, size_t>(from, to); };
    // A quick typist's Ctrl+A, letters and Home all land between two frames and still act in order.
    m.burst({KeyMenu::keyEvent(SDL_KEYDOWN, SDLK_LCTRL), KeyMenu::keyEvent(SDL_KEYDOWN, SDLK_a),
             KeyMenu::keyEvent(SDL_KEYUP, SDLK_a), KeyMenu::keyEvent(SDL_KEYUP, SDLK_LCTRL), KeyMenu::textEvent("Xy"),
             KeyMenu::keyEvent(SDL_KEYDOWN, SDLK_HOME), KeyMenu::keyEvent(SDL_KEYUP, SDLK_HOME), KeyMenu::textEvent("Z")});
    EXPECT_EQ(shown(), "ZXy");
    EXPECT_EQ(field->caret(), 1u);

    m.chord(KMOD_LCTRL, SDLK_a);
    EXPECT_TRUE(select(0, 3)) << "Ctrl+A selects the whole call sign";
    m.type("Ren\xC3\xA9 ");  // typing replaces the selection; "é" is two bytes, one character
    m.type("\xE6\x9D\xB1");  // a three-byte character arrives whole in its own event
    m.type("\xFC");          // X11 without an input method sends "ü" as Latin-1
    EXPECT_EQ(shown(), "Ren\xC3\xA9 \xE6\x9D\xB1\xC3\xBC");
    EXPECT_EQ(field->caret(), field->text().size());

    // Home, then select "René" with Shift+Right (four characters, five bytes) and copy it.
    m.key(SDLK_HOME);
    for (int i = 0; i < 4; ++i) m.chord(KMOD_LSHIFT, SDLK_RIGHT);
    EXPECT_EQ(field->selectedText(), "Ren\xC3\xA9");
    m.chord(KMOD_LCTRL, SDLK_c);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "Ren\xC3\xA9") << "Ctrl+C copies to the system's clipboard";
    SDL_free(clip);
    m.key(SDLK_RIGHT);  // the selection collapses at its end
    EXPECT_TRUE(select(5, 5));
    m.key(SDLK_LEFT);  // one character back is two bytes back over "é"
    EXPECT_EQ(field->caret(), 3u);
    m.key(SDLK_DELETE);
    EXPECT_EQ(shown(), "Ren \xE6\x9D\xB1\xC3\xBC");
    m.key(SDLK_BACKSPACE);
    EXPECT_EQ(shown(), "Re \xE6\x9D\xB1\xC3\xBC");
    m.key(SDLK_END);
    m.key(SDLK_BACKSPACE);
    m.key(SDLK_BACKSPACE);  // whole characters go, two bytes and three
    EXPECT_EQ(shown(), "Re ");

    // Paste goes in at the caret up to the sixteen characters the call sign allows,
    // counted as characters; a line break in the clipboard parts words with a space.
    SDL_SetClipboardText("Ren\xC3\xA9\nRen\xC3\xA9 Ren\xC3\xA9 Ren\xC3\xA9");
    m.chord(KMOD_LCTRL, SDLK_v);
    EXPECT_EQ(shown(), "Re Ren\xC3\xA9 Ren\xC3\xA9 Ren");
    EXPECT_EQ(eng::InputField::characterCount(shown()), 16u);
    m.type("x");
    EXPECT_EQ(eng::InputField::characterCount(shown()), 16u) << "a full field takes no more";

    // Ctrl+A, Ctrl+V replaces it all; Enter keeps the call sign and the start card shows it.
    SDL_SetClipboardText("Gr\xC3\xBCn");
    m.chord(KMOD_LCTRL, SDLK_a);
    m.chord(KMOD_LCTRL, SDLK_v);
    EXPECT_EQ(shown(), "Gr\xC3\xBCn");
    m.key(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(Keys::Name.get(m.prefs()), "Gr\xC3\xBCn");
    m.key(SDLK_ESCAPE);
    m.seconds(1.0);
    EXPECT_EQ(m.text(kScreens + "Start/PlayerCard/Name"), "Gr\xC3\xBCn");
}

TEST_F(MenuKeys, TheTutorialSaysWhatTheDeviceInHandDoesInPlaceOfTap)
{
    auto menuPtr = menu();
    KeyMenu& m = *menuPtr;
    m.enterMenu();  // a fresh install: the tour starts on PLAY
    const std::string callout = "TutorialCanvas/TuTorial/Page0/Bubble/Text";
    ASSERT_TRUE(m.shown(callout));
    EXPECT_EQ(m.text(callout), "Welcome, sniper. Click PLAY to report to the command center.")
        << "a desktop starts out with keyboard and mouse";
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.9f;
    e.tfinger.y = 0.9f;
    m.send(e);
    e.type = SDL_FINGERUP;
    m.send(e);
    EXPECT_EQ(m.text(callout), "Welcome, sniper. Tap PLAY to report to the command center.") << "the game's own words for touch";
    m.pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(m.text(callout), "Welcome, sniper. Press A on PLAY to report to the command center.");
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 400;
    e.motion.y = 300;
    e.motion.xrel = 6;
    m.send(e);
    EXPECT_EQ(m.text(callout), "Welcome, sniper. Click PLAY to report to the command center.");
}

TEST_F(MenuKeys, TheCallSignShowsItsSelectionWhereTheTextIs)
{
    std::string error;
    auto renderer = eng::Renderer::create(&error);
    if (!renderer) GTEST_SKIP() << "no renderer: " << error;
    auto menuPtr = menu();
    KeyMenu& m = *menuPtr;
    m.returningPlayer();
    m.enterMenu();
    m.platform().setScreenSize({1280, 720});
    m.tap(kScreens + "Start/ProfileButton");
    const std::string path = kScreens + "Profile/Identity/NameField";
    m.click(path);
    const eng::Rect field = eng::RectTransform::screenRectOf(*m.find(path));
    // Amber-tinted pixels in the left and right halves of the field.
    auto highlighted = [&]() {
        renderer->renderFrame(*m.engine, 1280, 720);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(renderer->readPixels(1280, 720, rgba));
        std::pair<int, int> count{0, 0};
        for (int y = int(field.min.y) + 4; y < int(field.max().y) - 4; ++y)
            for (int x = int(field.min.x) + 4; x < int(field.max().x) - 4; ++x) {
                const uint8_t* p = &rgba[(size_t(y) * 1280 + size_t(x)) * 4];
                if (p[0] > p[2] + 40 && p[1] > p[2] + 20) (x < field.center().x ? count.first : count.second)++;
            }
        return count;
    };
    EXPECT_EQ(highlighted(), std::make_pair(0, 0)) << "nothing selected yet";
    m.chord(KMOD_LCTRL, SDLK_a);
    auto [left, right] = highlighted();
    EXPECT_GT(left, 100) << "Ctrl+A highlights \"Player\", at the field's left";
    EXPECT_EQ(right, 0) << "and not the empty right of the field";
    m.key(SDLK_END);
    EXPECT_EQ(highlighted(), std::make_pair(0, 0)) << "End lets the selection go";
}
