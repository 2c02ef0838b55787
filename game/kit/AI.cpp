#include "game/kit/AI.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/NPCAttack.h"
#include "game/kit/WaypointGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kAgainShootTurnSpeed = 10.0f;
constexpr float kAgainShootTurnTime = 2.0f;
constexpr float kHearingWindow = 2.0f;     // a shot is heard this long after it was fired
constexpr float kLostSightHold = 4.0f;     // keeps facing the last seen point this long
constexpr float kJustShootTime = 2.0f;     // length of a shooting spree on command
constexpr float kRivalScanInterval = 3.0f; // without a mission's lists, how often to look for rivals
constexpr float kApproachStep = 2.0f;      // a hunter closing in checks this much of its way at a time
constexpr int kSpotsPerLook = 12;          // spots a hunter tests per sight check
constexpr float kSearchPause = 2.0f;       // after finding nowhere to go, before trying again
constexpr float kArrived = 0.05f;

} // namespace

AI::AI() = default;
AI::~AI() = default;

float AI::nowSeconds() const { return engine().time().time(); }

eng::GameObject* AI::playerObject() const
{
    if (playerObj) return playerObj.get();
    if (auto* p = engine().findObjectOfType<FPSPlayer>()) return &p->gameObject();
    return nullptr;
}

void AI::awake()
{
    NPCAttackComponent = gameObject().getComponent<NPCAttack>();
    CharacterDamageComponent = gameObject().getComponent<CharacterDamage>();
    animator_ = gameObject().getComponentInChildren<eng::Animator>(true);
    for (LocationDamage* part : gameObject().getComponentsInChildren<LocationDamage>(true)) part->link();
}

void AI::start()
{
    if (!gamplayHandle) gamplayHandle = engine().findObjectOfType<KitGameplay>();
    if (!manager) manager = engine().findObjectOfType<KitSceneManager>();
    SpawnNPC();
}

void AI::onEnable()
{
    // Spread the sight checks of characters enabled together over the interval.
    nextThink_ = nowSeconds() + engine().random().range(0.0f, thinkInterval);
}

void AI::onDisable()
{
    moving_ = running_ = false;
    hasGoal_ = false;
    planner_.restart();
    shownGait_ = -1;  // stand it still whatever was shown
    setAnimatorState();
}

void AI::SpawnNPC()
{
    if (auto* p = engine().findObjectOfType<FPSPlayer>()) {
        playerObj = &p->gameObject();
        player_ = p;
    }
    if (!NPCAttackComponent) NPCAttackComponent = gameObject().getComponent<NPCAttack>();
    if (!CharacterDamageComponent) CharacterDamageComponent = gameObject().getComponent<CharacterDamage>();
    if (!animator_) animator_ = gameObject().getComponentInChildren<eng::Animator>(true);
    issight = false;
    state_ = AIState::Idle;
    hasGoal_ = false;
    planner_.restart();
    // The route resumes where it was left (a fresh character starts at its first point).
}

void AI::AgainShoot()
{
    CanSeeTarget();
    SpawnNPC();
    if (!playerFriend)
        if (eng::GameObject* player = playerObject()) target = &player->transform();
    lastSeenPoint_ = target ? target->position() : transform().position();
    lastSeenTime_ = nowSeconds();
    turnUntil_ = nowSeconds() + kAgainShootTurnTime;
    state_ = AIState::Turn;
}

void AI::JustShoot()
{
    if (!target && !playerFriend)
        if (eng::GameObject* player = playerObject()) target = &player->transform();
    startRoutine("JustShoot", justShootRoutine());
}

eng::Routine AI::justShootRoutine()
{
    // Runs even while the brain is disabled: the mission's cut-scenes freeze the
    // brains and still have them fire.
    const float until = nowSeconds() + kJustShootTime;
    while (nowSeconds() < until) {
        if (!NPCAttackComponent || !target) co_return;
        if (CharacterDamageComponent && CharacterDamageComponent->dead()) co_return;
        eng::GameObject& who = target->gameObject();
        faceTowards(target->position(), kAgainShootTurnSpeed, engine().time().deltaTime());
        NPCAttackComponent->Fire(who, aimPoint(who));
        co_await eng::NextFrame();
    }
}

bool AI::onMySide(const eng::GameObject& who) const
{
    if (who.getComponent<FPSPlayer>()) return playerFriend;
    if (const AI* other = who.getComponent<AI>()) return other->playerFriend == playerFriend;
    return false;
}

void AI::noticeAttacker(eng::GameObject* attacker, const eng::Vec3& from)
{
    // A stray blast from its own side (a teammate caught by the player's grenade) does not turn it.
    if (attacker && onMySide(attacker->transform().root().gameObject())) return;
    if (attacker) target = &attacker->transform().root();
    lastSeenPoint_ = from;
    lastSeenTime_ = nowSeconds();
    heardUntil_ = nowSeconds() + alertTime;
}

eng::Vec3 AI::eyePosition() const { return transform().position() + eng::Vec3(0, eyeHeight, 0); }

eng::Vec3 AI::aimPoint(const eng::GameObject& who) const
{
    const FPSPlayer* p = player_ && &player_->gameObject() == &who ? player_.get() : who.getComponent<FPSPlayer>();
    if (p) {
        if (p->mainCamera) return p->mainCamera->transform().position();
        return who.transform().position() + eng::Vec3(0, 1.5f, 0);
    }
    if (auto* ai = who.getComponent<AI>()) return who.transform().position() + eng::Vec3(0, ai->eyeHeight * 0.8f, 0);
    return who.transform().position() + eng::Vec3(0, 1.2f, 0);
}

bool AI::targetAlive(const eng::GameObject& who) const
{
    if (!who.activeInHierarchy()) return false;
    if (auto* p = who.getComponent<FPSPlayer>()) return p->hitPoints >= 1.0f;
    if (auto* d = who.getComponent<CharacterDamage>()) return !d->dead();
    return true;
}

float AI::sightReach() const { return std::min(sightRange, std::max(attackRange, shootRange)); }

bool AI::inView(const eng::Vec3& eye, const eng::Vec3& targetPoint, const eng::GameObject& targetRoot,
                bool ignoreCone) const
{
    const float reach = sightReach();
    const eng::Vec3 to = targetPoint - eye;
    const float dist = glm::length(to);
    if (dist > reach || reach <= 0.0f) return false;
    if (!ignoreCone && dist > 0.001f) {
        const eng::Vec3 flatTo = eng::Normalized(eng::Vec3(to.x, 0, to.z));
        const eng::Vec3 fwd = eng::Normalized(eng::Vec3(transform().forward().x, 0, transform().forward().z));
        if (glm::length(flatTo) > 0.0f && eng::Angle(fwd, flatTo) > fieldOfView * 0.5f) return false;
    }
    auto* physics = engine().system<eng::PhysicsWorld>();
    if (!physics) return true;  // nothing can block the view
    return HuntPlanner::lineClear(*physics, eye, targetPoint, sightMask, gameObject(), &targetRoot);
}

bool AI::hearPlayer()
{
    // Teammates are meant to hear the player shoot.
    if (playerFriend || huntPlayer || alertedByHearing() || listenRange <= 0.0f) return false;
    eng::GameObject* player = playerObject();
    if (!player) return false;
    auto* fps = player->getComponent<FPSPlayer>();
    if (!fps || !fps->WeaponBehaviorComponent) return false;
    if (!fps->WeaponBehaviorComponent->firedAudibly(nowSeconds(), kHearingWindow)) return false;
    if (eng::Distance(player->transform().position(), transform().position()) > listenRange) return false;

    target = &player->transform();
    lastSeenPoint_ = player->transform().position();
    lastSeenTime_ = nowSeconds();
    heardUntil_ = nowSeconds() + alertTime;
    if (manager) {
        if (manager->isEventLevel()) manager->ListionrangeEvnt();
        else if (manager->mission != 4) manager->ListionrangeMission();
    }
    return true;
}

eng::GameObject* AI::chooseTarget()
{
    // Candidates: for an enemy the player and the player's teammates; for a
    // teammate the enemies. The nearest one in view wins.
    const eng::Vec3 eye = eyePosition();
    eng::GameObject* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    auto consider = [&](eng::GameObject& who) {
        if (&who == &gameObject() || !targetAlive(who)) return;
        const eng::Vec3 p = aimPoint(who);
        const float d = eng::Distance(p, eye);
        if (d >= bestDist) return;
        if (!inView(eye, p, who, alertedByHearing())) return;
        best = &who;
        bestDist = d;
    };
    if (!playerFriend)
        if (eng::GameObject* player = playerObject()) consider(*player);
    refreshRivals();
    for (const auto& rival : rivals_)
        if (rival) consider(*rival);
    return best;
}

void AI::refreshRivals()
{
    // A mission lists its enemies and the player's teammates; use those lists.
    if (manager) {
        rivals_ = playerFriend ? manager->LevelEnemies : manager->LevelPlayers;
        return;
    }
    if (nowSeconds() - rivalsScannedAt_ < kRivalScanInterval) return;
    rivalsScannedAt_ = nowSeconds();
    rivals_.clear();
    for (AI* other : engine().findObjectsOfType<AI>())
        if (other != this && other->playerFriend != playerFriend) rivals_.emplace_back(&other->gameObject());
}

bool AI::CanSeeTarget()
{
    hearPlayer();
    if (target && !targetAlive(target->gameObject())) target = nullptr;
    if (!target) {
        if (eng::GameObject* found = chooseTarget()) target = &found->transform();
    }
    // A hunter has been told where the player is, seen or not.
    if (!target && huntPlayer && !playerFriend)
        if (eng::GameObject* player = playerObject(); player && targetAlive(*player)) target = &player->transform();
    if (!target) {
        issight = false;
        return false;
    }
    eng::GameObject& who = target->gameObject();
    const bool alert = huntPlayer || alertedByHearing() || lastSeenTime_ > nowSeconds() - kLostSightHold;
    issight = inView(eyePosition(), aimPoint(who), who, alert);
    if (issight) {
        lastSeenPoint_ = target->position();
        lastSeenTime_ = nowSeconds();
    } else if (!alert) {
        target = nullptr;  // out of mind: look for someone else next time
    }
    return issight;
}

void AI::faceTowards(const eng::Vec3& point, float speed, float dt)
{
    eng::Vec3 to = point - transform().position();
    to.y = 0.0f;
    if (glm::length(to) < 0.001f) return;
    to = glm::normalize(to);
    // Already facing it: leave the transform (and the body's colliders) alone.
    // Characters only turn about the vertical, so the forward's angle is the turn's.
    static const float kFacing = std::cos(glm::radians(0.1f));
    const eng::Quat have = transform().rotation();
    const eng::Vec3 fwd = have * eng::Vec3(0, 0, 1);
    if (glm::dot(fwd, to) >= kFacing && std::fabs(fwd.y) < 1e-4f) return;
    const eng::Quat want = eng::LookRotation(to);
    transform().setRotation(eng::Slerp(have, want, eng::Clamp01(speed * dt)));
}

void AI::moveTowards(const eng::Vec3& point, float speed, float dt)
{
    const eng::Vec3 pos = transform().position();
    const eng::Vec3 to = point - pos;
    const float dist = glm::length(to);
    if (dist < 0.0001f) return;
    transform().setPosition(pos + to * std::min(1.0f, speed * dt / dist));
    faceTowards(point, rotationSpeed, dt);
}

void AI::patrol(float dt)
{
    if (!waypointGroup || patrolDone_) {
        state_ = AIState::Idle;
        return;
    }
    waypointGroup->points(route_);
    const std::vector<eng::Vec3>& pts = route_;
    if (pts.empty()) {
        state_ = AIState::Idle;
        return;
    }
    state_ = AIState::Patrol;
    if (waypoint_ >= static_cast<int>(pts.size())) waypoint_ = 0;
    const eng::Vec3 goal = pts[static_cast<size_t>(waypoint_)];
    if (eng::Distance(goal, transform().position()) <= waypointRadius) {
        ++waypoint_;
        if (waypoint_ >= static_cast<int>(pts.size())) {
            if (patrolOnce) {
                patrolDone_ = true;
                waypoint_ = static_cast<int>(pts.size()) - 1;
                state_ = AIState::Idle;
                return;
            }
            waypoint_ = 0;
        }
        return;
    }
    moveTowards(goal, walkSpeed, dt);
    moving_ = true;
}

void AI::think()
{
    CanSeeTarget();
    planHunt();
}

HuntPlanner::Seeker AI::seeker(float reach) const
{
    HuntPlanner::Seeker s;
    s.self = &gameObject();
    s.feet = transform().position();
    s.eyeHeight = eyeHeight;
    s.mask = sightMask;
    s.reach = reach;
    return s;
}

HuntPlanner::Target AI::huntTarget() const
{
    eng::GameObject& who = target->gameObject();
    return {&who, aimPoint(who)};
}

void AI::planHunt()
{
    if (!huntPlayer || !target || nowSeconds() < turnUntil_) {
        hasGoal_ = false;
        planner_.restart();
        return;
    }
    const HuntPlanner::Target aim = huntTarget();
    const float dist = eng::Distance(target->position(), transform().position());
    auto* physics = engine().system<eng::PhysicsWorld>();
    if (!physics) {
        // Nothing to test against: close in straight, never in under the target.
        eng::Vec3 flat = aim.point - transform().position();
        flat.y = 0.0f;
        const float room = glm::length(flat) - HuntPlanner::standoff(transform().position(), eyeHeight, aim.point);
        hasGoal_ = dist > attackRange && room > 0.2f;
        if (hasGoal_) goal_ = transform().position() + eng::Normalized(flat) * std::min(room, kApproachStep);
        return;
    }
    if (issight) {
        // In sight and in range: stand and fight.
        if (dist <= attackRange) {
            hasGoal_ = false;
            planner_.restart();
            return;
        }
        // Closing in, a step at a time, only where the line holds.
        if (auto step = HuntPlanner::approachStep(*physics, seeker(sightReach()), aim, kApproachStep)) {
            hasGoal_ = true;
            goal_ = *step;
            planner_.restart();
            return;
        }
        // No step keeps the line: fight from here if it can shoot.
        if (dist <= shootRange) {
            hasGoal_ = false;
            planner_.restart();
            return;
        }
    }
    // No use of a line from here: walk on to the chosen spot, or look for one.
    if (hasGoal_ && eng::Distance(goal_, transform().position()) > kArrived) return;
    hasGoal_ = false;
    if (nowSeconds() < nextSearch_) return;
    const float reach = shootRange > 0.0f ? std::min(sightReach(), shootRange) : sightReach();
    switch (planner_.search(*physics, seeker(reach), aim, kSpotsPerLook)) {
    case HuntPlanner::Result::Found:
    case HuntPlanner::Result::Advance:
        hasGoal_ = true;
        goal_ = planner_.goal();
        break;
    case HuntPlanner::Result::Nothing: nextSearch_ = nowSeconds() + kSearchPause; break;
    case HuntPlanner::Result::Searching: break;
    }
}

void AI::hunt(float dt)
{
    if (!hasGoal_) return;
    state_ = AIState::Hunt;
    moveTowards(goal_, runSpeed, dt);
    running_ = true;
    if (eng::Distance(goal_, transform().position()) <= kArrived) hasGoal_ = false;
}

void AI::update()
{
    if (CharacterDamageComponent && CharacterDamageComponent->dead()) {
        state_ = AIState::Dead;
        return;
    }
    const float now = nowSeconds();
    const float dt = engine().time().deltaTime();
    if (now >= nextThink_) {
        nextThink_ = now + thinkInterval;
        think();
    }
    moving_ = running_ = false;

    if (now < turnUntil_ && target) {
        // Turning on command: no attack until the turn is over.
        state_ = AIState::Turn;
        faceTowards(target->position(), kAgainShootTurnSpeed, dt);
    } else if (target && issight) {
        const float dist = eng::Distance(target->position(), transform().position());
        if (huntPlayer && hasGoal_) {
            hunt(dt);
        } else {
            state_ = AIState::Attack;
            faceTowards(target->position(), rotationSpeed, dt);
        }
        if (dist <= shootRange && NPCAttackComponent && NPCAttackComponent->isActiveAndEnabled()) {
            eng::GameObject& who = target->gameObject();
            NPCAttackComponent->Fire(who, aimPoint(who));
        }
    } else if (target && huntPlayer) {
        // Out of sight: a hunter makes for a spot that sees its target, and
        // watches the way the target was while it looks for one.
        if (hasGoal_) {
            hunt(dt);
        } else {
            state_ = AIState::Attack;
            faceTowards(target->position(), rotationSpeed, dt);
        }
    } else if (target && now - lastSeenTime_ < kLostSightHold) {
        // Lost sight: keep watching where the target was.
        state_ = AIState::Attack;
        faceTowards(lastSeenPoint_, rotationSpeed, dt);
    } else {
        patrol(dt);
    }
    setAnimatorState();
}

void AI::setAnimatorState()
{
    // Only changes are written: the flags are looked up by name, and another
    // mover of the same actor may have set them since.
    const int shown = running_ ? 2 : moving_ ? 1 : 0;
    if (!animator_ || shown == shownGait_) return;
    shownGait_ = shown;
    animator_->setBool("Run", running_);
    animator_->setBool("Walk", moving_ && !running_);
}

void AI::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("attackRange", attackRange);
    r.field("shootRange", shootRange);
    r.field("listenRange", listenRange);
    r.field("sightRange", sightRange);
    r.field("fieldOfView", fieldOfView);
    r.field("huntPlayer", huntPlayer);
    r.field("patrolOnce", patrolOnce);
    r.field("playerFriend", playerFriend);
    r.field("waypointGroup", waypointGroup);
    r.field("walkSpeed", walkSpeed);
    r.field("runSpeed", runSpeed);
    r.field("rotationSpeed", rotationSpeed);
    r.field("waypointRadius", waypointRadius);
    r.field("eyeHeight", eyeHeight);
    r.field("thinkInterval", thinkInterval);
    r.field("alertTime", alertTime);
    r.field("sightMask", sightMask);
    r.field("gamplayHandle", gamplayHandle);
    r.field("manager", manager);
    r.field("playerObj", playerObj);
}

void AI::registerMethods(eng::MethodTable<AI>& m)
{
    m.add("AgainShoot", &AI::AgainShoot);
    m.add("JustShoot", &AI::JustShoot);
    m.add("SpawnNPC", &AI::SpawnNPC);
}
