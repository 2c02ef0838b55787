/*
 * Works out where the weapon node should sit and glides it there. Each lateUpdate refreshes the
 * strafe drift and the shot kick first, because targetPosition reads both, then damps the node
 * toward the result. Nothing here picks the current weapon: until WeaponBehaviorComponent and gun
 * are set from outside, lateUpdate does nothing.
 */
#include "game/kit/Ironsights.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/KitInput.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/MissionHooks.h"

Ironsights::Ironsights() = default;
Ironsights::~Ironsights() = default;

void Ironsights::awake()
{
    if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().getComponentInParent<FPSPlayer>();
    if (!FPSWalkerComponent) FPSWalkerComponent = gameObject().getComponentInParent<FPSRigidBodyWalker>();
    if (!InputComponent) InputComponent = gameObject().getComponentInParent<KitInput>();
    // The leading :: is needed because the member of the same name hides the class.
    if (!HorizontalBob) HorizontalBob = gameObject().getComponentInChildren<::HorizontalBob>(true);
}

// Dereferences the weapon unchecked, so callers must make sure that one is set, as lateUpdate
// does.
eng::Vec3 Ironsights::targetPosition() const
{
    const KitWeapon& w = *WeaponBehaviorComponent;
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    // Once the last required kill is made the weapon stays at the hip.
    const bool missionDone = KitGameplay::enemycount > 0 && KitGameplay::count >= KitGameplay::enemycount;

    eng::Vec3 p;
    // The first match wins. A scoped player who is reloading, or whose mission is done, falls
    // through to the backstab, sprint or hip position.
    if (zoomed && !missionDone && !reloading)
        p = {w.weaponZoomXPosition, w.weaponZoomYPosition, w.weaponZoomZPosition};
    else if (FPSPlayerComponent && FPSPlayerComponent->canBackstab)
        p = {w.weaponBackstabXPosition, w.weaponBackstabYPosition, w.weaponBackstabZPosition};
    else if (sprinting)
        p = {w.weaponSprintXPosition, w.weaponSprintYPosition, w.weaponSprintZPosition};
    else
        p = {w.weaponUnzoomXPosition, w.weaponUnzoomYPosition, w.weaponUnzoomZPosition};

    // switchMove and climbMove are negative while lowering: -2 at the default switchDrop of 0.25
    // puts the weapon half a metre down.
    p.y += (switchMove + climbMove) * switchDrop;
    p.x += side * 0.02f;
    p.z += kick_;
    if (HorizontalBob) {
        const float scale = zoomed ? 0.1f : sprinting ? w.sprintBobAmountX : w.walkBobAmountX;
        const eng::Vec3 bob = HorizontalBob->offset();
        // Scoped, the sideways bob uses a flat 0.1 in place of the weapon's amount, while the
        // vertical bob keeps that amount and takes a tenth of it.
        p += eng::Vec3(bob.x * scale, bob.y * (sprinting ? w.sprintBobAmountY : w.walkBobAmountY) * (zoomed ? 0.1f : 1.0f),
                       bob.y * (sprinting ? w.zBobSprint : w.zBobWalk) * 0.5f);
    }
    return p;
}

void Ironsights::lateUpdate()
{
    if (!WeaponBehaviorComponent || !gun) return;
    const KitWeapon& w = *WeaponBehaviorComponent;
    const float dt = engine().time().deltaTime();
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;

    const float strafe = FPSWalkerComponent ? FPSWalkerComponent->inputX : 0.0f;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    const float sideAmt = zoomed ? w.strafeSideZoom : sprinting ? w.strafeSideSprint : w.strafeSideUnzoom;
    // The drift goes against the strafe input, so the weapon trails the body's movement.
    side = eng::Lerp(side, -strafe * sideAmt, eng::Clamp01(8.0f * dt));

    // A new shot pushes the weapon back; the push recovers quickly.
    if (w.shootStartTime > lastShot_ && w.shootStartTime >= 0.0f) {
        lastShot_ = w.shootStartTime;
        // The kick is replaced, not added to, so rapid shots can't pile up beyond one kick.
        kick_ = zoomed ? w.kickBackAmtZoom : w.kickBackAmtUnzoom;
    }
    // Recovery is linear: a kick of 0.05 is gone after 0.2 s.
    kick_ = eng::MoveTowards(kick_, 0.0f, 0.25f * dt);

    // vel_ carries the damping speed between frames, so a change of target, such as scoping in
    // mid-sprint, bends the motion without a jerk.
    gun->setLocalPosition(eng::SmoothDamp(gun->localPosition(), targetPosition(), vel_, placementSmooth, dt));
}

void Ironsights::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("gun", gun);
    r.field("gunObj", gunObj);
    r.field("switchDrop", switchDrop);
    r.field("placementSmooth", placementSmooth);
    r.field("HorizontalBob", HorizontalBob);
}
