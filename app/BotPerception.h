#pragma once
// The bot's eyes: which level it is in and which characters it may shoot, as
// the briefing and the mission's naming rules tell a player, and where those
// characters are as the player's camera sees them. A character is seen when it
// lies inside the view and a line from the camera reaches one of its hit
// colliders before anything else (while the scanner's outlines are up, inside
// the view is enough). What was seen is remembered with the time and an
// estimate of the character's motion, so the bot can lead a walking target
// and look again where it last saw one.
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Camera;
class Collider;
class Engine;
class GameObject;
}

class GameplayScript;

enum class MissionKind { Awp, Rescue, Covert, Tactical, Event };

struct MissionRules {
    MissionKind kind = MissionKind::Awp;
    int level = 0;     // level index 0 to 4, or the event level index
    int required = 0;  // kills required, as the HUD counter shows them

    // From the briefing's labels: the code name ("AWP" ... "TACTICAL", "EVENT")
    // and "Level: N" or "MISSION: N" (N counts from 1).
    static std::optional<MissionRules> fromBriefing(const std::string& codeName, const std::string& levelLabel);
    // "AWP 0", "RESCUE 3", "Event 2": the level design's way of naming a level.
    std::string title() const;
    int mission() const;  // 1 to 4; 1 for event levels, as the scene treats them

    // Whose death counts, by name and tag: "Guards" in RESCUE, "Guards" or any
    // enemy not tagged "Flesh" in COVERT, "Sniper" in TACTICAL, anyone hostile
    // in AWP and events. Never a teammate ("Player") or a non-combatant.
    bool isTarget(const eng::GameObject& character, bool scripted) const;
};

struct Contact {
    eng::Ref<eng::GameObject> who;
    bool scripted = false;    // a scripted target: any hit kills, it may escape
    bool target = false;      // by the mission's rules
    bool alive = true;
    bool seenNow = false;     // this frame
    bool everSeen = false;
    bool headClear = false;   // a line reaches the head first
    bool bodyClear = false;   // a line reaches the body first
    eng::Vec3 head{0};        // centres of the head and body colliders
    eng::Vec3 body{0};
    bool hasHead = false;
    eng::Vec3 velocity{0};    // metres per second, smoothed
    eng::Vec3 lastSeen{0};    // body centre when last seen
    double lastSeenTime = -1.0;
    float distance = 0.0f;
    // In view but hidden: how far from the camera the line is stopped (-1
    // otherwise), and where.
    float blockedAt = -1.0f;
    eng::Vec3 blocker{0};
    bool sampled = false;     // head and body have been measured once
    eng::Ref<eng::Collider> headCollider;
    eng::Ref<eng::Collider> bodyCollider;
};

class BotPerception {
public:
    BotPerception(eng::Engine& engine, MissionRules rules);

    // Once per frame, with the player's camera: finds the characters and looks at them.
    void update(const eng::Camera& camera);

    const MissionRules& rules() const { return rules_; }
    const std::vector<Contact>& contacts() const { return contacts_; }
    // Live targets seen at least once.
    int targetsSeen() const;
    // Live targets that exist, seen or not (what the HUD's counter leaves).
    int targetsAlive() const;

    // The first thing a shot from the camera toward the point would hit is
    // part of `target`.
    bool lineReaches(const eng::Vec3& point, const eng::GameObject& target) const;
    // The name of what a shot from the camera toward the point hits first
    // ("" for nothing), and how far away.
    std::string firstHit(const eng::Vec3& point, float* distance = nullptr, eng::Vec3* where = nullptr) const;
    // For the log: which live targets a line from the camera reaches, wherever
    // the view points, and what stands in the way of the others.
    std::string sightReport() const;
    // The point lies inside the camera's view.
    bool inView(const eng::Vec3& point) const;
    bool scannerShowing() const { return scanner_; }

    // The bullet layers of the player's weapon; kept from the last weapon seen,
    // since the hands are empty during the bolt pause.
    void setBulletMask(uint32_t mask) { bulletMask_ = mask; }
    // Every line test toward a target in view, written to `out` (null: none).
    void setTrace(std::ostream* out) { trace_ = out; }

private:
    void refreshCharacters();
    void look(Contact& c, double now, float dt);

    eng::Engine& engine_;
    MissionRules rules_;
    bool scanner_ = false;  // the scanner's outlines are up this frame
    eng::Ref<GameplayScript> gameplay_;
    const eng::Camera* camera_ = nullptr;  // this frame's
    std::vector<Contact> contacts_;
    uint32_t bulletMask_;
    std::ostream* trace_ = nullptr;
    double lastUpdate_ = -1.0;
    int frame_ = 0;
};
