#pragma once
// The bot in the menu: taps its way from whatever screen is showing to a
// level and deploys, as a new player would. It follows the first-run
// tutorial's prompts, closes the dialogs that pop up (rating, rewards),
// opens the campaign, the operation and the level, reads the level panel's
// requirement and meets it (the upgrade in the Black Market, the rifle in the
// armory, bought and selected), and taps DEPLOY. Every step is a tap on a
// shown control found by what it does; nothing is called directly.
#include <iosfwd>
#include <string>

class AutoplayBot;
class BotControls;
class Game;

namespace eng {
class GameObject;
}

class MenuPilot {
public:
    MenuPilot(Game& game, AutoplayBot& bot, std::ostream* log);

    // Deploys campaign mission M (1 to 4), level index L, or event level E;
    // true once the mission scene has loaded. On false, `why` says what was in the way.
    bool deployCampaign(int mission, int level, std::string& why);
    bool deployEvent(int eventLevel, std::string& why);
    // Waits for the menu scene after leaving a mission.
    bool waitForMenu(std::string& why);
    // What the last deploy could not buy for the level ("" when nothing was missing).
    const std::string& shortfall() const { return shortfall_; }

private:
    struct Goal {
        bool event = false;
        int mission = 1;
        int level = 0;
    };

    bool deploy(const Goal& goal, std::string& why);
    // One decision; true when it tapped something.
    bool act(const Goal& goal, std::string& why, bool& failed);
    bool tutorialStep();
    bool dismissStep();
    bool levelPanelStep(const Goal& goal, std::string& why, bool& failed);
    bool shopStep(const Goal& goal, std::string& why, bool& failed);
    bool armoryStep(const Goal& goal, std::string& why, bool& failed);
    bool backFrom(const eng::GameObject& widget);
    // The rifle to take up for the goal, and whether it is the one selected.
    int wantedRifle(const Goal& goal) const;
    bool rifleInHand(const Goal& goal) const;
    bool tapped(eng::GameObject& widget, const std::string& what);
    void note(const std::string& line) const;
    double realNow() const;

    Game& game_;
    AutoplayBot& bot_;
    BotControls& controls_;
    std::ostream* log_;
    double busyUntil_ = 0.0;  // real time: a transition is under way
    int rifleTaps_ = 0;       // armory arrows tapped for this goal
    bool unaffordable_ = false;  // the level's upgrade is out of reach: deploy without it
    double eventScreenSince_ = -1.0;  // real time the event screen showed this goal's strike covered
    std::string shortfall_;
};
