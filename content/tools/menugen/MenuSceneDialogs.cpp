// The wallet bar, the dialogs, the profile page, the overlays and the
// tutorial pages.
#include "MenuEconomy.h"
#include "MenuScene.h"
#include "Palette.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextForInput.h"
#include "game/menus/EconomyControllerScript.h"
#include "game/menus/FadeOverlay.h"
#include "game/menus/HighlightPulse.h"
#include "game/menus/RewardedVideoButton.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/LoginPageControllerScript.h"
#include "game/menus/OnEnableMusicScript.h"
#include "game/menus/TutorialCallout.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/settings/settingScript.h"

using eng::TextAnchor;

namespace {

// The component goes on the object passed in, and the callers pass a dialog's root, so the sound
// shares the active state of what the player sees. The source is returned for further set-up,
// though the callers here ignore it.
eng::AudioSource& sting(eng::GameObject& o, const std::string& clip)
{
    auto& a = o.addComponent<eng::AudioSource>();
    a.clip.path = clip;
    a.playOnAwake = true;  // plays each time the dialog opens
    return a;
}

// A text that names a touch gesture says what the mouse and keys, and the pad, do instead.
void wording(eng::Text& label, const char* keyboardMouse, const char* pad)
{
    // The component sits on the label's own object and holds just the two alternatives. The touch
    // wording is the text the label was created with, so a change of meaning has to be made in
    // three strings.
    auto& w = label.gameObject().addComponent<eng::TextForInput>();
    w.keyboardMouse = keyboardMouse;
    w.pad = pad;
}

} // namespace

// Lays the wallet chips from the right edge leftwards and hands their value labels to the economy
// component. topBar_, navObj_, shop_ and economy_ are dereferenced here, so the bar, the
// controllers and the shop page must exist first.
void MenuScene::buildTopBar()
{
    eng::GameObject& bar = *topBar_;
    struct Chip {
        const char* name;
        const char* sprite;
        eng::Color tint;
        float width;
        bool plus;
        eng::Text** label;
    };
    // The first row ends up furthest right. The row order also fixes the index of each label, and
    // the assignments after the loop rely on it: moving a row without moving its assignment would
    // show one balance on another's chip.
    const Chip chips[] = {
        {"Cash", "sprites/cash", Palette::kCash, 178, true, nullptr},
        {"Gold", "sprites/gold", Palette::kGold, 140, true, nullptr},
        {"Energy", "sprites/energy", Palette::kAmber, 164, false, nullptr},
        {"Health", "sprites/healthkit", Palette::kRed, 88, false, nullptr},
        {"Scanner", "sprites/scanner", {0.45f, 0.8f, 0.95f, 1}, 88, false, nullptr},
    };
    float right = 0;
    eng::Text* labels[5] = {};
    // The count 5 is shared by the chips table, the labels array and the assignments below the
    // loop, so a new chip means changing all of them.
    for (int i = 0; i < 5; ++i) {
        const Chip& c = chips[i];
        // The chip hangs from the bar's right edge, moved left by the width already used. With
        // these widths the offsets are 0 for Cash, 186 for Gold (178 + 8), 334 for Energy, 506 for
        // Health and 602 for Scanner.
        eng::GameObject& chip = ui_.panel(bar, c.name, Box::at(1, 0.5f, -right, 0, c.width, 48), {0.06f, 0.075f, 0.08f, 0.9f},
                                          "sprites/rounded", false);
        ui_.icon(chip, "Icon", Box::at(0, 0.5f, 6, 0, 32, 32), c.sprite, c.tint);
        // Right margin of the value text. With a plus button it is 44, the button's 38 plus its 6
        // inset, so that a long balance does not run under the button; without one, 8 is enough.
        const float textRight = c.plus ? 44 : 8;
        labels[i] = &ui_.text(chip, "Value", Box::fill(42, 0, textRight, 0), "0", 20, Palette::kText, TextAnchor::MiddleLeft,
                              true);
        if (c.plus) {
            eng::Button& add = ui_.iconButton(chip, "AddButton", Box::at(1, 0.5f, -6, 0, 38, 38), "sprites/plus",
                                              Palette::kOlive, Palette::kText);
            // Cash and Gold both lead to the same shop page; the click carries no hint of which
            // chip was pressed.
            Ui::clickObj(add, *navObj_, "DialogueHandleClick", *shop_);
        }
        // Advance by this chip and an 8-unit gap. This has to follow the placement above, which
        // uses the offset of the chips before it.
        right += c.width + 8;
    }
    // From here on the economy component owns the display of the numbers; the "0" given to each
    // label is what shows until it writes a value.
    economy_->UserCash = labels[0];
    economy_->UserGold = labels[1];
    economy_->UserEnergy = labels[2];
    economy_->UserHealth = labels[3];
    economy_->UserScanner = labels[4];
}

// Builds the reward dialog with all its possible pictures stacked in one place, switched off. It
// must run before buildCalendar, whose collect buttons are bound to reward_ by dereferencing it.
void MenuScene::buildReward()
{
    eng::GameObject* body = nullptr;
    reward_ = &dialog(*dialogs_, "Reward", "REWARD", 520, 400, &body);
    sting(*reward_, "audio/reward.ogg");
    ui_.panel(*body, "Glow", Box::at(0.5f, 1, 0, 0, 180, 180), {1.0f, 0.8f, 0.3f, 0.35f}, "sprites/glow", false);
    eng::GameObject& icons = ui_.node(*body, "Icons", Box::at(0.5f, 1, 0, -20, 140, 140));
    struct IconDef {
        const char* sprite;
        eng::Color tint;
        const char* badge;
    };
    // A row's position here becomes its index in economy_->Icons: 0 is gold, 3 the first grip, 6
    // the 4x scope, 18 the scanner, 19 and 20 the two camo textures. Code that picks an icon by
    // number depends on this order, so a row inserted in the middle shifts those after it.
    const IconDef defs[21] = {
        {"sprites/gold", Palette::kGold, ""},          {"sprites/cash", Palette::kCash, ""},
        {"sprites/energy", Palette::kAmber, ""},       {"sprites/grip", Palette::kKhaki, "1"},
        {"sprites/grip", Palette::kKhaki, "2"},        {"sprites/grip", Palette::kGold, "3"},
        {"sprites/scope", Palette::kKhaki, "4x"},      {"sprites/scope", Palette::kKhaki, "6x"},
        {"sprites/scope", Palette::kGold, "8x"},       {"sprites/magazine", Palette::kKhaki, "1"},
        {"sprites/magazine", Palette::kKhaki, "2"},    {"sprites/magazine", Palette::kGold, "3"},
        {"sprites/muzzle", Palette::kKhaki, "1"},      {"sprites/muzzle", Palette::kKhaki, "2"},
        {"sprites/muzzle", Palette::kGold, "3"},       {"sprites/star", Palette::kGold, ""},
        {"sprites/star", Palette::kGold, ""},          {"sprites/healthkit", Palette::kRed, ""},
        {"sprites/scanner", {0.45f, 0.8f, 0.95f, 1}, ""}, {"textures/camo_tiger", {1, 1, 1, 1}, ""},
        {"textures/camo_red", {1, 1, 1, 1}, ""},
    };
    // The icons fill the same 140 by 140 node and start inactive, so switching on one entry shows
    // one picture. The previous one has to be switched off again, or the two would overlap.
    for (int i = 0; i < 21; ++i) {
        eng::GameObject& icon = ui_.icon(icons, "Icon" + std::to_string(i), Box::fill(), defs[i].sprite, defs[i].tint);
        icon.setActive(false);
        if (*defs[i].badge)
            ui_.text(icon, "Badge", Box::at(1, 0, 6, -6, 60, 40), defs[i].badge, 30, Palette::kText, TextAnchor::MiddleCenter,
                     true);
        economy_->Icons.emplace_back(&icon);
    }
    // The text starts empty and is kept by the economy component, which supplies the wording for
    // the reward in question.
    economy_->RewrdText = &ui_.text(*body, "Text", Box::at(0.5f, 0, 0, 96, 460, 50), "", 32, Palette::kAmber,
                                    TextAnchor::MiddleCenter, true);
    eng::Button& ok = ui_.button(*body, "OkButton", Box::at(0.5f, 0, 0, 8, 220, 66), "COLLECT", Styles::primary(26));
    // The dialog itself is the argument, so one Ok method can serve this dialog and the notices
    // built in buildSmallDialogs.
    Ui::clickObj(ok, *economyObj_, "Ok", *reward_);
    ok.backKey = ok.firstFocus = true;
}

// Builds sixteen day slots in two rows of eight, each with its lock, collected mark and collect
// button laid over one another, and registers them with the economy component. buildReward must
// have run, since collecting opens reward_.
void MenuScene::buildCalendar()
{
    eng::GameObject* body = nullptr;
    calendar_ = &dialog(*dialogs_, "Calendar", "DAILY SUPPLY DROP", 1120, 560, &body);
    // The close button belongs to the frame's panel, not to the body that dialog() returns, so it
    // is reached by finding the title bar and going up to its parent. The result is used directly:
    // the path has to match the names that dialog() gives its children.
    eng::Button& close = ui_.iconButton(*calendar_->transform().find("Frame/Panel/TitleBar")->gameObject().parentObject(),
                                        "CloseButton", Box::at(1, 1, -10, -6, 46, 46), "sprites/close", Palette::kPanelLight,
                                        Palette::kTextDim);
    Ui::clickObj(close, *switchObj_, "Hide", *calendar_);
    close.backKey = true;
    ui_.icon(*body, "ClockIcon", Box::at(0, 1, 0, 0, 34, 34), "sprites/clock", Palette::kKhaki);
    ui_.text(*body, "TimerCaption", Box::at(0, 1, 44, 0, 220, 34), "NEXT DROP IN", 20, Palette::kTextDim,
             TextAnchor::MiddleLeft, true);
    // Left empty here; the countdown text is written through economy_->chestTimer.
    economy_->chestTimer = &ui_.text(*body, "Timer", Box::at(0, 1, 214, 0, 220, 34), "", 24, Palette::kAmber,
                                     TextAnchor::MiddleLeft, true);
    ui_.text(*body, "Hint", Box::at(1, 1, 0, 0, 560, 34), "A new drop every day. Missing a day never skips one.", 17,
             Palette::kTextDim, TextAnchor::MiddleRight);

    const auto& rewards = MenuEconomy::calendar();
    // Eight slots of 126 with seven gaps of 8 take 1064 units, which fits the 1120-wide dialog.
    // The 48 in the slot position below keeps the first row clear of the timer line.
    const float w = 126, h = 204, gap = 8;
    for (int n = 1; n <= 16; ++n) {
        // Days count from 1 but the grid from 0, hence n - 1. Day 10 gives column 1 and row 1, so
        // its slot stands at x = 134 and y = -48 - 212 = -260.
        const int col = (n - 1) % 8, row = (n - 1) / 8;
        eng::GameObject& slot = ui_.node(*body, "Slot" + std::to_string(n),
                                         Box::at(0, 1, float(col) * (w + gap), -48 - float(row) * (h + gap), w, h));
        // The animator starts disabled and is passed on through cashAnimatr, and the glow image
        // starts disabled too, so a slot looks plain until one of them is enabled at run time.
        auto& anim = slot.addComponent<eng::Animator>();
        anim.setEnabled(false);
        // The negative margins let the glow reach 5 units beyond the slot on each side. The face
        // is added after it at the slot's exact size, which leaves a rim of light and not a
        // coloured slab.
        eng::GameObject& glow = ui_.panel(slot, "Glow", Box::fill(-5, -5, -5, -5), Palette::kAmber, "sprites/rounded", false);
        glow.getComponent<eng::Image>()->setEnabled(false);
        slot.addComponent<HighlightPulse>().glow = glow.getComponent<eng::Image>();
        // The last slot of each row, days 8 and 16, gets the olive face to stand out from the
        // others.
        ui_.panel(slot, "Face", Box::fill(), n % 8 == 0 ? Palette::kOliveDark : Palette::kPanelLight, "sprites/rounded", false);
        ui_.text(slot, "Day", Box::at(0.5f, 1, 0, -6, w, 28), "DAY " + std::to_string(n), 17, Palette::kKhaki,
                 TextAnchor::MiddleCenter, true);
        // The table is indexed from 0 while n starts at 1. It must hold at least sixteen entries,
        // as there is no bounds check on this access.
        const MenuEconomy::CalendarReward& r = rewards[size_t(n - 1)];
        ui_.icon(slot, "Icon", Box::at(0.5f, 1, 0, -40, 64, 64), MenuEconomy::iconOf(r),
                 r.kind == MenuEconomy::CalendarReward::Gold ? Palette::kGold
                 : r.kind == MenuEconomy::CalendarReward::Cash ? Palette::kCash
                                                               : Palette::kKhaki);
        ui_.text(slot, "Amount", Box::at(0.5f, 1, 0, -108, w - 8, 30), MenuEconomy::describe(r), 20, Palette::kText,
                 TextAnchor::MiddleCenter, true);
        // A slot starts in the locked state: this panel is left active, while the Done panel and
        // the collect button are switched off. Changing a slot's state means switching these three
        // objects together.
        eng::GameObject& lock = ui_.panel(slot, "Lock", Box::fill(), {0.02f, 0.02f, 0.02f, 0.7f}, "sprites/rounded", false);
        ui_.icon(lock, "Icon", Box::at(0.5f, 0, 0, 22, 36, 36), "sprites/lock", Palette::kTextDim);
        eng::GameObject& done = ui_.panel(slot, "Done", Box::fill(), {0.02f, 0.05f, 0.02f, 0.65f}, "sprites/rounded", false);
        done.setActive(false);
        ui_.icon(done, "Icon", Box::center(0, 0, 64, 64), "sprites/check", Palette::kCash);
        // The collect button is named after its slot: the calendar reads the number from it.
        eng::Button& take = ui_.button(slot, std::to_string(n), Box::at(0.5f, 0, 0, 8, w - 16, 46), "COLLECT",
                                       Styles::primary(16));
        take.gameObject().setActive(false);
        // Three bindings go on the button in this order: record the collect click with the
        // button's own object, from which the day can be read, then credit the reward, then open
        // the reward dialog.
        Ui::clickObj(take, *economyObj_, "lastCollectClick", take.gameObject());
        // The kind picks the method and the amount is fixed in the binding now, so a change in the
        // calendar table reaches a button only when the menu is built again. There is no default:
        // a new kind needs a case here, or its button would open the reward dialog with nothing
        // bound to credit the player.
        switch (r.kind) {
        case MenuEconomy::CalendarReward::Cash: Ui::clickInt(take, *economyObj_, "AddCash", r.amount); break;
        case MenuEconomy::CalendarReward::Gold: Ui::clickInt(take, *economyObj_, "AddGold", r.amount); break;
        case MenuEconomy::CalendarReward::Health: Ui::clickInt(take, *economyObj_, "AddHealth", r.amount); break;
        case MenuEconomy::CalendarReward::Scanner: Ui::clickInt(take, *economyObj_, "AddScanner", r.amount); break;
        case MenuEconomy::CalendarReward::Skin: Ui::clickInt(take, *economyObj_, "DailyRewrdSkin", r.amount); break;
        }
        Ui::clickObj(take, *switchObj_, "Show", *reward_);
        take.firstFocus = true;  // the slot ready to collect
        // These four lists run in parallel and take one entry per slot, in slot order, so day n is
        // index n - 1 in each: day 10 is entry 9 of collectButton, lockRewrd, collected and
        // cashAnimatr. Skipping a push for one slot would misalign the rest.
        economy_->collectButton.emplace_back(&take.gameObject());
        economy_->lockRewrd.emplace_back(&lock);
        economy_->collected.emplace_back(&done);
        economy_->cashAnimatr.emplace_back(&anim);
    }
}

// Makes a row with two buttons that call the same settings method with 0 or 1, and gives back the
// mark under each button through the two references, so that the settings component can show which
// choice is in force.
void MenuScene::settingsToggle(eng::GameObject& body, float y, const char* name, const char* title, const char* method,
                               const char* first, const char* second, eng::Ref<eng::GameObject>& firstMark,
                               eng::Ref<eng::GameObject>& secondMark)
{
    eng::GameObject& row = ui_.panel(body, name, Box::at(0, 1, 0, y, 720, 62), Palette::kInset);
    ui_.text(row, "Title", Box::at(0, 0.5f, 22, 0, 320, 40), title, 22, Palette::kText, TextAnchor::MiddleLeft, true);
    for (int v = 0; v < 2; ++v) {
        // Measured from the row's right edge, the second button covers 12 to 152 and the first 166
        // to 306, which leaves 14 units between them.
        eng::Button& b = ui_.button(row, v == 0 ? "FirstButton" : "SecondButton", Box::at(1, 0.5f, v == 0 ? -166 : -12, 0, 140, 50),
                                    v == 0 ? first : second, Styles::quiet(20));
        // The argument is the button's position, not a truth value. For an ON/OFF row, ON sends 0
        // and OFF sends 1; for GRAPHICS, LOW sends 0 and HIGH 1. Swapping the two captions in a
        // call would therefore reverse the meaning of the setting.
        Ui::clickInt(b, *settingsObj_, method, v);
        eng::GameObject& mark = ui_.panel(b.gameObject(), "Mark", Box::bottom(6, 2, 12), Palette::kAmber,
                                          "sprites/rounded_small", false);
        (v == 0 ? firstMark : secondMark) = &mark;
    }
}

// Makes a row of the same height as a toggle but with a slider and a number. It does not move the
// caller's y, unlike the toggle helper in buildSettings, so a caller that adds rows below it has
// to step down itself.
void MenuScene::settingsSlider(eng::GameObject& body, float y, const char* name, const char* title, const char* method,
                               float min, float max, eng::Ref<eng::Slider>& slider, eng::Ref<eng::Text>& value)
{
    eng::GameObject& row = ui_.panel(body, name, Box::at(0, 1, 0, y, 720, 62), Palette::kInset);
    ui_.text(row, "Title", Box::at(0, 0.5f, 22, 0, 260, 40), title, 22, Palette::kText, TextAnchor::MiddleLeft, true);
    eng::GameObject& sliderObj = ui_.panel(row, "Slider", Box::at(1, 0.5f, -116, 0, 280, 22), Palette::kPanelLight,
                                           "sprites/rounded_small", true);
    auto& s = sliderObj.addComponent<eng::Slider>();
    // Just the range is set here, not a starting value; the position and the number beside it are
    // for the settings component to fill in through the two references.
    s.minValue = min;
    s.maxValue = max;
    eng::GameObject& fillArea = ui_.node(sliderObj, "Fill", Box::fill(2, 2, 2, 2));
    ui_.image(fillArea, "sprites/rounded_small", Palette::kOlive);
    s.fillRect = fillArea.getComponent<eng::RectTransform>();
    eng::GameObject& handle = ui_.panel(sliderObj, "Handle", Box::center(0, 0, 34, 34), Palette::kAmber, "sprites/circle", false);
    s.handleRect = handle.getComponent<eng::RectTransform>();
    s.targetGraphic = sliderObj.getComponent<eng::Image>();
    // Bound without a fixed argument, in contrast to the toggle buttons, because the value is
    // known only when the slider moves.
    s.onValueChanged.push_back(Ui::binding(*settingsObj_, method));
    slider = &s;
    value = &ui_.text(row, "Value", Box::at(1, 0.5f, -14, 0, 80, 40), "0.1", 22, Palette::kAmber, TextAnchor::MiddleRight, true);
}

// Builds three dialogs: the main settings and two that open on top of it, for controls and for
// marksmanship. Their controls all report to the one settings component, whose fields receive the
// marks, sliders and value labels.
void MenuScene::buildSettings()
{
    eng::GameObject* body = nullptr;
    settingsDialog_ = &dialog(*dialogs_, "Settings", "SETTINGS", 760, 670, &body);
    // Keeps the main dialog's body, because body is pointed at the other dialogs further down and
    // the MARKSMANSHIP button still has to be placed on this one.
    eng::GameObject* const settingsBody = body;
    settingScript& s = *settings_;
    float y = 0;
    // Captures body and y by reference, so the rows land on whichever dialog body points to at the
    // time of the call, and each call moves the next row down by 70 (62 for the row, 8 for the
    // gap).
    auto toggle = [&](const char* name, const char* title, const char* method, const char* first, const char* second,
                      eng::Ref<eng::GameObject>& firstMark, eng::Ref<eng::GameObject>& secondMark) {
        settingsToggle(*body, y, name, title, method, first, second, firstMark, secondMark);
        y -= 70;
    };
    toggle("Sound", "SOUND EFFECTS", "Click", "ON", "OFF", s.mOn, s.mOff);
    toggle("Music", "MUSIC", "Music", "ON", "OFF", s.bmOn, s.bmOff);
    toggle("Graphics", "GRAPHICS", "Graphics", "LOW", "HIGH", s.gLow, s.gHigh);
    toggle("Shadows", "SHADOWS", "Shadow", "ON", "OFF", s.sOn, s.sOff);
    toggle("DynamicResolution", "DYNAMIC RESOLUTION", "DynamicResolution", "ON", "OFF", s.rOn, s.rOff);
    toggle("FireButton", "FIRE BUTTON", "FireBtnPosition", "LEFT", "RIGHT", s.fLeft, s.fRight);
    // Six toggles have brought y to -420, so this row covers -420 to -482. It is the last one on
    // this dialog, which is why y is not stepped after it.
    settingsSlider(*body, y, "Sensitivity", "LOOK SENSITIVITY", "Sensitivity", 0.02f, 0.5f, s.cmraSen, s.SliderValue);

    eng::Button& done = ui_.button(*body, "DoneButton", Box::at(0.5f, 0, 0, 0, 220, 60), "DONE", Styles::primary(24));
    // The main dialog closes through the navigation component, as the profile page does. The two
    // dialogs over it are merely hidden through switchObj_, which leaves Settings open beneath
    // them.
    Ui::clickObj(done, *navObj_, "DialogueHandleBackClick", *settingsDialog_);
    done.backKey = true;

    // What a desktop player sets besides: on a dialog of its own over this one.
    eng::GameObject* desktopBody = nullptr;
    eng::GameObject& desktop = dialog(*dialogs_, "DesktopSettings", "CONTROLS AND DISPLAY", 760, 530, &desktopBody);
    // CONTROLS, DONE and MARKSMANSHIP share the bottom edge at left, centre and right. At 220 each
    // they take 660 units, so there is little room for wider buttons.
    eng::Button& open = ui_.button(*body, "DesktopButton", Box::at(0, 0, 0, 0, 220, 60), "CONTROLS", Styles::secondary(22));
    Ui::clickObj(open, *switchObj_, "Show", desktop);
    y = 0;
    // Together with the reset of y this sends the following toggles to the new dialog. Without it
    // they would be drawn over the rows of the main settings.
    body = desktopBody;
    toggle("FullScreen", "FULL SCREEN", "FullScreen", "ON", "OFF", s.fsOn, s.fsOff);
    settingsSlider(*body, y, "MouseSensitivity", "MOUSE SENSITIVITY", "MouseSensitivity", 0.02f, 0.5f, s.mouseSen,
                   s.MouseSliderValue);
    // The slider helper leaves y alone, so the step is made by hand. FULL SCREEN is at 0, the
    // slider at -70, and INVERT LOOK then starts at -140; without this line it would cover the
    // slider.
    y -= 70;
    toggle("InvertLook", "INVERT LOOK", "InvertLook", "ON", "OFF", s.ivOn, s.ivOff);
    toggle("Zoom", "ZOOM (RIGHT BUTTON)", "ZoomMode", "HOLD", "TOGGLE", s.zHold, s.zToggle);
    toggle("FrameTime", "FRAME TIME (F3)", "FrameTime", "ON", "OFF", s.ftOn, s.ftOff);
    eng::Button& back = ui_.button(*desktopBody, "DoneButton", Box::at(0.5f, 0, 0, 0, 220, 60), "DONE", Styles::primary(24));
    Ui::clickObj(back, *switchObj_, "Hide", desktop);
    back.backKey = true;

    // How a shot flies, and the camera that follows the bullet: a dialog of its own too.
    eng::GameObject* marksBody = nullptr;
    // The same pattern as the controls dialog: a new body, y back at the top, and a DONE button
    // that hides just this dialog and answers the back key.
    eng::GameObject& marks = dialog(*dialogs_, "MarksmanshipSettings", "MARKSMANSHIP", 760, 460, &marksBody);
    eng::Button& openMarks = ui_.button(*settingsBody, "MarksmanshipButton", Box::at(1, 0, 0, 0, 220, 60), "MARKSMANSHIP", Styles::secondary(22));
    Ui::clickObj(openMarks, *switchObj_, "Show", marks);
    y = 0;
    body = marksBody;
    // ARCADE sends 0 and REALISTIC sends 1, by the same position rule as the ON/OFF rows.
    toggle("Marksmanship", "MARKSMANSHIP", "Marksmanship", "ARCADE", "REALISTIC", s.maArcade, s.maRealistic);
    toggle("KillCamera", "KILL CAMERA", "KillCamera", "ON", "OFF", s.kcOn, s.kcOff);
    toggle("KillCamHeadshot", "LONG HEADSHOTS", "KillCamHeadshot", "ON", "OFF", s.khOn, s.khOff);
    // Placed from the y that the toggles left behind: after three rows it is -210, so the text
    // starts at -214 and ends at -310. A further toggle above would push it down with no change
    // here.
    ui_.text(*marksBody, "About", Box::at(0, 1, 22, y - 4, 680, 96),
             "Arcade: the shot lands where the reticle points. Realistic: the scope sways and a held breath steadies "
             "it; the bullet drops, drifts in the wind and takes its time to arrive. The kill camera follows the "
             "winning bullet (and, if chosen, a long headshot); tap to skip it.",
             18, Palette::kTextDim, TextAnchor::UpperLeft);
    eng::Button& marksDone = ui_.button(*marksBody, "DoneButton", Box::at(0.5f, 0, 0, 0, 220, 60), "DONE", Styles::primary(24));
    Ui::clickObj(marksDone, *switchObj_, "Hide", marks);
    marksDone.backKey = true;
}

// Builds the profile page in three panels and stores in profile_ the labels, flags and badges that
// change at run time. The captions and figures written here are starting text only.
void MenuScene::buildProfile()
{
    eng::GameObject& s = *profilePage_;
    ui_.backdrop(s, "Backdrop", {0.035f, 0.045f, 0.05f, 1.0f});
    eng::Button& back = header(s, "SERVICE RECORD", "Name, flag, rank and statistics");
    Ui::clickObj(back, *navObj_, "DialogueHandleBackClick", *profilePage_);

    // Identity: flag, name, number, level.
    eng::GameObject& id = ui_.panel(s, "Identity", Box::at(0, 1, 40, -112, 560, 570), Palette::kPanel);
    eng::GameObject& bigFlag = ui_.node(id, "Flag", Box::at(0, 1, 24, -24, 150, 100));
    // The sixteen large flags lie on top of one another and start inactive. The index ties three
    // things together: the sprite's file name, the entry in FlagsInnerBar and the number sent by
    // the picker buttons below.
    for (int i = 0; i < 16; ++i) {
        eng::GameObject& f = ui_.icon(bigFlag, "Flag" + std::to_string(i), Box::fill(), "sprites/flags/" + std::to_string(i));
        f.setActive(false);
        profile_->FlagsInnerBar.emplace_back(&f);
    }
    ui_.text(id, "NameCaption", Box::at(0, 1, 196, -24, 300, 24), "CALL SIGN", 16, Palette::kTextDim, TextAnchor::MiddleLeft,
             true);
    eng::GameObject& field = ui_.panel(id, "NameField", Box::at(0, 1, 196, -52, 340, 52), Palette::kInset, "sprites/rounded",
                                       true);
    auto& input = field.addComponent<eng::InputField>();
    // Names are held to 16 characters, which also has to suit the 340-wide field at this font
    // size.
    input.characterLimit = 16;
    input.firstFocus = true;
    input.targetGraphic = field.getComponent<eng::Image>();
    input.textComponent = &ui_.text(field, "Text", Box::fill(14, 0, 14, 0), "Player", 24, Palette::kText,
                                    TextAnchor::MiddleLeft, true);
    // The placeholder takes the same rectangle as the typed text, so the two must not be shown
    // together; the input field gets a reference to both.
    eng::Text& placeholder = ui_.text(field, "Placeholder", Box::fill(14, 0, 14, 0), "Enter your name", 22,
                                      Palette::kTextDim, TextAnchor::MiddleLeft);
    input.placeholder = &placeholder;
    // Bound to the end of editing, not to each keystroke, so an unfinished name is not passed on.
    input.onEndEdit.push_back(Ui::binding(*profileObj_, "EnterName"));
    // The profile component is given the field's object here, not the InputField component on it.
    profile_->InputField = &field;
    profile_->Id = &ui_.text(id, "Id", Box::at(0, 1, 196, -112, 340, 26), "ID: 0", 18, Palette::kKhaki,
                             TextAnchor::MiddleLeft);
    profile_->levelInner = &ui_.text(id, "Level", Box::at(0, 1, 24, -148, 200, 34), "LEVEL:1", 26, Palette::kText,
                                     TextAnchor::MiddleLeft, true);
    profile_->levelBar = &ui_.bar(id, "LevelBar", Box::at(0, 1, 24, -190, 400, 20), Palette::kInset, Palette::kAmber, 0.6f);
    ui_.icon(id, "TrophyIcon", Box::at(0, 1, 440, -172, 36, 36), "sprites/trophy", Palette::kGold);
    profile_->Innertrophies = &ui_.text(id, "Trophies", Box::at(0, 1, 480, -172, 70, 36), "0", 24, Palette::kText,
                                        TextAnchor::MiddleLeft, true);
    ui_.text(id, "FlagCaption", Box::at(0, 1, 24, -230, 300, 24), "CHOOSE YOUR FLAG", 16, Palette::kTextDim,
             TextAnchor::MiddleLeft, true);
    for (int i = 0; i < 16; ++i) {
        // Two rows of eight. Flag 11 is column 3, row 1, so it stands at x = 24 + 192 = 216 and y
        // = -262 - 52 = -314. The steps of 64 and 52 leave gaps of 6 and 8 around buttons of 58 by
        // 44.
        const int col = i % 8, row = i / 8;
        ButtonStyle st;
        st.sprite = "sprites/rounded_small";
        st.fill = Palette::kInset;
        eng::Button& b = ui_.button(id, "PickFlag" + std::to_string(i), Box::at(0, 1, 24 + float(col) * 64, -262 - float(row) * 52, 58, 44), "", st);
        ui_.icon(b.gameObject(), "Flag", Box::fill(5, 5, 5, 5), "sprites/flags/" + std::to_string(i));
        // Sends the flag's index, which has to agree with the order of FlagsInnerBar, or the large
        // flag would differ from the one picked.
        Ui::clickInt(b, *profileObj_, "EnterNamesFlags", i);
    }
    eng::Button& feedback = ui_.button(id, "FeedbackButton", Box::at(0.5f, 0, 0, 24, 300, 62), "SEND FEEDBACK",
                                       Styles::secondary(22));
    Ui::click(feedback, *profileObj_, "SendMailClick");

    // Statistics and ranks.
    eng::GameObject& stats = ui_.panel(s, "Statistics", Box::at(1, 1, -40, -112, 600, 330), Palette::kPanel);
    ui_.text(stats, "Title", Box::at(0, 1, 24, -16, 400, 30), "STATISTICS", 20, Palette::kKhaki, TextAnchor::MiddleLeft, true);
    // One row of the statistics table. The label member points at a reference inside profile_, so
    // the loop can create the text and store it in the right field without a separate assignment
    // for each statistic.
    struct Stat {
        const char* name;
        const char* caption;
        const char* sprite;
        eng::Ref<eng::Text>* label;
    };
    // The captions do not always follow the field names: BEST CASH fills totalCash and BEST GOLD
    // fills TotalGold. Check the pointer as well as the caption when changing a row.
    const Stat list[] = {
        {"Headshots", "HEAD SHOTS", "sprites/target", &profile_->Headshot},
        {"Kills", "KILLS", "sprites/bullet", &profile_->kill},
        {"BestCash", "BEST CASH", "sprites/cash", &profile_->totalCash},
        {"BestGold", "BEST GOLD", "sprites/gold", &profile_->TotalGold},
        {"PlayTime", "TIME IN SERVICE", "sprites/clock", &profile_->totalPlayedTime},
    };
    for (int i = 0; i < 5; ++i) {
        // Two cells to a row, so the fifth, PlayTime, stands alone at column 0, row 2. Its top is
        // at -58 - 176 = -234 and its bottom at -312, just inside the panel's 330; a fourth row
        // would not fit.
        const int col = i % 2, row = i / 2;
        eng::GameObject& cell = ui_.panel(stats, list[i].name, Box::at(0, 1, 24 + float(col) * 280, -58 - float(row) * 88, 270, 78),
                                          Palette::kInset);
        ui_.icon(cell, "Icon", Box::at(0, 0.5f, 12, 0, 40, 40), list[i].sprite, Palette::kKhaki);
        ui_.text(cell, "Caption", Box::at(0, 1, 62, -8, 200, 24), list[i].caption, 15, Palette::kTextDim,
                 TextAnchor::MiddleLeft, true);
        *list[i].label = &ui_.text(cell, "Value", Box::at(0, 0, 62, 8, 200, 36), "0", 26, Palette::kText,
                                   TextAnchor::MiddleLeft, true);
    }
    // The panel starts 18 units under the statistics (112 + 330 + 18 = 460) and ends at 682, level
    // with the foot of the identity panel (112 + 570).
    eng::GameObject& ranks = ui_.panel(s, "Ranks", Box::at(1, 1, -40, -460, 600, 222), Palette::kPanel);
    ui_.text(ranks, "Title", Box::at(0, 1, 24, -16, 400, 30), "OPERATION RANKS", 20, Palette::kKhaki,
             TextAnchor::MiddleLeft, true);
    for (int m = 0; m < 4; ++m) {
        eng::GameObject& slot = ui_.node(ranks, "Mission" + std::to_string(m + 1), Box::at(0, 1, 24 + float(m) * 140, -58, 130, 150));
        ui_.panel(slot, "Back", Box::at(0.5f, 1, 0, 0, 100, 100), Palette::kInset, "sprites/circle", false);
        ui_.icon(slot, "Empty", Box::at(0.5f, 1, 0, -20, 60, 60), "sprites/lock", {1, 1, 1, 0.15f});
        // Each operation shows one fixed badge, taken from the even-numbered rank sprites: for m =
        // 2 the slot is Mission3, the sprite is sprites/ranks/6 and the name is codeName(3).
        // RankBa is indexed from 0, so that badge is entry 2.
        eng::GameObject& badge = ui_.icon(slot, "Badge", Box::at(0.5f, 1, 0, -6, 88, 88),
                                          "sprites/ranks/" + std::to_string(m * 2 + 2), Palette::kGold);
        // The badge is hidden at first, which leaves the faint lock icon to mark a rank not yet
        // earned.
        badge.setActive(false);
        profile_->RankBa.emplace_back(&badge);
        ui_.text(slot, "Code", Box::at(0.5f, 0, 0, 8, 130, 30), LevelSelectionScript::codeName(m + 1), 18, Palette::kText,
                 TextAnchor::MiddleCenter, true);
    }
}

// Builds the short notices with one helper and the promotion dialog by hand. economyObj_, navObj_,
// switch targets such as main_, and profile_ must be set before this runs.
void MenuScene::buildSmallDialogs()
{
    // A notice: its emblem at the top of the body, the message, the buttons at the bottom.
    auto message = [&](const std::string& name, const std::string& title, const std::string& text, eng::GameObject** out,
                       const char* clip, const char* emblem = nullptr,
                       const eng::Color& tint = Palette::kKhaki) -> eng::GameObject& {
        eng::GameObject* body = nullptr;
        // The helper has two results: the dialog's root goes out through the pointer, for showing
        // and closing, and the body is returned, for the caller's buttons. The root is stored
        // before the helper returns, so the button bindings can dereference the member at once.
        eng::GameObject& d = dialog(*dialogs_, name, title, 560, 320, &body);
        // An empty emblem keeps the row free for the caller's own (the rate prompt's stars).
        if (emblem && *emblem) ui_.icon(*body, "Emblem", Box::at(0.5f, 1, 0, -8, 60, 60), emblem, tint);
        // The bottom margin of 80 clears the 64-high buttons. The top margin of 76 clears an
        // emblem that ends at 68; it applies to an empty emblem string too, while a null one gives
        // the message the whole height.
        ui_.text(*body, "Message", Box::fill(10, 80, 10, emblem ? 76 : 0), text, 22, Palette::kText,
                 TextAnchor::MiddleCenter);
        // A null clip makes a silent dialog, as for the rating prompt and the exit question.
        if (clip) sting(d, clip);
        *out = &d;
        return *body;
    };
    eng::GameObject& notEnough = message("NotEnough", "NOT ENOUGH FUNDS",
                                         "Earn cash and gold in missions and events, or watch a video for a bonus.",
                                         &notEnough_, "audio/ui_error.ogg", "sprites/cash", Palette::kCash);
    eng::Button& video = ui_.button(notEnough, "VideoButton", Box::at(0, 0, 10, 0, 250, 64), "WATCH VIDEO", Styles::secondary(20));
    Ui::clickInt(video, *economyObj_, "VideoButtonClicked", 2);
    // A second binding on the same button closes the notice, so it is not left standing behind the
    // video.
    Ui::clickObj(video, *economyObj_, "Ok", *notEnough_);
    video.gameObject().addComponent<RewardedVideoButton>();
    eng::Button& ok1 = ui_.button(notEnough, "OkButton", Box::at(1, 0, -10, 0, 200, 64), "OK", Styles::primary(22));
    Ui::clickObj(ok1, *economyObj_, "Ok", *notEnough_);
    // OK answers the back key and has the first focus, so leaving the notice in haste never starts
    // a video.
    ok1.backKey = ok1.firstFocus = true;

    eng::GameObject& warning = message("Warning", "RIFLE LOCKED", "Unlock this rifle before you paint it.", &warning_,
                                       "audio/ui_error.ogg", "sprites/lock", Palette::kAmber);
    eng::Button& okWarning = ui_.button(warning, "OkButton", Box::at(0.5f, 0, 0, 0, 200, 64), "OK", Styles::primary(22));
    Ui::clickObj(okWarning, *economyObj_, "Ok", *warning_);
    okWarning.backKey = okWarning.firstFocus = true;

    eng::GameObject& offline = message("NoConnection", "NO CONNECTION",
                                       "Event strikes need a network connection. Campaign operations work offline.",
                                       &noConnection_, "audio/ui_error.ogg", "sprites/info", Palette::kKhaki);
    eng::Button& okOffline = ui_.button(offline, "OkButton", Box::at(0.5f, 0, 0, 0, 200, 64), "OK", Styles::primary(22));
    Ui::clickObj(okOffline, *economyObj_, "Ok", *noConnection_);
    // The EVENTS tile put the main screen and its music away before the notice; OK brings them back.
    Ui::clickObj(okOffline, *navObj_, "DialogueHandleClick", *main_);
    musicToMenu(okOffline);
    okOffline.backKey = okOffline.firstFocus = true;

    eng::GameObject& rate = message("RateUs", "ENJOYING THE HUNT?", "Rate Tessmoor Sniper and help other snipers find it.",
                                    &rateUs_, nullptr, "");
    // Five stars of 52 at x = -120, -60, 0, 60 and 120, centred in the row that the empty emblem
    // string kept free above the message.
    for (int i = 0; i < 5; ++i)
        ui_.icon(rate, "Star" + std::to_string(i + 1), Box::at(0.5f, 1, -120 + float(i) * 60, -8, 52, 52), "sprites/star",
                 Palette::kGold);
    eng::Button& later = ui_.button(rate, "LaterButton", Box::at(0, 0, 10, 0, 200, 64), "LATER", Styles::quiet(20));
    Ui::clickObj(later, *economyObj_, "Ok", *rateUs_);
    // The back key means LATER, so dismissing the prompt does not open the rating.
    later.backKey = later.firstFocus = true;
    eng::Button& rateNow = ui_.button(rate, "RateButton", Box::at(1, 0, -10, 0, 240, 64), "RATE NOW", Styles::primary(22));
    Ui::click(rateNow, *navObj_, "LikeButtonClicked");
    Ui::clickObj(rateNow, *economyObj_, "Ok", *rateUs_);

    eng::GameObject& leave = message("Exit", "LEAVE THE FIELD?", "Your progress is saved.", &exit_, nullptr, "sprites/home",
                                  Palette::kKhaki);
    eng::Button& stay = ui_.button(leave, "NoButton", Box::at(0, 0, 10, 0, 220, 64), "STAY", Styles::secondary(22));
    Ui::clickObj(stay, *economyObj_, "Ok", *exit_);
    // STAY holds both the back key and the first focus, so a repeated back press or a quick
    // confirm keeps the player in the game. Quitting takes a deliberate move to the other button.
    stay.backKey = stay.firstFocus = true;
    eng::Button& quit = ui_.button(leave, "YesButton", Box::at(1, 0, -10, 0, 220, 64), "QUIT", Styles::danger(22));
    Ui::click(quit, *navObj_, "ExitClick");

    eng::GameObject* body = nullptr;
    // Made directly and not with the helper, because it has its own size and its text must be kept
    // in profile_ to be rewritten for each new level.
    levelUp_ = &dialog(*dialogs_, "LevelUp", "PROMOTED", 520, 360, &body);
    sting(*levelUp_, "audio/reward.ogg");
    ui_.icon(*body, "Icon", Box::at(0.5f, 1, 0, -6, 110, 110), "sprites/trophy", Palette::kGold);
    profile_->levelUpText = &ui_.text(*body, "Text", Box::at(0.5f, 0, 0, 90, 460, 50), "Level 2", 34, Palette::kAmber,
                                      TextAnchor::MiddleCenter, true);
    eng::Button& ok = ui_.button(*body, "OkButton", Box::at(0.5f, 0, 0, 8, 220, 64), "OK", Styles::primary(24));
    Ui::clickObj(ok, *economyObj_, "Ok", *levelUp_);
    ok.backKey = ok.firstFocus = true;
    // The profile component holds the dialog as well as its text, so it has what it needs to fill
    // in the level and then show it.
    profile_->levelUp = levelUp_;
}

// Builds what lies above the menu pages: the caption, the preview hint, the loading screen and the
// fade, which start inactive. The music objects, missions_, events_ and levelSelect_ must be built
// earlier, since the loading screen's music script takes references to them.
void MenuScene::buildOverlays()
{
    eng::GameObject& o = *overlay_;
    demoCaption_ = &ui_.node(o, "DemoCaption", Box::bottom(90, 30, 300), false);
    ui_.image(*demoCaption_, "sprites/rounded", {0.03f, 0.04f, 0.04f, 0.85f});
    ui_.text(*demoCaption_, "Text", Box::fill(), "ATTACHMENT FITTED", 30, Palette::kAmber, TextAnchor::MiddleCenter, true);

    // While the armory's orbit preview is open: how to turn the rifle and how to leave.
    eng::GameObject& hint = ui_.node(o, "PreviewHint", Box::bottom(64, 28, 320), false);
    ui_.image(hint, "sprites/rounded", {0.03f, 0.04f, 0.04f, 0.8f});
    // The right margin of 60 keeps the sentence clear of the 48-wide close button with its inset
    // of 8. The longer mouse wording has to fit the same space.
    eng::Text& hintText = ui_.text(hint, "Text", Box::fill(16, 0, 60, 0),
                                   "Drag to turn the rifle, pinch to zoom, double-tap to return", 22, Palette::kText,
                                   TextAnchor::MiddleCenter);
    wording(hintText, "Drag to turn the rifle, scroll to zoom, double-click to return", "Press B to return");
    // Back to the armory: the back key, or a click for those without a double tap.
    eng::Button& leave = ui_.iconButton(hint, "BackButton", Box::at(1, 0.5f, -8, 0, 48, 48), "sprites/close",
                                        Palette::kPanelLight, Palette::kText);
    Ui::click(leave, *armoryObj_, "ClosePreview");
    // This is what makes the pad wording true: the back key closes the preview through the same
    // binding as a click.
    leave.backKey = true;
    guns_->previewHint = &hint;

    loading_ = &ui_.node(o, "Loading", Box::fill(), false);
    ui_.backdrop(*loading_, "Backdrop", Palette::kBackdrop);
    ui_.panel(*loading_, "Glow", Box::center(0, 90, 420, 420), {0.93f, 0.66f, 0.16f, 0.08f}, "sprites/glow", false);
    ui_.icon(*loading_, "Crosshair", Box::center(0, 110, 150, 150), "sprites/target", Palette::kAmber);
    ui_.text(*loading_, "Title", Box::center(0, -10, 800, 60), "TESSMOOR SNIPER", 46, Palette::kText, TextAnchor::MiddleCenter,
             true);
    // The bar starts empty to agree with the "0 %" below it. levels_ gets the fill image and not
    // the bar's root, as the fill is the part that changes.
    eng::Image& fill = ui_.bar(*loading_, "Bar", Box::center(0, -100, 760, 22), Palette::kPanelLight, Palette::kAmber, 0.0f);
    levels_->LoadingSliderImage = &fill;
    levels_->LoadingText = &ui_.text(*loading_, "Percent", Box::center(0, -140, 300, 40), "0 %", 26, Palette::kAmber,
                                     TextAnchor::MiddleCenter, true);
    levels_->LoadingDatatext = &ui_.text(*loading_, "Status", Box::center(0, -200, 1000, 40), "Securing operation plan...",
                                         22, Palette::kTextDim, TextAnchor::MiddleCenter);
    // The script sits on the loading screen's root and so becomes active along with it. It is
    // given both music sources and the three screens it has to tell apart.
    auto& musicPause = loading_->addComponent<OnEnableMusicScript>();
    musicPause.MusicBg = musicBg_->getComponent<eng::AudioSource>();
    musicPause.MusicSelection = musicSelection_->getComponent<eng::AudioSource>();
    musicPause.SelectionDia = missions_;
    musicPause.EvntDia = events_;
    musicPause.MissionBack = levelSelect_;

    // The fade covers the change but lets touches through: a second button pressed
    // within the change delay still takes effect.
    fade_ = &ui_.node(o, "Fade", Box::fill(), false);
    // The last argument is what lets touches pass: with true, this full-screen image would catch
    // them as the tutorial's dim does.
    ui_.image(*fade_, "", Palette::kBlack, false);
    fade_->addComponent<FadeOverlay>();
}

// Builds seven pages, numbered 0 to 6, six of them with the callout helper and page 4 by hand.
// They are children of one root, so hiding the root ends the whole tour whichever page is showing.
void MenuScene::buildTutorial()
{
    tutorialRoot_ = &ui_.node(*tutorialCanvas_, "TuTorial", Box::fill(), false);
    // The dim that the last page switches on, so only its button answers.
    ui_.image(*tutorialRoot_, "", {0, 0, 0, 0.55f}, true).setEnabled(false);

    // Each callout follows its target (set in wire()) and shows only while it is in view.
    auto callout = [&](int index, const Box& box, const std::string& text, const char* arrow, const Box& arrowBox,
                       CalloutSide side) {
        eng::GameObject& page = ui_.node(*tutorialRoot_, "Page" + std::to_string(index), Box::fill(), false);
        eng::GameObject& bubble = ui_.panel(page, "Bubble", box, {0.93f, 0.66f, 0.16f, 1.0f}, "sprites/rounded", false);
        eng::Text& words = ui_.text(bubble, "Text", Box::fill(18, 10, 18, 10), text, 22, Palette::kTextDark,
                                    TextAnchor::MiddleLeft, true);
        // The bubbles have fixed sizes, so the text may shrink from 22 down to 15 to fit. A
        // sentence that still overflows at 15 needs a larger box.
        words.bestFit = true;
        words.minSize = 15;
        words.maxSize = 22;
        // Page 0 is the callout that names a gesture, "Tap PLAY"; the others read the same on each
        // kind of input.
        if (index == 0)
            wording(words, "Welcome, sniper. Click PLAY to report to the command center.",
                    "Welcome, sniper. Press A on PLAY to report to the command center.");
        auto& follow = page.addComponent<TutorialCallout>();
        follow.side = side;
        // The bubble and pointer are given to the follower only when there is an arrow. Page 6
        // passes none, so its bubble stays where its box puts it, which its neighbouring shop
        // button relies on.
        if (arrow) {
            follow.bubble = bubble.getComponent<eng::RectTransform>();
            follow.pointer = ui_.icon(page, "Pointer", arrowBox, arrow, Palette::kAmber).getComponent<eng::RectTransform>();
        }
        // pages_ and callouts_ use the page number as index, so the numbers given to this helper
        // must be distinct and inside both arrays.
        pages_[size_t(index)] = &page;
        callouts_[size_t(index)] = &follow;
        return &page;
    };
    callout(0, Box::at(0, 1, 540, -262, 440, 100), "Welcome, sniper. Tap PLAY to report to the command center.",
            "sprites/arrow_left", Box::at(0, 1, 488, -282, 56, 56), CalloutSide::Right);
    // The boxes give the bubbles' sizes: each callout places itself beside its target.
    callout(1, Box::at(0.5f, 0.5f, -270, 232, 520, 76), "Your first orders are in the CAMPAIGN.", "sprites/arrow_down",
            Box::center(-459, 176, 56, 56), CalloutSide::Above);
    callout(2, Box::at(0.5f, 0.5f, -270, 238, 660, 72), "Operation AWP: long-range eliminations. Start here.",
            "sprites/arrow_down", Box::center(-453, 180, 56, 56), CalloutSide::Above);
    // Page 3 beside DEPLOY, over the rifle card, unless the level's UPGRADE or GET RIFLE is there.
    callout(3, Box::at(1, 0, -380, 68, 460, 92), "Read the objective, then DEPLOY. Each deployment costs one energy.",
            "sprites/arrow", Box::at(1, 0, -322, 86, 56, 56), CalloutSide::Left);

    // The closing page: a card with its own heading and the button that ends the tour.
    eng::GameObject& finish = ui_.node(*tutorialRoot_, "Page4", Box::fill(), false);
    eng::GameObject& card = ui_.panel(finish, "Bubble", Box::center(0, 20, 660, 320), {0.93f, 0.66f, 0.16f, 0.97f},
                                      "sprites/rounded", false);
    ui_.icon(card, "Icon", Box::at(0.5f, 1, 0, -18, 56, 56), "sprites/scope", Palette::kTextDark);
    ui_.text(card, "Title", Box::at(0.5f, 1, 0, -80, 600, 36), "TRAINING COMPLETE", 28, Palette::kTextDark,
             TextAnchor::MiddleCenter, true);
    ui_.text(card, "Text", Box::at(0.5f, 1, 0, -150, 600, 70),
             "Scope mounted. Attachments fit every rifle: the level panel tells you what each operation needs. "
             "Good hunting.",
             20, Palette::kTextDark, TextAnchor::MiddleCenter);
    pages_[4] = &finish;
    // On the page (its path stays Page4/FinishButton), over the card's foot.
    eng::Button& done = ui_.button(finish, "FinishButton", Box::center(0, -100, 260, 62), "FINISH", Styles::secondary(26));
    Ui::click(done, *tutorialObj_, "TutorialComplete");
    // Hides the root and not just this page, which takes away the dim and the other pages as well.
    Ui::clickObj(done, *switchObj_, "Hide", *tutorialRoot_);
    done.backKey = done.firstFocus = true;
    // Has to come before the shop button of page 6, whose binding dereferences pages_[5].
    callout(5, Box::at(0, 0.5f, 230, 234, 640, 72), "Buy the 4x Scope: the first RESCUE level asks for it.",
            "sprites/arrow_down", Box::at(0, 0.5f, 326, 176, 56, 56), CalloutSide::Above);
    // Under the mission cards: the prompt and, beside it, the way to the shop; shown while the
    // mission screen is.
    eng::GameObject& upgrade = *callout(6, Box::at(0.5f, 0, -170, 22, 640, 86),
                                        "Good shooting! Before the next operation, pick up an upgrade in the Black Market.",
                                        nullptr, {}, CalloutSide::Below);
    // The button is a child of the page, so it appears and goes with the prompt. The prompt covers
    // -490 to 150 across and the button 180 to 500, a gap of 30; both are centred 65 units above
    // the bottom edge.
    eng::Button& open = ui_.button(upgrade, "OpenShopButton", Box::at(0.5f, 0, 340, 32, 320, 66), "OPEN BLACK MARKET",
                                   Styles::secondary(22));
    Ui::clickObj(open, *navObj_, "DialogueHandleClick", *shop_);
    // The tour moves on with the same click that opens the shop: this prompt goes off and page 5,
    // which names the scope to buy there, comes on. Without the pair, the prompt would stay up or
    // the shop would open with no guidance.
    Ui::clickObj(open, *tutorialObj_, "DialogueOffClick", upgrade);
    Ui::clickObj(open, *tutorialObj_, "DialogueOnClick", *pages_[5]);
    open.firstFocus = true;
}
