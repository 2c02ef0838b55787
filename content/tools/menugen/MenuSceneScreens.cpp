// The navigation screens: start, main, mission selection, the level screen
// and the event screen.
#include "MenuEconomy.h"
#include "MenuScene.h"
#include "Palette.h"

#include "levelgen/LevelTable.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/HighlightPulse.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/LockMarker.h"
#include "game/menus/RewardedVideoButton.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/menus/TimeScript.h"
#include "game/weapons/RifleCatalogue.h"

using eng::TextAnchor;

namespace {

// The three tables share one index: buildMissions reads entry m - 1 of each for mission m, so an
// operation's title, place and icon have to stay at the same position. Mission 2, for example, is
// a hostage rescue at REDHILL COMPOUND with the heart icon.
const char* const kMissionTitles[4] = {"Long-range eliminations", "Hostage rescues", "Targets in a crowd",
                                       "Covering the team"};
const char* const kMissionPlaces[4] = {"TESSMOOR OLD TOWN", "REDHILL COMPOUND", "SALTGATE HARBOUR", "FORT CORRAN"};
const char* const kMissionIcons[4] = {"sprites/target", "sprites/heart", "sprites/scope", "sprites/bullet"};

} // namespace

// Builds the left column and the player's badge under start_. The click handlers are bound to
// objects that must already exist when this runs, such as navObj_, main_, camera_ and the tutorial
// pages, because their pointers are dereferenced here. The badge's texts, flags and ranks are
// handed to profile_, which fills them later.
void MenuScene::buildStart()
{
    eng::GameObject& s = *start_;
    // The menu's column at the left, full height on any screen; the showroom takes the rest.
    Box column = Box::fill(0, 0, 0, 0);
    // Bringing the right anchor back to the left edge stops the box stretching sideways, so size.x
    // becomes a plain width of 580. The vertical anchors are left alone, which keeps the full
    // height.
    column.anchorMax.x = 0;
    column.pivot = {0, 0.5f};
    column.size.x = 580;
    ui_.panel(s, "Shade", column, {0.03f, 0.04f, 0.045f, 0.9f}, "", false);
    // Copying the column keeps its left anchor and full height. The x offset has to equal the
    // column's width of 580, so that the 4-unit strip starts exactly where the shade ends.
    Box edge = column;
    edge.position.x = 580;
    edge.size.x = 4;
    ui_.panel(s, "Edge", edge, Palette::kOliveDark, "", false);
    ui_.icon(s, "Crosshair", Box::at(0, 1, 64, -96, 84, 84), "sprites/target", Palette::kAmber);
    ui_.text(s, "Title", Box::at(0, 1, 164, -82, 420, 70), "TESSMOOR", 62, Palette::kText, TextAnchor::MiddleLeft, true);
    ui_.text(s, "Subtitle", Box::at(0, 1, 168, -146, 420, 44), "S N I P E R", 34, Palette::kAmber,
             TextAnchor::MiddleLeft, true);
    ui_.text(s, "Tagline", Box::at(0, 1, 66, -206, 480, 30), "Twenty operations. Six rifles. One shot at a time.", 19,
             Palette::kTextDim, TextAnchor::MiddleLeft);

    eng::Button& play = ui_.button(s, "PlayButton", Box::at(0, 1, 64, -270, 420, 86), "PLAY", Styles::primary(38));
    play.firstFocus = true;
    // Moving between screens takes a pair of calls: DialogueHandleBackClick gets the screen being
    // left and DialogueHandleClick the one being opened. The same pair recurs on the other
    // screens' buttons.
    Ui::click(play, *navObj_, "PlayBtnGA");
    Ui::clickObj(play, *navObj_, "DialogueHandleBackClick", *start_);
    Ui::clickObj(play, *navObj_, "DialogueHandleClick", *main_);
    // The tutorial advances by one page per step along the main path: this button swaps page 0 for
    // 1, the campaign tile 1 for 2, a mission card 2 for 3, and DEPLOY switches page 3 off. A new
    // step in that path needs its own pair here.
    Ui::clickObj(play, *tutorialObj_, "DialogueOffClick", *pages_[0]);
    Ui::clickObj(play, *tutorialObj_, "DialogueOnClick", *pages_[1]);

    eng::Button& armory = ui_.button(s, "ArmoryButton", Box::at(0, 1, 64, -372, 420, 66), "ARMORY", Styles::secondary(26));
    // The flag tells where the armory was entered from: this screen passes true, while the main
    // screen and the level screen's GET RIFLE pass false. It is registered ahead of
    // WeaponShopClick, so keep that order.
    Ui::clickBool(armory, *navObj_, "WeaponShopRecognize", true);
    Ui::clickObj(armory, *navObj_, "WeaponShopClick", *camera_);
    eng::Button& profile = ui_.button(s, "ProfileButton", Box::at(0, 1, 64, -452, 204, 60), "PROFILE", Styles::quiet(22));
    Ui::clickObj(profile, *navObj_, "DialogueHandleClick", *profilePage_);
    eng::Button& settings = ui_.button(s, "SettingsButton", Box::at(0, 1, 280, -452, 204, 60), "SETTINGS",
                                       Styles::quiet(22));
    Ui::clickObj(settings, *navObj_, "DialogueHandleClick", *settingsDialog_);

    eng::Button& rate = ui_.iconButton(s, "RateButton", Box::at(0, 0, 64, 40, 64, 64), "sprites/star",
                                       Palette::kPanelLight, Palette::kGold);
    Ui::clickObj(rate, *switchObj_, "Show", *rateUs_);
    eng::Button& exit = ui_.iconButton(s, "ExitButton", Box::at(0, 0, 144, 40, 64, 64), "sprites/close",
                                       Palette::kPanelLight, Palette::kRed);
    Ui::click(exit, *navObj_, "ExitDialogue");
    ui_.text(s, "Version", Box::at(1, 0, -24, 16, 420, 24), "v1.0  ·  Tessmoor Studio", 16, Palette::kTextDim,
             TextAnchor::MiddleRight);

    // The player's badge: flag, name, level, rank and trophies from the profile.
    eng::GameObject& card = ui_.panel(s, "PlayerCard", Box::at(0, 0, 228, 36, 336, 72), Palette::kPanel);
    eng::GameObject& flags = ui_.node(card, "Flags", Box::at(0, 0.5f, 10, 0, 66, 44));
    // The sixteen flags lie on top of each other in one box and start hidden, so whoever picks a
    // flag should switch on a single one. They are appended in number order, which makes the index
    // in FlagsTopBar equal to the sprite number.
    for (int i = 0; i < 16; ++i) {
        eng::GameObject& f = ui_.icon(flags, "Flag" + std::to_string(i), Box::fill(), "sprites/flags/" + std::to_string(i));
        f.setActive(false);
        profile_->FlagsTopBar.emplace_back(&f);
    }
    // The name, level and trophy count given here are starting texts. profile_ keeps pointers to
    // the text components, so these objects must live as long as it uses them.
    profile_->NamePlayerTop = &ui_.text(card, "Name", Box::at(0, 0.5f, 86, 10, 170, 30), "Player", 22, Palette::kText,
                                        TextAnchor::MiddleLeft, true);
    profile_->levelTop = &ui_.text(card, "Level", Box::at(0, 0.5f, 86, -16, 100, 24), "Level 1", 17, Palette::kKhaki,
                                   TextAnchor::MiddleLeft);
    ui_.icon(card, "TrophyIcon", Box::at(0, 0.5f, 186, -16, 22, 22), "sprites/trophy", Palette::kGold);
    profile_->trophies = &ui_.text(card, "Trophies", Box::at(0, 0.5f, 212, -16, 60, 24), "0", 17, Palette::kText,
                                   TextAnchor::MiddleLeft, true);
    eng::GameObject& ranks = ui_.node(card, "Ranks", Box::at(1, 0.5f, -10, 0, 52, 52));
    ui_.panel(ranks, "Back", Box::fill(), Palette::kInset, "sprites/circle", false);
    // The recruit's emblem, dim under whatever rank the player earns.
    ui_.icon(ranks, "Recruit", Box::fill(8, 8, 8, 8), "sprites/ranks/0", {0.62f, 0.66f, 0.62f, 0.45f});
    // The object name and the sprite number run differently: sprites are m * 2 + 2, giving 2, 4, 6
    // and 8. For m = 3 the object is Rank4, shows sprites/ranks/8 and sits at RankTop[3]. With the
    // four hidden at first, the dim recruit emblem is what shows.
    for (int m = 0; m < 4; ++m) {
        eng::GameObject& r = ui_.icon(ranks, "Rank" + std::to_string(m + 1), Box::fill(), "sprites/ranks/" + std::to_string(m * 2 + 2),
                                      Palette::kGold);
        r.setActive(false);
        profile_->RankTop.emplace_back(&r);
    }
}

namespace {

// A big navigation tile: face, accent strip, icon, title and caption.
eng::Button& tile(Ui& ui, eng::GameObject& parent, const std::string& name, const Box& box, const std::string& icon,
                  const std::string& title, const std::string& caption, const eng::Color& accent)
{
    // The button is made with an empty caption because title and caption are separate children
    // with their own sizes. Their widths come from box.size.x, so the caller must pass a box with
    // a real width, not a stretched one: a 282-wide tile gets a 258-wide title. The tile carries
    // no click handler until the caller adds one.
    ButtonStyle st;
    st.fill = Palette::kPanel;
    st.sprite = "sprites/rounded";
    eng::Button& b = ui.button(parent, name, box, "", st);
    eng::GameObject& o = b.gameObject();
    ui.panel(o, "Accent", Box::bottom(8, 0, 14), accent, "sprites/rounded_small", false);
    ui.panel(o, "IconBack", Box::at(0.5f, 1, 0, -34, 120, 120), {1, 1, 1, 0.05f}, "sprites/circle", false);
    ui.icon(o, "Icon", Box::at(0.5f, 1, 0, -50, 88, 88), icon, accent);
    ui.text(o, "Title", Box::at(0.5f, 0, 0, 84, box.size.x - 24, 40), title, 28, Palette::kText, TextAnchor::MiddleCenter,
            true);
    ui.text(o, "Caption", Box::at(0.5f, 0, 0, 34, box.size.x - 30, 48), caption, 17, Palette::kTextDim,
            TextAnchor::UpperCenter);
    return b;
}

} // namespace

// Builds the hub between the start screen and the missions, events, armory and shop. The tiles
// lead onward, and the lower row opens the daily calendar, the profile and the settings.
void MenuScene::buildMain()
{
    eng::GameObject& s = *main_;
    ui_.backdrop(s, "Backdrop", {0.035f, 0.045f, 0.05f, 0.96f});
    eng::Button& back = header(s, "COMMAND CENTER", "Choose your next assignment");
    Ui::clickObj(back, *navObj_, "DialogueHandleBackClick", *main_);
    Ui::clickObj(back, *navObj_, "DialogueHandleClick", *start_);

    eng::GameObject& row = ui_.node(s, "Tiles", Box::at(0.5f, 0.5f, 0, 30, 1200, 330));
    // x0 is the centre of the leftmost tile in a row centred on zero. Four tiles and three gaps
    // make 4 * 282 + 3 * 24 = 1200, the width of the Tiles node, so x0 = -600 + 141 = -459 and the
    // next centres are -153, 153 and 459. Changing w or gap means changing the node's width too.
    const float w = 282, gap = 24, x0 = -(w * 4 + gap * 3) / 2 + w / 2;
    eng::Button& campaign = tile(ui_, row, "CampaignButton", Box::center(x0, 0, w, 330), "sprites/target", "CAMPAIGN",
                                 "Four operations, twenty levels", Palette::kAmber);
    Ui::click(campaign, *navObj_, "MissionBtnGA");
    campaign.firstFocus = true;
    Ui::clickObj(campaign, *navObj_, "DialogueHandleBackClick", *main_);
    Ui::clickObj(campaign, *navObj_, "DialogueHandleClick", *missions_);
    musicToSelection(campaign);
    Ui::clickObj(campaign, *tutorialObj_, "DialogueOffClick", *pages_[1]);
    Ui::clickObj(campaign, *tutorialObj_, "DialogueOnClick", *pages_[2]);

    eng::Button& events = tile(ui_, row, "EventsButton", Box::center(x0 + (w + gap), 0, w, 330), "sprites/clock",
                               "EVENTS", "Timed strikes, big payouts", Palette::kRed);
    // The event screen is opened through the level script's eventClick, which receives events_, so
    // there is no DialogueHandleClick here as there is on the campaign tile. The main screen is
    // still passed to DialogueHandleBackClick.
    Ui::clickObj(events, *levelsObj_, "eventClick", *events_);
    Ui::clickObj(events, *navObj_, "DialogueHandleBackClick", *main_);
    musicToSelection(events);

    eng::Button& armory = tile(ui_, row, "ArmoryButton", Box::center(x0 + 2 * (w + gap), 0, w, 330), "sprites/scope",
                               "ARMORY", "Rifles, skins, attachments", Palette::kOlive);
    Ui::clickBool(armory, *navObj_, "WeaponShopRecognize", false);
    Ui::clickObj(armory, *navObj_, "WeaponShopClick", *camera_);

    eng::Button& market = tile(ui_, row, "ShopButton", Box::center(x0 + 3 * (w + gap), 0, w, 330), "sprites/cart",
                               "BLACK MARKET", "Upgrades and supplies", Palette::kKhaki);
    Ui::click(market, *navObj_, "PlayBtnGA");
    // The shop is opened without passing main_ to DialogueHandleBackClick, unlike the campaign
    // tile. The profile and settings buttons below do the same.
    Ui::clickObj(market, *navObj_, "DialogueHandleClick", *shop_);

    eng::GameObject& lower = ui_.node(s, "Lower", Box::at(0.5f, 0, 0, 40, 1200, 84));
    eng::Button& daily = ui_.button(lower, "DailyButton", Box::at(0, 0.5f, 0, 0, 380, 78), "DAILY SUPPLY",
                                    Styles::secondary(24));
    ui_.icon(daily.gameObject(), "Icon", Box::at(0, 0.5f, 18, 0, 46, 46), "sprites/calendar", Palette::kKhaki);
    // The marker is kept in a member so that it can be switched on after the screen is built. The
    // exclamation mark is its child, so hiding or showing the point takes the mark with it.
    dailyPoint_ = &ui_.panel(daily.gameObject(), "Point", Box::at(1, 1, 8, 8, 30, 30), Palette::kRed, "sprites/circle",
                             false);
    dailyPoint_->setActive(false);
    ui_.text(*dailyPoint_, "Mark", Box::fill(), "!", 20, Palette::kText, TextAnchor::MiddleCenter, true);
    Ui::clickObj(daily, *switchObj_, "Show", *calendar_);
    eng::Button& profile = ui_.button(lower, "ProfileButton", Box::at(0.5f, 0.5f, 0, 0, 300, 78), "PROFILE",
                                      Styles::quiet(24));
    Ui::clickObj(profile, *navObj_, "DialogueHandleClick", *profilePage_);
    eng::Button& settings = ui_.button(lower, "SettingsButton", Box::at(1, 0.5f, 0, 0, 300, 78), "SETTINGS",
                                       Styles::quiet(24));
    Ui::clickObj(settings, *navObj_, "DialogueHandleClick", *settingsDialog_);
}

// Builds one card per operation. A card's click tells the level script which mission was picked,
// then moves on to the level screen, and MissionButtons receives the cards in mission order.
void MenuScene::buildMissions()
{
    eng::GameObject& s = *missions_;
    ui_.backdrop(s, "Backdrop", {0.035f, 0.045f, 0.05f, 0.97f});
    eng::Button& back = header(s, "SELECT OPERATION", "Levels unlock in turn across the four operations");
    Ui::clickObj(back, *navObj_, "DialogueHandleBackClick", *missions_);
    Ui::clickObj(back, *navObj_, "DialogueHandleClick", *main_);
    // Leaving a selection screen is a pause in play: the menu's interstitial asks there.
    Ui::click(back, *navObj_, "AdCalling");
    // Undoes the musicToSelection wired to the campaign tile. The level screen's back button has
    // no such call because it returns here, still within the selection.
    musicToMenu(back);

    // The same centring as on the main screen: the row is 4 * 280 + 3 * 22 = 1186 wide, so the
    // first centre is -593 + 140 = -453 and the cards follow at steps of 302.
    const float w = 280, gap = 22, x0 = -(w * 4 + gap * 3) / 2 + w / 2;
    for (int m = 1; m <= 4; ++m) {
        eng::GameObject& card = ui_.node(s, "Mission" + std::to_string(m), Box::center(x0 + float(m - 1) * (w + gap), -20, w, 430));
        // The highlight that the menu switches on for the next mission to play.
        card.addComponent<eng::Animator>().setEnabled(false);
        // The negative insets let the glow reach 8 units past the card on every side. It has to be
        // created before the face, which then covers its middle and leaves an amber rim.
        eng::GameObject& glow = ui_.panel(card, "Glow", Box::fill(-8, -8, -8, -8), Palette::kAmber, "sprites/rounded", false);
        auto& pulse = card.addComponent<HighlightPulse>();
        pulse.glow = glow.getComponent<eng::Image>();
        // What is switched off is the image, not its object: the glow object stays active, and
        // HighlightPulse holds the image it has to work on.
        glow.getComponent<eng::Image>()->setEnabled(false);
        eng::GameObject& face = ui_.panel(card, "Face", Box::fill(), Palette::kPanel);
        // The button sits on the card node itself, not on one made by ui_.button, so its graphic
        // must be named by hand. Without this the face would not be tied to the button's visual
        // states.
        auto& b = card.addComponent<eng::Button>();
        b.targetGraphic = face.getComponent<eng::Image>();
        ui_.panel(card, "Band", Box::top(150, 0, 0), Palette::kOliveDark, "sprites/rounded", false);
        ui_.icon(card, "Icon", Box::at(0.5f, 1, 0, -30, 90, 90), kMissionIcons[m - 1], Palette::kKhaki);
        ui_.text(card, "Number", Box::at(0, 1, 16, -12, 120, 28), "OP " + std::to_string(m), 18, Palette::kKhaki,
                 TextAnchor::MiddleLeft, true);
        ui_.text(card, "Code", Box::at(0.5f, 1, 0, -170, w - 20, 52), LevelSelectionScript::codeName(m), 42,
                 Palette::kAmber, TextAnchor::MiddleCenter, true);
        ui_.text(card, "Name", Box::at(0.5f, 1, 0, -222, w - 24, 32), kMissionTitles[m - 1], 20, Palette::kText);
        ui_.text(card, "Place", Box::at(0.5f, 1, 0, -256, w - 24, 26), kMissionPlaces[m - 1], 16, Palette::kTextDim);
        ui_.panel(card, "Rule", Box::at(0.5f, 0, 0, 96, w - 60, 2), Palette::kPanelEdge, "", false);
        // A fixed text that has to agree with the five rows per mission laid out in
        // buildLevelSelect.
        ui_.text(card, "Levels", Box::at(0.5f, 0, 0, 54, w - 24, 30), "5 LEVELS", 20, Palette::kKhaki,
                 TextAnchor::MiddleCenter, true);
        // Missions are passed counting from 1, whereas the level buttons pass a row counting from
        // 0. This handler is registered before the navigation calls, so that the mission is chosen
        // before the level screen opens.
        Ui::clickInt(b, *levelsObj_, "MissionClick", m);
        b.firstFocus = m == 1;
        Ui::click(b, *navObj_, "LevelBtnGA");
        Ui::clickObj(b, *navObj_, "DialogueHandleBackClick", *missions_);
        Ui::clickObj(b, *navObj_, "DialogueHandleClick", *levelSelect_);
        Ui::clickObj(b, *tutorialObj_, "DialogueOffClick", *pages_[2]);
        Ui::clickObj(b, *tutorialObj_, "DialogueOnClick", *pages_[3]);
        levels_->MissionButtons.emplace_back(&b);
    }
}

// Builds the level list on the left, the briefing panel on the right and the data records behind
// them. The widgets go into lists on levels_ whose positions carry meaning, so the order of the
// loops matters as much as the layout.
void MenuScene::buildLevelSelect()
{
    eng::GameObject& s = *levelSelect_;
    ui_.backdrop(s, "Backdrop", {0.035f, 0.045f, 0.05f, 0.97f});
    eng::Button& back = header(s, "OPERATION BRIEFING", "Pick a level, check the objective and deploy");
    Ui::clickObj(back, *navObj_, "DialogueHandleBackClick", *levelSelect_);
    Ui::clickObj(back, *navObj_, "DialogueHandleClick", *missions_);

    // Five level buttons per mission; the list of all twenty runs in unlock order.
    const Box listBox = Box::at(0, 1, 40, -112, 400, 560);
    eng::GameObject& groups = ui_.node(s, "Groups", listBox);
    // The slots are filled by unlock number, not in the order the buttons are made. With m from 1
    // to 4 and l from 0 to 4, m + 4 * l hits each number from 1 to 20 exactly once, so no null is
    // left when the list is handed over.
    std::vector<eng::GameObject*> inGlobalOrder(20, nullptr);
    const auto& campaign = LevelTable::campaign();
    for (int m = 1; m <= 4; ++m) {
        eng::GameObject& group = ui_.node(groups, "Group" + std::to_string(m), Box::fill(), false);
        levels_->Levels.emplace_back(&group);
        for (int l = 0; l < 5; ++l) {
            // Unlocking goes across the missions first, then down to the next row: row 0 holds
            // numbers 1 to 4, row 1 holds 5 to 8. Mission 2, l = 3 gives k = 14, so its button
            // reads LEVEL 4 with #14 at the right and is stored in slot 13.
            const int k = m + 4 * l;
            ButtonStyle st = Styles::quiet(22);
            st.sprite = "sprites/rounded";
            eng::Button& b = ui_.button(group, "Level" + std::to_string(k), Box::at(0, 1, 0, -float(l) * 110, 400, 98), "", st);
            // Levels start closed, and it is up to the code that knows the player's progress to
            // open them.
            b.setInteractable(false);
            eng::GameObject& o = b.gameObject();
            ui_.text(o, "Number", Box::at(0, 0.5f, 24, 14, 200, 34), "LEVEL " + std::to_string(l + 1), 26, Palette::kText,
                     TextAnchor::MiddleLeft, true);
            // The mission is checked before its levels, so the second test never indexes past the
            // campaign table. A level absent from the table keeps its button but gets an empty
            // title.
            const std::string title = size_t(m - 1) < campaign.size() && size_t(l) < campaign[size_t(m - 1)].levels.size()
                                          ? campaign[size_t(m - 1)].levels[size_t(l)].title
                                          : "";
            ui_.text(o, "Title", Box::at(0, 0.5f, 24, -18, 300, 28), title, 18, Palette::kTextDim, TextAnchor::MiddleLeft);
            eng::Text& order = ui_.text(o, "Order", Box::at(1, 0.5f, -20, 0, 90, 30), "#" + std::to_string(k), 18,
                                        Palette::kKhaki, TextAnchor::MiddleRight);
            // Until the campaign reaches it, the level shows a lock in place of its number.
            eng::GameObject& lock = ui_.icon(o, "Lock", Box::at(1, 0.5f, -22, 0, 34, 34), "sprites/lock", Palette::kTextDim);
            // The lock and the order number occupy the same right end of the row, so the marker is
            // given both objects along with the button in order to show one in place of the other.
            auto& marker = o.addComponent<LockMarker>();
            marker.button = &b;
            marker.locked = &lock;
            marker.unlocked = &order.gameObject();
            // Passes the row within the mission, not the unlock number. The row alone does not
            // identify a level: it needs the mission given earlier by MissionClick.
            Ui::clickInt(b, *levelsObj_, "LevelButtonClicked", l);
            inGlobalOrder[size_t(k - 1)] = &o;
        }
    }
    // Handed over after both loops because the buttons are made mission by mission, which would
    // give the order 1, 5, 9 and so on. This way LevelsInner[k - 1] is the level with unlock
    // number k.
    for (eng::GameObject* o : inGlobalOrder) levels_->LevelsInner.emplace_back(o);
    eng::GameObject& outlines = ui_.node(s, "Outlines", listBox);
    // Five marks serve all four missions, since every group places its rows at the same heights.
    // They use the same listBox and the same 110 step as the buttons, and are 10 units wider on
    // either side; a change to the row spacing must be made in both loops.
    for (int l = 0; l < 5; ++l) {
        eng::GameObject& mark = ui_.node(outlines, "Outline" + std::to_string(l + 1), Box::at(0, 1, -10, -float(l) * 110, 420, 98), false);
        ui_.panel(mark, "Bar", Box::at(0, 0.5f, 0, 0, 8, 86), Palette::kAmber, "sprites/rounded_small", false);
        ui_.icon(mark, "Arrow", Box::at(1, 0.5f, 6, 0, 30, 30), "sprites/arrow", Palette::kAmber);
        levels_->levelOutLine.emplace_back(&mark);
    }

    // The level panel.
    eng::GameObject& panel = ui_.panel(s, "Panel", Box::at(1, 1, -40, -112, 780, 560), Palette::kPanel);
    // The texts in this panel that are stored in levels_ hold starting values, to be replaced when
    // a level is chosen.
    levels_->MissionText = &ui_.text(panel, "MissionText", Box::at(0, 1, 30, -22, 400, 30), "AWP", 24, Palette::kAmber,
                                     TextAnchor::MiddleLeft, true);
    levels_->LevelText = &ui_.text(panel, "LevelText", Box::at(0, 1, 30, -56, 400, 50), "Level 1", 44, Palette::kText,
                                   TextAnchor::MiddleLeft, true);
    ui_.panel(panel, "Rule", Box::at(0, 1, 30, -116, 720, 2), Palette::kPanelEdge, "", false);
    ui_.text(panel, "ObjectiveTitle", Box::at(0, 1, 30, -130, 300, 26), "OBJECTIVE", 18, Palette::kKhaki,
             TextAnchor::MiddleLeft, true);
    levels_->ObjectiveText = &ui_.text(panel, "ObjectiveText", Box::at(0, 1, 30, -160, 720, 84), "", 24, Palette::kText,
                                       TextAnchor::UpperLeft);
    ui_.text(panel, "RewardTitle", Box::at(0, 1, 30, -256, 300, 26), "REWARD", 18, Palette::kKhaki,
             TextAnchor::MiddleLeft, true);
    ui_.icon(panel, "CashIcon", Box::at(0, 1, 30, -282, 40, 40), "sprites/cash", Palette::kCash);
    levels_->CashRewrd = &ui_.text(panel, "CashReward", Box::at(0, 1, 78, -282, 170, 40), "0", 30, Palette::kText,
                                   TextAnchor::MiddleLeft, true);
    ui_.icon(panel, "GoldIcon", Box::at(0, 1, 260, -282, 40, 40), "sprites/gold", Palette::kGold);
    levels_->GoldRewrd = &ui_.text(panel, "GoldReward", Box::at(0, 1, 308, -282, 150, 40), "0", 30, Palette::kText,
                                   TextAnchor::MiddleLeft, true);
    eng::GameObject& req = ui_.panel(panel, "Requirement", Box::at(0, 1, 30, -330, 720, 64), Palette::kInset);
    ui_.icon(req, "Icon", Box::at(0, 0.5f, 14, 0, 36, 36), "sprites/info", Palette::kKhaki);
    levels_->Description = &ui_.text(req, "Description", Box::fill(64, 6, 14, 6), "Be Careful from Enemies", 20,
                                     Palette::kKhaki, TextAnchor::MiddleLeft);

    eng::GameObject& rifles = ui_.node(panel, "Rifles", Box::at(0, 0, 30, 28, 250, 76));
    // Rifles count from 1 in the catalogue but from 0 in GunsRender, so rifle n is at n - 1. The
    // chips fill the same box, which is why just the first starts active; switching to another
    // means hiding the current one.
    for (int n = 1; n <= RifleCatalogue::kRifleCount; ++n) {
        eng::GameObject& chip = ui_.panel(rifles, "Rifle" + std::to_string(n), Box::fill(), Palette::kInset,
                                          "sprites/rounded", false);
        chip.setActive(n == 1);
        ui_.icon(chip, "Icon", Box::at(0, 0.5f, 12, 0, 40, 40), "sprites/bullet", Palette::kKhaki);
        ui_.text(chip, "Caption", Box::at(0, 1, 62, -8, 180, 22), "YOUR RIFLE", 15, Palette::kTextDim,
                 TextAnchor::MiddleLeft);
        ui_.text(chip, "Name", Box::at(0, 0, 62, 8, 180, 34), RifleCatalogue::rifle(n).name, 22, Palette::kText,
                 TextAnchor::MiddleLeft, true);
        levels_->GunsRender.emplace_back(&chip);
    }

    // The tutorial's last step: page 3 is switched off and no page follows. Leaving for the level
    // is left to PlayToGameplay, so there are no screen navigation calls here.
    eng::Button& play = ui_.button(panel, "PlayButton", Box::at(1, 0, -28, 28, 250, 76), "DEPLOY", Styles::primary(30));
    ui_.icon(play.gameObject(), "Energy", Box::at(0, 0.5f, 18, 2, 34, 34), "sprites/energy", Palette::kTextDark);
    Ui::click(play, *levelsObj_, "PlayToGameplay");
    play.firstFocus = true;
    Ui::clickObj(play, *tutorialObj_, "DialogueOffClick", *pages_[3]);
    levels_->playBtn = &play.gameObject();

    // This button and UPGRADE share one box to the left of DEPLOY and both start hidden, so at
    // most one of them should be shown at a time.
    eng::Button& buy = ui_.button(panel, "BuyButton", Box::at(1, 0, -296, 28, 190, 76), "GET RIFLE", Styles::secondary(22));
    buy.gameObject().setActive(false);
    Ui::clickBool(buy, *navObj_, "WeaponShopRecognize", false);
    Ui::clickObj(buy, *navObj_, "WeaponShopClick", *camera_);
    levels_->BuyBtn = &buy.gameObject();

    eng::Button& upgrade = ui_.button(panel, "UpgradeButton", Box::at(1, 0, -296, 28, 190, 76), "UPGRADE",
                                      Styles::secondary(22));
    upgrade.gameObject().setActive(false);
    Ui::clickObj(upgrade, *navObj_, "DialogueHandleClick", *shop_);
    levels_->UpgradeBtn = &upgrade.gameObject();
    // The same object is already held by levels_ as UpgradeBtn, so either script showing or hiding
    // it changes what the other sees.
    economy_->selectionUpgrade = &upgrade.gameObject();

    // The level records: objectives as the briefing says them, rewards of the level design.
    for (int m = 1; m <= 4; ++m) {
        LevelSelectionInfo info;
        info.Name = LevelSelectionScript::codeName(m);
        for (int l = 0; l < 5; ++l) {
            const int k = m + 4 * l;
            const auto& levels = campaign[size_t(m - 1)].levels;
            info.objective.push_back(size_t(l) < levels.size() ? levels[size_t(l)].objective : "");
            info.GoldRewrd.push_back(MenuEconomy::levelGold(k));
            info.CashRewrd.push_back(MenuEconomy::levelCash(k));
        }
        levels_->MissionsInfo.push_back(info);
    }
}

// Builds five strike cards, each with a face, a lock cover, a skip button and its own TimeScript.
// The level script receives the parts it has to switch, while the cards themselves are found by
// their place among the children, so the order of creation is part of the contract.
void MenuScene::buildEvents()
{
    eng::GameObject& s = *events_;
    // Children 0 to 2 come first: the event buttons are children 3 to 7.
    ui_.backdrop(s, "Backdrop", {0.05f, 0.035f, 0.035f, 0.97f});
    eng::Button& back = header(s, "EVENT STRIKES", "Each strike pays big, then cools down for a while");
    Ui::clickObj(back, *navObj_, "DialogueHandleBackClick", *events_);
    Ui::clickObj(back, *navObj_, "DialogueHandleClick", *main_);
    Ui::click(back, *navObj_, "AdCalling");
    musicToMenu(back);
    // Has to be created before the cards: it is the last of the children counted as 0 to 2.
    // Another direct child added ahead of the loop would shift the event buttons away from 3 to 7.
    ui_.text(s, "Intro", Box::at(0.5f, 0, 0, 30, 1200, 30),
             "New strikes open as you complete campaign levels. A video skips a cool-down.", 18, Palette::kTextDim);

    const auto& events = LevelTable::events();
    // Five cards and four gaps take 5 * 228 + 4 * 16 = 1204, so the first centre is -602 + 114 =
    // -488 and the third card, at two steps of 244, lands on 0.
    const float w = 228, gap = 16, x0 = -(w * 5 + gap * 4) / 2 + w / 2;
    for (int e = 0; e < 5; ++e) {
        eng::GameObject& card = ui_.node(s, "Event" + std::to_string(e + 1), Box::center(x0 + float(e) * (w + gap), -10, w, 450));
        // Child 0: the rewarded-video badge, shown while the slot cools down.
        ButtonStyle vs = Styles::primary(17);
        // It must stay the first thing added to the card to remain child 0. It takes up the bottom
        // 70 units (18 + 52), within the 80 that the face and the lock leave free, so neither
        // covers it.
        eng::Button& video = ui_.button(card, "Video", Box::at(0.5f, 0, 0, 18, w - 28, 52), "SKIP WAIT", vs);
        ui_.icon(video.gameObject(), "Icon", Box::at(0, 0.5f, 8, 0, 30, 30), "sprites/play", Palette::kTextDark);
        video.gameObject().setActive(false);
        video.firstFocus = true;  // a strike cooling down offers its skip first
        // The click goes to the card, the object that carries this strike's TimeScript, and not to
        // the shared level script. That is how a skip reaches the right slot.
        Ui::click(video, card, "VideoButtonClicked");
        video.gameObject().addComponent<RewardedVideoButton>();

        eng::GameObject& face = ui_.panel(card, "Face", Box::fill(0, 80, 0, 0), Palette::kPanel);
        auto& b = card.addComponent<eng::Button>();
        b.targetGraphic = face.getComponent<eng::Image>();
        // The strike is passed counting from 0, the same number that lvlIdentity receives below,
        // while the visible title counts from 1.
        Ui::clickInt(b, *levelsObj_, "EventLevelclcik", e);
        b.firstFocus = true;  // the first open strike
        ui_.panel(face, "Band", Box::top(96, 0, 0), Palette::kRedDark, "sprites/rounded", false);
        ui_.text(face, "Number", Box::at(0.5f, 1, 0, -12, w - 20, 30), "STRIKE " + std::to_string(e + 1), 22, Palette::kText,
                 TextAnchor::MiddleCenter, true);
        ui_.text(face, "Name", Box::at(0.5f, 1, 0, -50, w - 20, 30),
                 size_t(e) < events.size() ? events[size_t(e)].title : "", 20, Palette::kKhaki);
        ui_.text(face, "Objective", Box::at(0.5f, 1, 0, -110, w - 28, 74),
                 size_t(e) < events.size() ? events[size_t(e)].objective : "", 17, Palette::kTextDim, TextAnchor::UpperCenter);
        ui_.icon(face, "CashIcon", Box::at(0, 0, 18, 110, 30, 30), "sprites/cash", Palette::kCash);
        // The payouts shown grow with the slot: strike 3 (e = 2) reads 15000 cash here and 1500
        // gold below. They are computed on the spot and not taken from MenuEconomy, so the texts
        // must be kept in step with what a strike really pays.
        ui_.text(face, "Cash", Box::at(0, 0, 54, 110, 150, 30), std::to_string((e + 1) * 5000), 22, Palette::kText,
                 TextAnchor::MiddleLeft, true);
        ui_.icon(face, "GoldIcon", Box::at(0, 0, 18, 72, 30, 30), "sprites/gold", Palette::kGold);
        ui_.text(face, "Gold", Box::at(0, 0, 54, 72, 150, 30), std::to_string((e + 1) * 500), 22, Palette::kText,
                 TextAnchor::MiddleLeft, true);
        eng::Text& timer = ui_.text(face, "Timer", Box::at(0.5f, 0, 0, 20, w - 20, 34), "LOCKED ", 18, Palette::kAmber,
                                    TextAnchor::MiddleCenter, true);
        eng::GameObject& ready = ui_.panel(face, "Ready", Box::at(1, 1, -10, -106, 24, 24), Palette::kCash, "sprites/circle",
                                           false);
        ready.setActive(false);

        // Created after the face, over the same box and fully opaque, so it hides the face while
        // it is active. That is why the strike number is repeated on it. It starts active, so a
        // strike looks locked until its cover is switched off.
        eng::GameObject& lock = ui_.panel(card, "Lock", Box::fill(0, 80, 0, 0), {0.075f, 0.085f, 0.095f, 1.0f}, "sprites/rounded");
        ui_.text(lock, "Number", Box::at(0.5f, 1, 0, -14, w - 20, 30), "STRIKE " + std::to_string(e + 1), 22,
                 Palette::kTextDim, TextAnchor::MiddleCenter, true);
        ui_.icon(lock, "Icon", Box::center(0, 30, 80, 80), "sprites/lock", {0.6f, 0.6f, 0.58f, 1});
        ui_.text(lock, "Text", Box::center(0, -50, w - 30, 60), "Complete campaign levels to open this strike", 17,
                 Palette::kTextDim);

        auto& t = card.addComponent<TimeScript>();
        t.setEnabled(false);  // the event screen enables the slots that are open
        t.ClickSound = click_;
        t.TimeInMintues = MenuEconomy::kEventCooldownMinutes;
        // Ties the timer to its slot and has to differ between cards, as the other settings, such
        // as the cool-down length, are the same for all five.
        t.lvlIdentity = e;
        t.chestTimer = &timer;
        t.point = &ready;
        // One entry goes into each of the three lists per pass, so index e means the same strike
        // in all of them. The timer text is shared with the card's TimeScript, which holds it as
        // chestTimer.
        levels_->EvntLocks.emplace_back(&lock);
        levels_->EvntAds.emplace_back(&video.gameObject());
        levels_->EvntTimer.emplace_back(&timer);
    }
}
