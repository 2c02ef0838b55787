#pragma once
// The autoplay bot: plays the loaded mission scene like a player. It reads the
// briefing (mission code name, level, the kills the HUD asks for), taps OK when
// the button appears, looks around with the look axes, zooms and fires through
// the HUD's controls, waits for a clear line to a target allowed by the
// mission's naming rules, aims at the head where a line reaches it, waits out
// the bolt pause, heals and uses the scanner when that helps, and keeps the
// timing traps of the level design (hold fire in RESCUE and COVERT until every
// target has shown itself, never before the guard leaves the house in RESCUE
// level 1). It never calls damage or mission methods: everything it does goes
// through the on-screen controls and the look input.
//
// The bot runs the frames itself (Engine::tick at a fixed frame time) and
// reports the outcome as the end dialogs show it.
#include "app/BotControls.h"
#include "app/BotLook.h"
#include "app/BotPerception.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

class Game;
class FPSPlayer;
class GameplayScript;
class PlayerWeapons;
class ScopeSway;
class SceneManagetScript;

namespace eng {
class Camera;
}

struct LevelReport {
    std::string title;        // "AWP 0", "Event 3"
    bool won = false;
    std::string reason;       // a loss: the failure dialog's reason, or what kept the bot from finishing
    int kills = 0;            // counted kills
    int required = 0;
    int headshots = 0;
    int shots = 0;            // shots the bot fired
    int accuracy = 0;         // the completion tally's percentage (the same formula on a loss)
    double seconds = 0.0;     // game seconds from the briefing's confirmation to the mission's end
    int cashPaid = 0;         // rewards paid into the wallet by the tally
    int goldPaid = 0;
    int attempts = 1;
};

struct BotOptions {
    double frameTime = 1.0 / 60.0;
    double levelTimeout = 900.0;   // real seconds before a level counts as stalled
    std::ostream* log = nullptr;   // a line per decision worth knowing, when set
    bool trace = false;            // with log: the aim and the line tests in detail
};

class AutoplayBot {
public:
    AutoplayBot(Game& game, BotOptions options);
    ~AutoplayBot();

    // Plays the mission scene that is active (or loading) from its briefing to
    // its end dialog and, after a win, the tally.
    LevelReport playLevel();

    // The buttons of the end dialogs, tapped as a player would; false when the
    // dialog does not show the button.
    bool tapNext();
    bool tapRestart();
    bool tapHome();

    // One frame at the bot's frame time.
    void frame();
    // Frames until the condition holds or the real seconds run out, or the game's content
    // turned out broken (nothing would ever come).
    template <class F> bool runUntil(F&& condition, double seconds)
    {
        for (double t = 0; t < seconds && !contentBroken(); t += options_.frameTime) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    // A scene loaded with errors, or the input map did not read: no level can be played.
    bool contentBroken() const;

    BotControls& controls() { return controls_; }

private:
    enum class Phase { Loading, Briefing, Fighting, Ending, Done };

    void note(const std::string& line);
    bool readBriefing();
    void briefingStep();
    void fightStep();
    void endingStep();

    // Fighting.
    void readWeapon();
    bool holdingFire() const;
    const Contact* chooseTarget();
    void engage(const Contact& target);
    void search();
    // A live target in view whose line is stopped just in front (a parapet, a roof's edge).
    const Contact* hiddenByEdge() const;
    // Walks toward the edge in front while a target hides behind it; stops otherwise.
    void stepTowardEdge(const Contact* hidden);
    void heal();
    bool reticleOn(const eng::Vec3& point, float radius) const;
    // Whether the rifle groups its shots within a head at this distance.
    bool headGroups(float distance) const;
    void fireOnce();
    // Where to hold the reticle for a flying bullet to arrive at `target`:
    // above it by the drop, upwind by the drift, ahead of a walker by the flight.
    eng::Vec3 holdOver(const eng::Vec3& target, const eng::Vec3& velocity) const;
    // Holds the breath while a shot is wanted through a swaying scope; why the
    // trigger must wait (nullptr: steady).
    const char* steadyBreath(bool wanted);
    eng::Vec3 lookPoint(float yawOffset, float pitch) const;
    // Steers the view toward the point this frame; the angle left, in degrees.
    float look(const eng::Vec3& point);
    eng::Camera* camera();

    double gameNow() const;
    double realNow() const;

    Game& game_;
    BotOptions options_;
    BotControls controls_;
    BotLook look_;
    bool looked_ = false;  // the view was steered this frame
    std::unique_ptr<BotPerception> eyes_;
    MissionRules rules_;
    LevelReport report_;
    Phase phase_ = Phase::Loading;

    // Timeline.
    double loadedAt_ = 0.0;       // game time the mission scene started
    double confirmedAt_ = -1.0;   // game time the briefing was confirmed
    double realStart_ = 0.0;
    double endedAt_ = -1.0;
    double okSeenAt_ = -1.0;      // real time the OK button showed

    // Weapon and view.
    eng::Ref<SceneManagetScript> manager_;
    eng::Ref<GameplayScript> gameplay_;
    eng::Ref<FPSPlayer> player_;
    eng::Ref<PlayerWeapons> weapons_;
    eng::Ref<ScopeSway> sway_;
    double breathSince_ = 0.0;    // game time the breath was last held
    eng::Ref<eng::Camera> camera_;
    int64_t cameraFrame_ = -1000;
    bool weaponReady_ = false;
    bool zoomedIn_ = false;
    eng::Vec3 lastForward_{0, 0, 1};
    eng::Quat viewNow_{1, 0, 0, 0}, viewBefore_{1, 0, 0, 0};  // the view this frame and the one before
    float viewSpeed_ = 0.0f;      // degrees per frame the view turned last frame
    int fireFrames_ = 0;          // frames the fire control has been held
    int shotCheck_ = 0;           // frames left to see the last press become a shot
    bool firedOnce_ = false;
    double feedbackUntil_ = -1.0;  // game time: watching the HUD for the last shot's hit
    std::string feedback_;
    double lastHealAt_ = -100.0;
    eng::Vec3 startPos_{0};       // the vantage
    bool stepping_ = false;
    double nextSightReport_ = 0.0;  // game time of the next line about what can be seen

    // Targets and search.
    eng::Ref<eng::GameObject> current_;
    double currentSince_ = 0.0;
    double lastWaitNote_ = -100.0;
    int onTarget_ = 0;  // frames the reticle has been on the target
    float baseYaw_ = 0.0f;
    int sweepStep_ = 0;
    double sweepStepAt_ = -1.0;
    int sweepsEmpty_ = 0;
    bool sawSomethingThisSweep_ = false;
    double lastScannerAt_ = -100.0;
    int cashBefore_ = 0;
    int goldBefore_ = 0;
    int countSwitchSeen_ = 0;
    double endingSince_ = -1.0;
};
