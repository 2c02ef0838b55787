#pragma once
// A character's brain: patrols its route, looks and listens for the player
// and for characters of the other side, turns toward a target, hunts it when
// asked to and shoots it within range through its NPCAttack.
//
// A hunter (huntPlayer, as the mission's alert sets) closes in only while it
// sees its target and stops once the target is within attackRange; one that
// cannot see it walks to a spot on its own floor that does (HuntPlanner),
// never in under a target above it, and then stands and fights.
//
// Sides: enemies fight the player and the player's teammates (characters whose
// AI has playerFriend set, tagged "Player"); teammates fight the enemies.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"
#include "game/kit/HuntPlanner.h"

#include <vector>

class WaypointGroup;
class NPCAttack;
class CharacterDamage;
class KitGameplay;
class KitSceneManager;
class FPSPlayer;

namespace eng {
class Animator;
}

enum class AIState { Idle, Patrol, Hunt, Attack, Turn, Dead };
TM_ENUM_NAMES(AIState, "idle", "patrol", "hunt", "attack", "turn", "dead")

class AI : public eng::Behaviour {
    TM_COMPONENT(AI, eng::Behaviour)
public:
    AI();
    ~AI() override;

    // Ranges in metres; 0 disables, 300 reaches the whole level.
    float attackRange = 30.0f;  // closes in (when hunting) until this near
    float shootRange = 60.0f;   // shoots a seen target this near
    float listenRange = 40.0f;  // hears the player's unsilenced shots this near
    float sightRange = 300.0f;  // sees targets this near, never beyond its attack or shoot range
    float fieldOfView = 110.0f; // full view cone, degrees
    bool huntPlayer = false;    // walks toward its target instead of holding
    bool patrolOnce = false;    // stops after one round of its route
    bool playerFriend = false;  // a teammate of the player

    eng::Ref<WaypointGroup> waypointGroup;  // patrol route
    float walkSpeed = 1.4f;
    float runSpeed = 3.2f;
    float rotationSpeed = 4.0f;   // turn rate toward the wanted heading
    float waypointRadius = 0.4f;  // a waypoint counts as reached this near
    float eyeHeight = 1.6f;
    float thinkInterval = 0.25f;  // seconds between sight checks
    float alertTime = 6.0f;       // seconds a heard shot keeps it alerted
    eng::LayerMask sightMask{0xFFFFFFFBu};  // what blocks the view (not layer 2)

    // Game links and state.
    eng::Ref<KitGameplay> gamplayHandle;
    eng::Ref<KitSceneManager> manager;
    bool issight = false;  // sees its target now

    // Run-time.
    eng::Ref<eng::Transform> target;
    eng::Ref<eng::GameObject> playerObj;
    eng::Ref<NPCAttack> NPCAttackComponent;
    eng::Ref<CharacterDamage> CharacterDamageComponent;

    // Game hooks: re-check the view of the player, restart and turn toward it
    // (turn speed 10 for 2 s, no attack while turning); start shooting.
    void AgainShoot();
    void JustShoot();
    // Sight check of the current target with the hearing rule inside; picks a
    // new target when there is none.
    bool CanSeeTarget();
    // Resets the brain for a fresh start on its route.
    void SpawnNPC();
    // A hit from `attacker` (at `from`): the character turns on its attacker.
    void noticeAttacker(eng::GameObject* attacker, const eng::Vec3& from);

    AIState state() const { return state_; }
    int waypointIndex() const { return waypoint_; }
    bool patrolFinished() const { return patrolDone_; }
    bool alertedByHearing() const { return heardUntil_ > nowSeconds(); }

    // Whether `targetPoint` on `targetRoot` is in view from `eye`: in range, inside
    // the view cone (unless ignoreCone) and not behind anything on sightMask.
    bool inView(const eng::Vec3& eye, const eng::Vec3& targetPoint, const eng::GameObject& targetRoot,
                bool ignoreCone) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<AI>& m);

private:
    void think();
    bool hearPlayer();
    eng::GameObject* chooseTarget();
    void patrol(float dt);
    void faceTowards(const eng::Vec3& point, float speed, float dt);
    void moveTowards(const eng::Vec3& point, float speed, float dt);
    void planHunt();
    void hunt(float dt);
    HuntPlanner::Seeker seeker(float reach) const;
    HuntPlanner::Target huntTarget() const;
    float sightReach() const;
    eng::Vec3 eyePosition() const;
    eng::Vec3 aimPoint(const eng::GameObject& who) const;
    bool targetAlive(const eng::GameObject& who) const;
    bool onMySide(const eng::GameObject& who) const;
    float nowSeconds() const;
    void setAnimatorState();
    eng::Routine justShootRoutine();
    eng::GameObject* playerObject() const;
    void refreshRivals();

    AIState state_ = AIState::Idle;
    int waypoint_ = 0;
    bool patrolDone_ = false;
    float nextThink_ = 0.0f;
    float heardUntil_ = -16.0f;     // alerted by hearing until this time
    float turnUntil_ = -16.0f;      // AgainShoot turning until this time
    float lastSeenTime_ = -16.0f;
    eng::Vec3 lastSeenPoint_{0, 0, 0};
    bool moving_ = false;
    bool running_ = false;
    int shownGait_ = -1;               // what the animator was told last: 0 still, 1 walk, 2 run
    std::vector<eng::Vec3> route_;     // the patrol route's points, reused every frame
    eng::Ref<eng::Animator> animator_;
    eng::Ref<FPSPlayer> player_;  // the player's component, so a look at the player needs no search
    std::vector<eng::Ref<eng::GameObject>> rivals_;  // characters of the other side
    float rivalsScannedAt_ = -16.0f;
    // Hunting: where it walks (a checked step toward a seen target, or a spot
    // that sees it) and the search for such a spot.
    HuntPlanner planner_;
    bool hasGoal_ = false;
    eng::Vec3 goal_{0, 0, 0};
    float nextSearch_ = -16.0f;  // after a search that found nowhere to go
};
