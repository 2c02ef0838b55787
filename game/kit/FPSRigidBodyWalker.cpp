/*
 * Moves the player by writing the transform directly, with physics queries standing in for
 * collision response. Each update eases the input, settles stance and then sprint, slides the
 * horizontal step along walls, starts a jump and lets gravity set the height. The order matters:
 * sprint reads the stance just chosen, speed reads both, and the ground ray must start from the
 * new horizontal position. Since gravity runs last, the grounded flag that the next update reads
 * is one frame old.
 */
#include "game/kit/FPSRigidBodyWalker.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitInput.h"
#include "game/kit/KitWeapon.h"

#include <algorithm>
#include <cmath>

FPSRigidBodyWalker::FPSRigidBodyWalker() = default;
FPSRigidBodyWalker::~FPSRigidBodyWalker() = default;

void FPSRigidBodyWalker::awake()
{
    if (!capsule) capsule = gameObject().getComponent<eng::CapsuleCollider>();
    if (!InputComponent) InputComponent = gameObject().getComponent<KitInput>();
    if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().getComponent<FPSPlayer>();
    // Starts at the standing target, so the camera doesn't glide there from the default when
    // playerHeightMod is not zero.
    camHeight_ = standingCamHeight + playerHeightMod;
}

void FPSRigidBodyWalker::updateStance(float dt)
{
    const KitInput& in = *InputComponent;
    // Saved before prone is overwritten, which makes proneRisen true for just the one update where
    // prone ends.
    wasProne_ = prone;
    prone = in.proneHold;
    // Prone wins when both buttons are held, so the two flags are never set together here.
    crouched = in.crouchHold && !prone;
    proneRisen = wasProne_ && !prone;

    const float height = prone ? proneHeight : crouched ? crouchHeight : standingHeight;
    midPos = height * 0.5f;
    // The capsule is touched only when the stance changes its height. Its centre moves to half the
    // height, so the bottom stays at the feet: going from 1.85 to 1.2 moves the centre from 0.925
    // to 0.6.
    if (capsule && std::fabs(capsule->height() - height) > 0.001f) {
        capsule->setHeight(height);
        capsule->setCenter({0.0f, midPos, 0.0f});
    }
    const float camTarget = (prone ? proneCamHeight : crouched ? crouchCamHeight : standingCamHeight) + playerHeightMod;
    camHeight_ = eng::SmoothDamp(camHeight_, camTarget, camVel_, 0.15f, dt);

    // Leaning only while standing or crouching still.
    const float leanWant = (prone || moving) ? 0.0f : (in.leanRightHold ? 1.0f : 0.0f) - (in.leanLeftHold ? 1.0f : 0.0f);
    // Holding both lean buttons gives a target of 0. At 4 per second a full lean takes a quarter
    // of a second.
    lean_ = eng::MoveTowards(lean_, leanWant, 4.0f * dt);
}

void FPSRigidBodyWalker::updateSprint()
{
    const KitInput& in = *InputComponent;
    const bool zooming = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // A cancelled sprint stays cancelled until the button is released or the player stops moving,
    // so it can't resume by itself while the button is still down.
    if (!in.sprintHold || !moving) cancelSprint = false;
    const bool forwardOk = !forwardSprintOnly || inputY > 0.2f;
    const bool wanted = in.sprintHold && canRun && forwardOk && moving && !crouched && !prone && !zooming;

    // Reload pressed mid-sprint: the weapon decides whether the sprint gives way.
    if (wanted && !cancelSprint && in.reloadPress && FPSPlayerComponent && FPSPlayerComponent->WeaponBehaviorComponent) {
        if (FPSPlayerComponent->WeaponBehaviorComponent->CheckForReload()) {
            cancelSprint = true;
            sprintReload = true;
        }
    }
    sprintActive = wanted && !cancelSprint;
    // sprintReload outlives the sprint it ended and clears only once the reload button is up as
    // well.
    if (!sprintActive && !in.reloadPress) sprintReload = false;
}

eng::Vec3 FPSRigidBodyWalker::slide(const eng::Vec3& from, const eng::Vec3& move) const
{
    auto* physics = engine().system<eng::PhysicsWorld>();
    const float len = glm::length(move);
    // The length check also protects the division by len below.
    if (!physics || len < 1e-5f) return move;
    const float radius = capsule ? capsule->radius() * 0.9f : 0.3f;
    // The sphere is raised when the stance is low, or it would dip into the floor. Without a
    // capsule, prone gives max(0.25, 0.35), leaving 0.05 under the sphere.
    const eng::Vec3 center = from + eng::Vec3(0, std::max(midPos, radius + 0.05f), 0);
    auto hit = physics->sphereCast(center, radius, move / len, len + 0.02f, clipMask, eng::HitTriggers::Ignore);
    if (!hit) return move;
    // Keep what runs along the wall.
    eng::Vec3 along = move - hit->normal * glm::dot(move, hit->normal);
    along.y = 0.0f;
    return along * 0.9f;
}

void FPSRigidBodyWalker::applyGravity(float dt)
{
    auto* physics = engine().system<eng::PhysicsWorld>();
    eng::Vec3 pos = transform().position();
    if (!physics) {
        grounded = true;
        jumping = false;
        return;
    }
    verticalSpeed_ -= gravity * dt;
    const float drop = std::max(0.0f, -verticalSpeed_ * dt);
    const float probe = 0.4f;
    // The ray starts 0.4 above the feet, so ground up to that much higher is found and stepped
    // onto. It reaches past the feet by this frame's fall plus 0.05, so a fast fall can't skip the
    // floor: at 6 m/s and 0.02 s that is 0.17 below.
    auto ground = physics->raycast(pos + eng::Vec3(0, probe, 0), {0, -1, 0}, probe + drop + 0.05f, clipMask,
                                   eng::HitTriggers::Ignore);
    // Ground is ignored while rising, otherwise the first frame of a jump would snap back to the
    // floor.
    if (ground && verticalSpeed_ <= 0.0f) {
        pos.y = ground->point.y;
        if (!grounded) fallingDistance = 0.0f;
        grounded = true;
        jumping = false;
        verticalSpeed_ = 0.0f;
    } else {
        grounded = false;
        pos.y += verticalSpeed_ * dt;
        // Adds up only the downward part of a flight and is reset on landing, so the climb of a
        // jump doesn't count.
        if (verticalSpeed_ < 0.0f) fallingDistance += -verticalSpeed_ * dt;
    }
    transform().setPosition(pos);
}

void FPSRigidBodyWalker::update()
{
    if (!InputComponent) return;
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f) return;
    const KitInput& in = *InputComponent;
    const bool dead = FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1.0f;

    const float wantX = dead ? 0.0f : eng::Clamp(in.moveX, -1.0f, 1.0f);
    const float wantY = dead ? 0.0f : eng::Clamp(in.moveY, -1.0f, 1.0f);
    // Going from 0 to full input takes a sixth of a second. A dead player's target is 0, so the
    // body eases to a stop instead of freezing.
    inputX = eng::MoveTowards(inputX, wantX, 6.0f * dt);
    inputY = eng::MoveTowards(inputY, wantY, 6.0f * dt);
    // False in the air even with input held, which also ends a sprint: airborne steering uses the
    // walking speed when upright.
    moving = grounded && (std::fabs(inputX) > 0.1f || std::fabs(inputY) > 0.1f);

    updateStance(dt);
    updateSprint();
    proneMove = prone && moving;

    const float speed = prone ? proneSpeed : crouched ? crouchSpeed : sprintActive ? sprintSpeed : walkSpeed;
    eng::Vec3 fwd = transform().forward();
    fwd.y = 0.0f;
    fwd = eng::Normalized(fwd);
    const eng::Vec3 right(fwd.z, 0.0f, -fwd.x);
    eng::Vec3 dir = right * inputX + fwd * inputY;
    // Only longer vectors are shortened: full diagonal input (length 1.41) becomes 1, while a
    // half-pushed stick keeps its slower pace.
    if (glm::length(dir) > 1.0f) dir = glm::normalize(dir);
    const eng::Vec3 move = slide(transform().position(), dir * speed * dt);
    transform().setPosition(transform().position() + move);

    // Jump on the press, not while the button stays down.
    if (in.jumpPress && !jumpHeld_ && grounded && !crouched && !prone && !dead) {
        // Gravity already acts in this same update: at 0.02 s the speed 4 becomes 3.64 and the
        // body rises about 0.07.
        verticalSpeed_ = jumpSpeed;
        jumping = true;
        grounded = false;
    }
    // Recorded even when the jump was refused, so holding the button while crouched doesn't cause
    // a jump on standing up.
    jumpHeld_ = in.jumpPress;
    applyGravity(dt);
}

// Registers settings and references only; running state such as stance, lean and vertical speed is
// left out.
void FPSRigidBodyWalker::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("forwardSprintOnly", forwardSprintOnly);
    r.field("canRun", canRun);
    r.field("standingCamHeight", standingCamHeight);
    r.field("crouchCamHeight", crouchCamHeight);
    r.field("proneCamHeight", proneCamHeight);
    r.field("playerHeightMod", playerHeightMod);
    r.field("walkSpeed", walkSpeed);
    r.field("sprintSpeed", sprintSpeed);
    r.field("crouchSpeed", crouchSpeed);
    r.field("proneSpeed", proneSpeed);
    r.field("jumpSpeed", jumpSpeed);
    r.field("gravity", gravity);
    r.field("standingHeight", standingHeight);
    r.field("crouchHeight", crouchHeight);
    r.field("proneHeight", proneHeight);
    r.field("leanDistance", leanDistance);
    r.field("leanAngle", leanAngle);
    r.field("clipMask", clipMask);
    r.field("capsule", capsule);
    r.field("VisibleBody", VisibleBody);
    r.field("InputComponent", InputComponent);
    r.field("FPSPlayerComponent", FPSPlayerComponent);
}
