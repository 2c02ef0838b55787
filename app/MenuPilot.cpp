/*
 * Plays the menus by tapping their widgets until the wanted level is running. One loop advances
 * the game frame by frame and, whenever the menu is up and has settled, takes a single step chosen
 * from what can be reached on screen and what the save data says. No route is remembered, so the
 * pilot can begin on whichever known screen is showing and recover after a detour. Steps are tried
 * from the topmost layer down: tutorial and dialogs, then the level panel, the shop and the
 * armory, then plain navigation. A step that acts restarts the stuck timer, while one that cannot
 * succeed sets failed and leaves the reason in why.
 */
#include "app/MenuPilot.h"

#include "app/AutoplayBot.h"
#include "app/BotControls.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelRequirements.h"
#include "game/menus/Clock.h"
#include "game/menus/LevelSelectionScript.h"
#include "game/menus/TutorialScript.h"
#include "game/menus/armory/GunSelectionScript.h"
#include "game/progress/ProgressKeys.h"
#include "game/weapons/RifleCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace {

// Menu transitions wait half a second and fade: give each tap that long.
constexpr double kSettle = 1.2;
// Giving up on a menu that shows nothing the pilot knows, real seconds.
constexpr double kStuckAfter = 30.0;

// The strings are passed to the widget search as they stand, so their spelling must stay that of
// the buttons' handlers. Empty for None, which shopStep rules out before asking.
const char* unlockHandler(AttachmentKind kind)
{
    switch (kind) {
    case AttachmentKind::Grip: return "GripUnlock";
    case AttachmentKind::Scope: return "ScopeUnlock";
    case AttachmentKind::Magazine: return "MegzineUnlock";
    case AttachmentKind::Muzzle: return "suppressorUnlock";
    case AttachmentKind::None: break;
    }
    return "";
}

// The tier the save data holds for this kind, to be compared with a requirement's tier; 0 for
// None.
int mounted(eng::PrefStore& p, AttachmentKind kind)
{
    switch (kind) {
    case AttachmentKind::Grip: return Keys::TotalGripesUnlock.get(p);
    case AttachmentKind::Scope: return Keys::TotalScopesUnlock.get(p);
    case AttachmentKind::Magazine: return Keys::TotalMegUnlock.get(p);
    case AttachmentKind::Muzzle: return Keys::TotalSuppresrUnlock.get(p);
    case AttachmentKind::None: break;
    }
    return 0;
}

// A missing label reads as empty text, so it simply fails to match the operation, level or rifle
// name it is compared with.
std::string text(const eng::Text* t) { return t ? t->text : std::string(); }

// Null counts as hidden, so callers can pass an unset reference straight in. An object below an
// inactive parent is hidden too.
bool shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }

// The rifle name the armory shows, searched below its screen.
const eng::Text* rifleLabel(const eng::GameObject& screen)
{
    // Recognised by its content, a name from the catalogue, and not by its place in the scene.
    // Null when no text below the screen is a rifle's name.
    for (eng::Text* t : screen.getComponentsInChildren<eng::Text>())
        for (const RifleSpec& r : RifleCatalogue::rifles())
            if (t->text == r.name) return t;
    return nullptr;
}

} // namespace

// Keeps references to the game, the bot and the bot's controls, so they must outlive the pilot.
// The log may be null, and then notes are dropped.
MenuPilot::MenuPilot(Game& game, AutoplayBot& bot, std::ostream* log)
    : game_(game), bot_(bot), controls_(bot.controls()), log_(log)
{
}

// Unscaled time, so a menu that slows or stops the game's time scale does not stretch the pilot's
// waits. It moves on only as frames run.
double MenuPilot::realNow() const { return game_.engine().time().unscaledTimeAsDouble(); }

void MenuPilot::note(const std::string& line) const
{
    if (log_) *log_ << "  [menu] " << line << "\n";
}

// A tap that lands starts the settling time: after one at 10.0 s the next step comes no earlier
// than 11.2 s. A tap that does not land changes nothing, so the step can be tried again on the
// next frame.
bool MenuPilot::tapped(eng::GameObject& widget, const std::string& what)
{
    if (!controls_.tap(widget)) return false;
    note("tap " + what + " (" + BotControls::pathOf(widget) + ")");
    busyUntil_ = realNow() + kSettle;
    return true;
}

// Runs frames until the main menu is active, its level selection exists and the loading screen is
// gone. The settling time is then added so that the next deploy does not tap into a fade.
bool MenuPilot::waitForMenu(std::string& why)
{
    eng::Engine& e = game_.engine();
    const bool ok = bot_.runUntil(
        [&] {
            const LevelSelectionScript* l = e.activeScene().name() == "MainMenu"
                                                ? e.findObjectOfType<LevelSelectionScript>()
                                                : nullptr;
            return l && !shown(l->Loading.get());
        },
        60.0);
    if (!ok) why = "the menu did not come back: the active scene is " + e.activeScene().name();
    busyUntil_ = realNow() + kSettle;
    return ok;
}

// Missions count from 1 and levels from 0: mission 2, level 0 is the panel's "Level 1" of the
// second operation.
bool MenuPilot::deployCampaign(int mission, int level, std::string& why)
{
    Goal g;
    g.mission = mission;
    g.level = level;
    return deploy(g, why);
}

// The level counts from 0, as the event buttons' argument does; the goal's mission plays no part
// for an event.
bool MenuPilot::deployEvent(int eventLevel, std::string& why)
{
    Goal g;
    g.event = true;
    g.level = eventLevel;
    return deploy(g, why);
}

// Returns true once Gameplay is the active scene. Every pass either returns or runs one frame, so
// the timers below keep moving.
bool MenuPilot::deploy(const Goal& goal, std::string& why)
{
    eng::Engine& e = game_.engine();
    // What was learned in an earlier attempt must not count in this one: the money may suffice by
    // now, and the limit on rifle taps starts afresh.
    rifleTaps_ = 0;
    unaffordable_ = false;
    shortfall_.clear();
    eventScreenSince_ = -1.0;
    double lastAction = realNow();
    for (;;) {
        if (e.activeScene().name() == "Gameplay") return true;
        if (bot_.contentBroken()) {
            why = "broken content: " + game_.contentProblem();
            return false;
        }
        if (realNow() - lastAction > kStuckAfter) {
            // A reason a step has already left is more exact than the general one, so it is kept.
            if (why.empty()) why = "the menu shows nothing that leads on";
            return false;
        }
        const bool menu = e.activeScene().name() == "MainMenu";
        // Null outside the main menu. In another scene, such as the one the game boots with, the
        // loop only runs frames, and the stuck timer limits how long.
        const LevelSelectionScript* levels = menu ? e.findObjectOfType<LevelSelectionScript>() : nullptr;
        if (menu && levels && !shown(levels->Loading.get()) && realNow() >= busyUntil_) {
            bool failed = false;
            // Only a step that did something restarts the stuck timer. Waiting for a widget that
            // never comes therefore ends after 30 seconds.
            if (act(goal, why, failed)) lastAction = realNow();
            if (failed) return false;
        } else if (levels && shown(levels->Loading.get())) {
            lastAction = realNow();  // loading is progress
        }
        bot_.frame();
    }
}

bool MenuPilot::act(const Goal& goal, std::string& why, bool& failed)
{
    // These lie over the other screens, so they are cleared before anything beneath them is tried.
    if (tutorialStep() || dismissStep()) return true;
    // A step can fail while returning false. Testing failed as well stops the later steps from
    // acting, and deploy reads the flag next.
    if (levelPanelStep(goal, why, failed) || failed) return true;
    if (shopStep(goal, why, failed) || failed) return true;
    if (armoryStep(goal, why, failed) || failed) return true;
    // The rifle comes before the level: with the wrong one in hand, levelPanelStep would only back
    // out of the panel again.
    if (!rifleInHand(goal)) {
        // To the armory: back to the main screen, then its armory tile.
        if (eng::GameObject* b = controls_.find("WeaponShopClick"); b && controls_.reaches(*b)) return tapped(*b, "ARMORY");
        // A reachable mission or event button shows that one of those screens is open; the armory
        // tile is on the screen behind it.
        for (const char* h : {"MissionClick", "EventLevelclcik"})
            if (eng::GameObject* b = controls_.find(h); b && controls_.reaches(*b)) return backFrom(*b);
    } else if (goal.event) {
        if (eng::GameObject* b = controls_.find(Control("EventLevelclcik").arg(goal.level)); b && controls_.reaches(*b))
            return tapped(*b, "event " + std::to_string(goal.level + 1));
        const LevelSelectionScript* levels = game_.engine().findObjectOfType<LevelSelectionScript>();
        // Without a timer for this level the cool-down is skipped and the step goes on to the
        // checks below.
        const eng::Text* timer = levels && goal.level < int(levels->EvntTimer.size())
                                     ? levels->EvntTimer[size_t(goal.level)].get()
                                     : nullptr;
        // Matches only at the start of the text. The prefix is nine characters long, which is
        // where the time is read from below.
        if (timer && timer->gameObject().activeInHierarchy() && timer->text.rfind("Start in:", 0) == 0) {
            // The strike cools down: a player comes back when it is ready.
            int h = 0, m = 0, sec = 0;
            if (std::sscanf(timer->text.c_str() + 9, "%d:%d:%d", &h, &m, &sec) == 3)
                if (auto* clock = game_.engine().system<Clock>()) {
                    // "Start in: 01:30:00" gives 5400 + 5 = 5405 seconds, noted as 90 minutes. The
                    // extra five seconds put the clock past the end of the wait.
                    const double wait = h * 3600.0 + m * 60.0 + sec + 5.0;
                    // Moves the clock of the calendar and event timers, not the engine's time, so
                    // no frames have to be run for the wait.
                    clock->advance(wait);
                    note("wait " + std::to_string(int(wait / 60)) + " minutes for the strike to cool down");
                    busyUntil_ = realNow() + 0.5;
                    return true;
                }
        }
        if (controls_.available("EventLevelclcik") || (levels && shown(levels->EventScrn.get()))) {
            // The event screen is up but this strike is covered: by the screen's
            // fade a moment, or for good by its lock.
            if (eventScreenSince_ < 0.0) eventScreenSince_ = realNow();
            // Five seconds outlast a fade and are well below the stuck limit, so a locked event is
            // reported by its own reason. Returning false leaves the stuck timer running.
            if (realNow() - eventScreenSince_ > 5.0) {
                why = "event level " + std::to_string(goal.level) + " is not open";
                failed = true;
            }
            return false;
        }
        if (eng::GameObject* b = controls_.find("eventClick"); b && controls_.reaches(*b)) return tapped(*b, "EVENTS");
        // The first operation's button stands for the campaign screen, which has to be closed to
        // reach the events.
        if (eng::GameObject* b = controls_.find(Control("MissionClick").arg(1)); b && controls_.reaches(*b))
            return backFrom(*b);
    } else {
        if (eng::GameObject* b = controls_.find(Control("MissionClick").arg(goal.mission)); b && controls_.reaches(*b))
            return tapped(*b, std::string("operation ") + LevelSelectionScript::codeName(goal.mission));
        if (eng::GameObject* b = controls_.find("MissionBtnGA"); b && controls_.reaches(*b)) return tapped(*b, "CAMPAIGN");
        if (eng::GameObject* b = controls_.find("EventLevelclcik"); b && controls_.reaches(*b)) return backFrom(*b);
    }
    // The start screen's PLAY (the main screen's shop tile calls the same
    // analytics hook, but it opens the shop: the campaign tile is found first).
    if (eng::GameObject* b = controls_.find("PlayBtnGA"); b && controls_.reaches(*b)) return tapped(*b, "PLAY");
    return false;
}

bool MenuPilot::tutorialStep()
{
    // The search is confined to the tutorial's own object, so a button elsewhere with the same
    // handler is not taken for it.
    const TutorialScript* t = game_.engine().findObjectOfType<TutorialScript>();
    const eng::GameObject* root = t ? t->TuTorial.get() : nullptr;
    if (!shown(root)) return false;
    for (const char* h : {"TutorialComplete", "DialogueHandleClick"})
        if (eng::GameObject* b = controls_.find(Control(h).in(root)); b && controls_.reaches(*b))
            return tapped(*b, "the tutorial's button");
    return false;
}

bool MenuPilot::dismissStep()
{
    // A dialog whose button only closes it: a reward collected, a rating
    // asked for later, not enough money, the level-up notice.
    if (eng::GameObject* b = controls_.find(Control("Ok").only()); b && controls_.reaches(*b)) return tapped(*b, "OK");
    return false;
}

// Climbs from a widget known to be on the screen and asks at each ancestor for a back button that
// names it. False when no such button can be reached.
bool MenuPilot::backFrom(const eng::GameObject& widget)
{
    // A screen's back button names the screen it closes.
    for (const eng::GameObject* screen = &widget; screen; screen = screen->parentObject())
        for (const char* h : {"DialogueHandleBackClick", "WeaponBackClick"})
            if (eng::GameObject* b = controls_.find(Control(h).arg(screen)); b && controls_.reaches(*b))
                return tapped(*b, "back");
    return false;
}

int MenuPilot::wantedRifle(const Goal& goal) const
{
    // The rifle the campaign has asked for by this level: every rifle is the
    // player's from the first visit to the armory, and a player takes up the
    // one the operations have called for so far.
    const int upTo = goal.event ? 20 : goal.mission + 4 * goal.level;
    // The first rifle is the answer when no requirement so far names a higher one.
    int rifle = 1;
    for (int k = 1; k <= upTo; ++k)
        if (const LevelRequirement* r = LevelRequirements::find((k - 1) % 4 + 1, (k - 1) / 4)) rifle = std::max(rifle, r->rifle);
    return rifle;
}

// An exact match: a higher rifle than the wanted one also sends the pilot to the armory.
bool MenuPilot::rifleInHand(const Goal& goal) const
{
    return Keys::GunSelected.get(game_.prefs()) == wantedRifle(goal);
}

bool MenuPilot::levelPanelStep(const Goal& goal, std::string& why, bool& failed)
{
    eng::Engine& e = game_.engine();
    eng::GameObject* deploy = controls_.find("PlayToGameplay");
    // A reachable deploy button is the sign that the level panel is open and uncovered.
    if (!deploy || !controls_.reaches(*deploy)) return false;
    if (goal.event || !rifleInHand(goal)) return backFrom(*deploy);
    const LevelSelectionScript* levels = e.findObjectOfType<LevelSelectionScript>();
    if (!levels) return false;
    // The panel belongs to another operation, so it is closed and the right one chosen from the
    // campaign screen.
    if (text(levels->MissionText.get()) != LevelSelectionScript::codeName(goal.mission)) return backFrom(*deploy);
    // The label counts from 1 and the button's argument from 0. If the panel shows another level
    // and the wanted button cannot be reached, the level is taken as locked.
    if (text(levels->LevelText.get()) != "Level " + std::to_string(goal.level + 1)) {
        if (eng::GameObject* b = controls_.find(Control("LevelButtonClicked").arg(goal.level)); b && controls_.reaches(*b))
            return tapped(*b, "level " + std::to_string(goal.level + 1));
        why = std::string(LevelSelectionScript::codeName(goal.mission)) + " level " + std::to_string(goal.level + 1) +
              " is locked";
        failed = true;
        return false;
    }
    // The panel's prompt: a rifle to get, an attachment to fit.
    if (eng::GameObject* buy = levels->BuyBtn.get(); shown(buy) && controls_.reaches(*buy))
        return tapped(*buy, "GET RIFLE (" + text(levels->Description.get()) + ")");
    // Once a purchase has been refused the prompt is ignored. Otherwise the pilot would go back
    // and forth between panel and shop, and since each tap counts as progress the stuck timer
    // would never end it.
    if (eng::GameObject* up = levels->UpgradeBtn.get(); shown(up) && controls_.reaches(*up) && !unaffordable_)
        return tapped(*up, "UPGRADE (" + text(levels->Description.get()) + ")");
    note("panel: " + text(levels->MissionText.get()) + " " + text(levels->LevelText.get()) + ", \"" +
         text(levels->Description.get()) + "\", get rifle " + (shown(levels->BuyBtn.get()) ? "shown" : "hidden") +
         ", upgrade " + (shown(levels->UpgradeBtn.get()) ? "shown" : "hidden"));
    if (!tapped(*deploy, "DEPLOY")) return false;
    // Replaces the short settling time set by the tap. It only holds back further steps: if no
    // loading screen appears, the stuck timer still ends the attempt after 30 seconds.
    busyUntil_ = realNow() + 60.0;  // the loading screen and its tips
    return true;
}

bool MenuPilot::shopStep(const Goal& goal, std::string& why, bool& failed)
{
    eng::Engine& e = game_.engine();
    // The Black Market is up when its attachment buttons are.
    eng::GameObject* anyCard = nullptr;
    for (const char* h : {"ScopeUnlock", "GripUnlock", "MegzineUnlock", "suppressorUnlock"})
        if ((anyCard = controls_.find(h))) break;
    if (!anyCard) return false;
    eng::PrefStore& p = game_.prefs();
    // Events have no requirement here, so for them the shop is only closed again.
    const LevelRequirement* req = goal.event ? nullptr : LevelRequirements::find(goal.mission, goal.level);
    if (req && req->kind != AttachmentKind::None && mounted(p, req->kind) != req->tier && !unaffordable_) {
        const Control card = Control(unlockHandler(req->kind)).arg(req->tier);
        eng::GameObject* b = controls_.find(card);
        // No card at all is a failure; a card that exists but cannot be reached is scrolled into
        // view further down.
        if (!b) {
            why = "the Black Market shows no " + std::string(unlockHandler(req->kind)) + " " + std::to_string(req->tier);
            failed = true;
            return false;
        }
        if (controls_.reaches(*b)) {
            // Read before the tap, because a purchase changes them and the notes should tell what
            // the player had.
            const int cash = Keys::UserCash.get(p), gold = Keys::UserGold.get(p);
            if (!tapped(*b, std::string(req->upgradeText) + ", with " + std::to_string(cash) + " cash and " +
                                std::to_string(gold) + " gold"))
                return false;
            // The purchase is at once; a refusal shows "not enough" instead.
            bot_.runUntil([&] { return mounted(p, req->kind) == req->tier; }, 2.0);
            if (mounted(p, req->kind) != req->tier) {
                // The requirement only informs: without the money, play without it.
                note("could not afford it; the level is played without");
                // Also keeps levelPanelStep from following the upgrade prompt again, so the next
                // steps are back and DEPLOY.
                unaffordable_ = true;
                shortfall_ = std::string(req->upgradeText) + " not affordable with " + std::to_string(cash) + " cash and " +
                             std::to_string(gold) + " gold";
            }
            return true;
        }
        // Out of view in the scrolling list: draw it toward the middle.
        const LevelSelectionScript* levels = e.findObjectOfType<LevelSelectionScript>();
        eng::GameObject* list = levels && levels->scrollRect ? &levels->scrollRect->gameObject() : nullptr;
        if (!list) return false;
        // The distance the card must travel. With the list's centre at 640 and the card's at 1400,
        // dx is -760, cut to a swipe of 500 to the left; a later pass measures again and covers
        // the rest.
        const float dx = eng::RectTransform::screenRectOf(*list).center().x - eng::RectTransform::screenRectOf(*b).center().x;
        if (!controls_.swipe(*list, {eng::Clamp(dx, -500.0f, 500.0f), 0})) return false;
        note("swipe the Black Market list");
        busyUntil_ = realNow() + 0.5;
        return true;
    }
    // Nothing is left to buy, whether the attachment is fitted, not required or beyond the
    // player's money.
    return backFrom(*anyCard);
}

bool MenuPilot::armoryStep(const Goal& goal, std::string& why, bool& failed)
{
    eng::GameObject* select = controls_.find("SelectButtonClicked");
    if (!select || !controls_.reaches(*select)) return false;
    const int rifle = wantedRifle(goal);
    eng::PrefStore& p = game_.prefs();
    // The first rifle counts as owned without asking the save data.
    const bool owned = rifle == 1 || Keys::GunStatus(rifle).get(p) == 1;
    const bool inHand = Keys::GunSelected.get(p) == rifle;
    if (owned && inHand) return backFrom(*select);
    const eng::Text* label = select->parentObject() ? rifleLabel(*select->parentObject()) : nullptr;
    const std::string want = RifleCatalogue::rifle(rifle).name;
    if (text(label) != want) {
        // Browsing goes one way only, so a rifle that never appears would keep the pilot tapping.
        // The limit is twice as many taps as there are rifles, counted over the whole attempt.
        if (++rifleTaps_ > 2 * RifleCatalogue::kRifleCount) {
            why = std::string("the armory never shows the ") + want;
            failed = true;
            return false;
        }
        if (eng::GameObject* next = controls_.find("RightButtonClicked")) return tapped(*next, "next rifle");
        return false;
    }
    if (!owned) {
        eng::GameObject* buy = controls_.find("BuyButtonClicked");
        const int cash = Keys::UserCash.get(p);
        if (!buy || !tapped(*buy, "BUY " + want + " with " + std::to_string(cash) + " cash")) {
            why = "the armory offers no way to buy the " + want;
            failed = true;
            return false;
        }
        bot_.runUntil([&] { return Keys::GunStatus(rifle).get(p) == 1; }, 2.0);
        // Unlike a missing attachment this ends the attempt: without the rifle rifleInHand stays
        // false, and the pilot would never get past the armory.
        if (Keys::GunStatus(rifle).get(p) != 1) {
            why = "could not buy the " + want + " with " + std::to_string(cash) + " cash";
            failed = true;
        }
        return true;
    }
    // Nothing is left behind but the selection in the save data; a later pass finds the rifle in
    // hand and goes back.
    return tapped(*select, "SELECT " + want);
}
