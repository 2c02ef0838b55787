// The frame logic of the current weapon: phase A (aim ray, view, shading,
// ammo display, reload start and cancel, raised or lowered, clicks, fire
// modes, smoke, sprint clip), phase B (pitch, fades, buttons, throw, melee,
// firing, bursts, gun angles, flashlight) and the late weapon roll.
#include "game/weapons/WeaponBehavior.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/kit/AmmoText.h"
#include "game/kit/CameraControl.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/Ironsights.h"
#include "game/kit/KitInput.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/weapons/PlayerWeapons.h"

#include <algorithm>

namespace {
// Lengths under 0.00001 give a zero vector, so the division can't produce infinite or NaN
// components.
eng::Vec3 unitOrZero(const eng::Vec3& v)
{
    const float len = eng::Magnitude(v);
    return len < 0.00001f ? eng::Vec3(0.0f) : v / len;
}
}

// Phase A is skipped while the game is paused, but phase B is still called because it must bring
// the sound pitches down with the time scale. The four components tested here are dereferenced
// without further checks in both phases; the others are tested where they are used.
void WeaponBehavior::update()
{
    if (!FPSPlayerComponent || !FPSWalkerComponent || !IronsightsComponent || !InputComponent) return;
    const eng::Time& t = engine().time();
    if (t.timeScale() > 0.0f && t.deltaTime() > 0.0f) phaseA();
    phaseB();
}

// --- Phase A -----------------------------------------------------------------

void WeaponBehavior::phaseA()
{
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    horizontal = walker.inputX;
    vertical = walker.inputY;

    updateAimRay();
    updateThirdPersonScale();
    // Must come before raisedOrLowered(), which reads hideWeapon in this same frame. A weapon that
    // doesn't reload is hidden once its ammo is used up, unless nonReloadWeapon is set.
    if (!doReload && !nonReloadWeapon && ammo < 1) walker.hideWeapon = true;
    updateShading();
    updateShotOrigin();

    // An unarmed slot still keeps its aim ray, shading and shot origin current, but has no ammo,
    // reload, click or sprint logic.
    if (unarmed) return;
    if (!isMelee()) writeAmmoDisplay();

    if (FPSPlayerComponent->hitPoints >= 1.0f) {
        lastReload = now() < reloadLastStartTime + reloadLastTime;
        // Runs before raisedOrLowered(), so the canShoot it tests is the value left by the
        // previous frame.
        reloadStartAndCancel();
        // Sets canShoot for this frame. fireModeSwitch() and sprintClip() read it, so they have to
        // stay after this call.
        const bool lowered = raisedOrLowered();
        emptyClick(lowered);
        fireModeSwitch();
        if (useBarrelSmoke && !walker.holdingBreath && !thirdPerson()) barrelSmoke();
        // The count of recent shots restarts after a pause in firing: with a fireRate of 0.1 it is
        // cleared once more than 0.3 seconds have passed since the last shot.
        if (now() - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;
    }
    sprintClip();
}

// Takes the forward direction of the parent where there is one, because updateGunAngles() rotates
// this transform locally and that turn should not move the aim.
void WeaponBehavior::updateAimRay()
{
    const eng::Transform* parent = transform().parent();
    const eng::Vec3 forward = parent ? parent->forward() : transform().forward();
    weaponRay.origin = cameraPosition();
    weaponRay.direction = unitOrZero(forward);
    weaponLookDirection = unitOrZero(weaponRay.pointAt(20.0f) - weaponRay.origin);
}

// thirdpersonState remembers the view last handled, so the scale is written only in the frame
// where the view changes. The first-person mesh is shrunk to a thousandth, not switched off, and
// gets its initial scale back on return.
void WeaponBehavior::updateThirdPersonScale()
{
    const bool tp = thirdPerson();
    if (tp && !thirdpersonState) {
        if (WeaponAnimationComponent && weaponMesh) weaponMesh->transform().setLocalScale(eng::Vec3(0.001f));
        thirdpersonState = true;
    } else if (!tp && thirdpersonState) {
        if (weaponMesh) weaponMesh->transform().setLocalScale(initialWeaponMeshScale);
        thirdpersonState = false;
    }
}

void WeaponBehavior::updateShading()
{
    // Share of the remaining colour distance covered this frame: about 0.083 at 60 frames per
    // second. The cap at 1 stops a frame longer than 0.2 seconds from overshooting the target
    // colour.
    const float fraction = std::min(1.0f, engine().time().smoothDeltaTime() * 5.0f);
    const eng::Color white{1, 1, 1, 1};
    bool write = true;
    if (shadeWeapon) {
        // The line test to the sun runs at most once per updateInterval, while the colour blend
        // below runs every frame and hides the steps between tests.
        if (sunLightObj && now() > lastUpdate + updateInterval) {
            litPos = cameraPosition() - (mainCamTransform ? mainCamTransform->up() : eng::Axes::Up) * 0.25f;
            // In manual mode the shaded flag is left as it is, and only the sample point and the
            // time stamp are renewed.
            if (!manualShadingMode) {
                auto* physics = engine().system<eng::PhysicsWorld>();
                shaded = physics && physics->linecast(litPos, sunLightObj->position(), bulletMask).has_value();
            }
            lastUpdate = now();
        }
        if (shaded) {
            // Red alone decides whether the fade to shade goes on. Once it is down to the shade's
            // red, the materials are no longer rewritten; the fade back to white has no such stop.
            write = smoothedColor.r > shadeColor.r;
            if (write) smoothedColor = eng::LerpColor(smoothedColor, shadeColor, fraction);
        } else {
            smoothedColor = eng::LerpColor(smoothedColor, white, fraction);
        }
    } else {
        smoothedColor = eng::LerpColor(smoothedColor, white, fraction);
        shaded = false;
    }
    if (!write) return;
    // One material per renderer: the renderer's colour carries "_Color".
    for (auto& r : materialList)
        if (r) r->setColor(smoothedColor);
}

// An explicit shotOrigin wins. Otherwise the point lies shotOriginDist behind the muzzle flash
// along its forward axis, read before the flash's local rotation is reset. With neither, origin
// keeps its last value.
void WeaponBehavior::updateShotOrigin()
{
    if (shotOrigin) {
        origin = shotOrigin->position();
    } else if (muzzleFlash) {
        origin = muzzleFlash->position() - muzzleFlash->forward() * shotOriginDist;
        muzzleFlash->setLocalRotation(eng::kIdentity);
    }
}

void WeaponBehavior::writeAmmoDisplay()
{
    auto write = [&](AmmoText* t) {
        if (!t) return;
        t->ammoGui = bulletsLeft;
        t->ammoGui2 = ammo;
        t->horizontalOffsetAmt = t->horizontalOffset;
        t->verticalOffsetAmt = t->verticalOffset;
        t->showMags = doReload;
    };
    write(AmmoText1.get());
    // The second entry is the one written, so the list needs at least two elements.
    if (AmmoText2.size() > 1) write(AmmoText2[1].get());
}

// Has two outcomes per frame: if reloading is allowed, an empty magazine starts a reload on its
// own; if not, a running reload is cancelled. The player's own reload request is handled in
// reloadButton().
void WeaponBehavior::reloadStartAndCancel()
{
    if (!doReload || meleeActive) return;
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const KitInput& input = *InputComponent;
    const float t = now();
    // Wider than its name: it also holds during a sprint if reloading while sprinting is allowed,
    // the trigger is held, the sprint is cancelled or the player stands still.
    const bool notSprinting =
        !walker.sprintActive || walker.sprintReload || input.fireHold || walker.cancelSprint || !walker.moving;
    // Only reloads that feed rounds in steps can be broken off by the trigger, and only after two
    // steps. With bulletsToReload at 1, that means at least 2 rounds are in and a further
    // reloadTime has passed since reloadEndTime.
    const bool fireInterrupt = input.fireHold && !wholeMagazine() && bulletsReloaded >= 2 * bulletsToReload &&
                               t > reloadEndTime + reloadTime;

    if (notSprinting && !walker.hideWeapon && !fireInterrupt) {
        const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
        // Waits for the last shot's fireRate to pass and for the ready time after startTime, so an
        // empty weapon does not reload in the middle of its shot or while it is being drawn.
        if (bulletsLeft < 1 && t - shootStartTime > fireRate && (canShoot || walker.sprintReload) && doReload &&
            ammo > 0 && !reloading() && !switching && t > startTime + readyTimeAmt) {
            // Grade 3 reloads in place; other grades are refilled by the
            // inventory's lowering and re-selection.
            if (megNo == 3) {
                startReload();
                setCanFire(true);
            }
            if (wholeMagazine())
                if (auto* s = clip(WeaponAnimationComponent.get(), "Reload")) s->setSpeed(reloadAnimSpeed);
            if (auto* s = clip(WeaponAnimationComponent.get(), "Ready")) s->setSpeed(readyAnimSpeed);
        }
        return;
    }

    // Sprinting, hidden or interrupted by the trigger: cancel a running reload.
    if (!reloading()) return;
    // Both the flag and the routine have to end here: the flag is what the other methods test
    // through reloading(), and the routine would otherwise carry on with the reload.
    setReloading(false);
    stopRoutine("Reload");
    eng::Animation* weaponAnim = WeaponAnimationComponent.get();
    if (!wholeMagazine()) {
        bulletsReloaded = 0;
        // A time well in the past makes later comparisons treat the reload as long over. At time 0
        // with a reloadLastTime of 2, the window ended at -14, so lastReload is false.
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
        if (auto* s = clip(weaponAnim, "Neutral")) {
            s->setSpeed(1.5f);
            weaponAnim->play("Neutral");
        }
    }
    for (const char* name : {"CameraReloadMP5", "CameraReloadAK47", "CameraReloadPistol", "CameraReloadSingle",
                             "CameraSwitch"})
        jumpToEnd(CameraAnimationComponent.get(), name);
    // A magazine reload that is more than half done counts as complete. With a reloadTime of 2
    // started at 10, a cancel at 11.2 fills the magazine, while one at 10.8 does not.
    // sprintReloadState prevents a second fill until raisedOrLowered() clears it.
    if (wholeMagazine() && t > reloadStartTime + reloadTime * 0.5f && !sprintReloadState) {
        fillMagazine();
        sprintReloadState = true;
    } else {
        if (otherfx) {
            otherfx->stop();
            otherfx->clip = {};
        }
        if (wholeMagazine())
            if (auto* s = clip(weaponAnim, "Reload")) {
                // A negative speed plays the clip backwards, so the hands undo the unfinished
                // reload at one and a half times its normal pace.
                s->setSpeed(reloadAnimSpeed * -1.5f);
                weaponAnim->crossFade("Reload", 0.35f);
            }
    }
}

// Returns true when the weapon is lowered and can't fire, and sets canShoot to match. A weapon
// hidden for a reason other than climbing returns false and keeps canShoot on.
bool WeaponBehavior::raisedOrLowered()
{
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    Ironsights& iron = *IronsightsComponent;
    const KitInput& input = *InputComponent;
    if (walker.hideWeapon) {
        clearPullState();
        hideAnimState = true;
        if (walker.lowerGunForClimb) {
            iron.climbMove = isMelee() ? -1.4f : -0.4f;
            canShoot = false;
            sprintState = false;
            return true;
        }
        // sprintState is false while the weapon is lowered, so recoveryTime is stamped once on
        // leaving that state and not again on each hidden frame.
        if (!sprintState) {
            recoveryTime = now();
            sprintState = true;
        }
        canShoot = true;
        return false;
    }

    // First frame after being hidden: the Ready clip is jumped to its end, so the weapon comes
    // back in its finished pose without replaying the draw.
    if (hideAnimState && WeaponAnimationComponent) {
        if (clip(WeaponAnimationComponent.get(), "Ready")) {
            WeaponAnimationComponent->crossFade("Ready", 0.001f, eng::PlayMode::StopAll);
            jumpToEnd(WeaponAnimationComponent.get(), "Ready");
        }
        hideAnimState = false;
    }
    iron.climbMove = 0.0f;

    // Any one of these keeps the weapon up even with sprint active. Holding fire raises it unless
    // the player is prone, and a reload raises it unless reloading while sprinting is allowed.
    const bool raised = (!walker.sprintActive && !walker.prone) || (reloading() && !walker.sprintReload) ||
                        walker.crouched || (zoomed() && !isMelee()) || walker.cancelSprint ||
                        (!walker.grounded && walker.jumping) || walker.fallingDistance > 0.75f ||
                        (input.fireHold && !walker.prone);
    if (raised) {
        sprintState = true;
        canShoot = true;
        sprintReloadState = false;
        return false;
    }
    // Despite its name, true here means the weapon may stay raised. With forwardSprintOnly, pure
    // strafing (vertical 0) gives true and any forward or backward input gives false; without it,
    // only standing still gives true.
    const bool moving = vertical == 0.0f ? (walker.forwardSprintOnly || !walker.moving)
                                         : (!walker.forwardSprintOnly && !walker.moving);
    if (moving && (horizontal == 0.0f || !walker.prone)) {
        if (!sprintState) recoveryTime = now();
        sprintState = true;
        canShoot = true;
        return false;
    }
    sprintState = false;
    canShoot = false;
    return true;
}

// Gives one click per trigger pull: cantFireState is spent by the click and restored only when the
// trigger is let go. It needs both magazine and reserve empty, and is skipped for weapons that
// strike when out of ammo.
void WeaponBehavior::emptyClick(bool lowered)
{
    if (!InputComponent->fireHold) {
        cantFireState = true;
        // fireInput() uses this flag to block release-fired weapons, so letting go of the trigger
        // is what unblocks them.
        waterFireState = false;
        return;
    }
    if (!lowered && cantFireState && bulletsLeft < 1 && doReload && ammo < 1 && !meleeIfNoAmmo &&
        outOfSprintPose()) {
        playClick();
        shooting = false;
        cantFireState = false;
    }
}

// fireModeState limits a held button to one switch. With burstAndAuto the presses run from semi to
// burst, then to automatic, then back to semi; without it they only toggle semiAuto.
void WeaponBehavior::fireModeSwitch()
{
    const KitInput& input = *InputComponent;
    if (!input.fireModePress && !input.xboxDpadUpPress) {
        fireModeState = true;
        return;
    }
    if (!fireModeState || !canShoot || reloading() || !outOfSprintPose()) return;
    // Done before the fireModeSelectable test, so a press drops a running burst or a pending
    // release shot even on a weapon with a single mode.
    burstState = false;
    burstShotsFired = 0;
    doReleaseFire = false;
    if (!fireModeSelectable) return;
    if (semiAuto) {
        semiAuto = false;
        if (burstAndAuto && !burstFire) burstFire = true;
        muzzleFlashReduction = projectileCount >= 2 ? 2.0f : 6.5f;
    } else {
        if (burstAndAuto && burstFire) burstFire = false;
        else semiAuto = true;
        muzzleFlashReduction = projectileCount >= 2 ? 2.0f : 3.5f;
    }
    fireModeState = false;
    playClick();
}

// Acts only when the pose changes, tracked by sprintAnimState. Restarting the cross-fade every
// frame would keep the clip from progressing, and sprintSwitchTime has to hold the moment of the
// change.
void WeaponBehavior::sprintClip()
{
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const bool outOfSprint = canShoot || walker.hideWeapon || walker.crouched ||
                             (walker.midPos < walker.standingCamHeight && walker.proneRisen) || reloading() ||
                             walker.cancelSprint || !walker.moving;
    eng::Animation* anim = AnimationComponent.get();
    eng::AnimationState* s = clip(anim, sprintClipName());
    if (outOfSprint && sprintAnimState) {
        if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = now();
        if (s) {
            if (PistolSprintAnim) {
                // Time can run on past the end of the clip. A value such as 3.2 is pulled back to
                // 1.0, so that reverse play starts moving at once and doesn't first count back
                // through the excess.
                if (s->normalizedTime() > 1.0f) s->setNormalizedTime(1.0f);
                s->setSpeed(-4.0f);
            } else {
                if (s->normalizedTime() > 0.0f) s->setNormalizedTime(1.0f);
                s->setSpeed(-2.0f);
            }
            anim->crossFade(sprintClipName(), 0.35f);
        }
        sprintAnimState = false;
    } else if (!outOfSprint && !sprintAnimState) {
        if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = now();
        if (s) {
            if (s->normalizedTime() < 0.0f) s->setNormalizedTime(0.0f);
            anim->crossFade(sprintClipName(), 0.35f);
        }
        sprintAnimState = true;
        if (PlayerWeaponsComponent && PlayerWeaponsComponent->switching && reloading())
            if (clip(WeaponAnimationComponent.get(), "Reload")) WeaponAnimationComponent->crossFade("Reload", 0.35f);
    }
}

// --- Phase B -----------------------------------------------------------------

void WeaponBehavior::phaseB()
{
    const float scale = engine().time().timeScale();
    // Shots and reloads drop in pitch in slow motion.
    if (otherfx) otherfx->pitch = scale;
    if (firefx) firefx->pitch = firePitch * scale;
    const float shotPitch = firefx ? firefx->pitch : firePitch * scale;
    if (autoFireAsource1) autoFireAsource1->pitch = shotPitch;
    if (autoFireAsource2) autoFireAsource2->pitch = shotPitch;
    // Has to follow the pitch writes above, so that a time scale of 0 reaches the audio sources
    // before the rest of the frame is skipped.
    if (scale <= 0.0f) return;

    const float hitPoints = FPSPlayerComponent->hitPoints;
    // The order matters: holdToThrow() sets doReleaseFire and offhandMelee() sets meleeActive,
    // both read by fireInput(), which in turn sets the burstState that burstContinuation() fires
    // from in the same frame.
    if (!unarmed && hitPoints > 0.0f) {
        fadeMuzzleFlash();
        reloadButton();
        holdToThrow();
        offhandMelee();
        fireInput();
        burstContinuation();
        if (now() - shootStartTime > 0.2f) shooting = false;
    }
    if (!unarmed && hitPoints <= 0.0f) {
        eng::Animation* anim = WeaponAnimationComponent.get();
        if (doReleaseFire) {
            if (clip(anim, "Pull")) anim->stop("Pull");
            if (PlayerWeaponsComponent) PlayerWeaponsComponent->offhandThrowActive = false;
        }
        if (clip(anim, "Fire")) anim->stop("Fire");
    }
    updateGunAngles();
    updateFlashlight();
}

// Tops up a partly used magazine on request, for example 12 of 30 rounds. It is ignored while the
// trigger is held, with no reserve left, or before fireRate has passed since the last shot.
void WeaponBehavior::reloadButton()
{
    const KitInput& input = *InputComponent;
    if (!input.reloadPress || reloading() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip ||
        now() - shootStartTime <= fireRate || input.fireHold)
        return;
    sprintReloadState = true;
    // Between a shot and the end of the following ready sequence the fire
    // lock is off, so the button does nothing then.
    if (canFireLock()) {
        startReload();
        setCanFire(true);
    }
}

// Runs a throw in stages: pull while held, release once the pull has lasted long enough, then set
// doReleaseFire so that fireInput() calls Fire(). Each stage is guarded by a flag and a time
// stamp, as this is called every frame.
void WeaponBehavior::holdToThrow()
{
    PlayerWeapons* pw = PlayerWeaponsComponent.get();
    if (!fireOnRelease || ammo <= 0 || meleeActive || (pw && pw->displayingGrenade) ||
        FPSWalkerComponent->holdingObject)
        return;
    const KitInput& input = *InputComponent;
    const float t = now();
    const bool offhand = pw && pw->offhandThrowActive;
    const bool isGrenade = pw && pw->grenadeWeapon == weaponNumber;
    // During an offhand throw the trigger does not count, and the pull is driven by
    // pullGrenadeState on the grenade weapon alone.
    const bool pulling = ((input.fireHold && !offhand) || (isGrenade && pw->pullGrenadeState)) &&
                         t - shootStartTime > fireRate && t > releaseTimer + releaseTime;
    eng::Animation* weaponAnim = WeaponAnimationComponent.get();
    eng::Animation* camAnim = CameraAnimationComponent.get();

    if (pulling) {
        if (fireHoldTimer < maxHoldTime) {
            fireHoldTimer += engine().time().deltaTime();
            // Charge as a share of the full hold: with a maxHoldTime of 2, holding for 0.5 seconds
            // gives 0.25. offhandMelee() refuses to strike unless this is 0.
            fireHoldMult = fireHoldTimer / maxHoldTime;
        }
        // releaseAnimState stays set until the throw is over, so testing both flags keeps a new
        // pull from starting during the release.
        if (!pullAnimState && !releaseAnimState) {
            if (eng::AnimationState* s = clip(weaponAnim, "Pull")) {
                s->setLayer(1);
                weaponAnim->rewind("Pull");
                s->setSpeed(PullAnimSpeed * (offhand ? 1.25f : 1.0f));
                weaponAnim->crossFade("Pull", 0.35f);
            }
            if (doCamPullAnim1) rewindSpeedFade(camAnim, "CameraMeleeSwingRight", CamPullAnim1speed, 0.35f);
            if (doCamPullAnim2) rewindSpeedFade(camAnim, "CameraSwitch", CamPullAnim2speed, 0.1f);
            if (!pullSnd.empty() && otherfx) {
                otherfx->volume = 1.0f;
                otherfx->playOneShot(pullSnd, 1.0f);
            }
            pullTimer = t;
            pullAnimState = releaseAnimState = fireOnReleaseState = true;
            doReleaseFire = false;
        }
        if (isGrenade && pw->pullGrenadeState && !input.grenadeHold) pw->pullGrenadeState = false;
    } else if (fireOnReleaseState && t > pullTimer + pullTime && t > startTime + readyTimeAmt) {
        pullAnimState = false;
        releaseTimer = t;
        if (!(reloading() && doReload)) {
            if (eng::AnimationState* s = clip(weaponAnim, "Fire")) {
                s->setTime(0.0f);
                s->setLayer(1);
                weaponAnim->rewind("Fire");
                s->setSpeed(fireAnimSpeed);
                weaponAnim->crossFade("Fire", 0.15f, eng::PlayMode::StopAll);
            }
            if (doCamReleaseAnim1) rewindSpeedFade(camAnim, "CameraMeleeSwingRight", CamReleaseAnim1speed, 0.35f);
            if (doCamReleaseAnim2) rewindSpeedFade(camAnim, "CameraSwitch", CamReleaseAnim2speed, 0.1f);
        }
        fireOnReleaseState = false;
    }

    // The shot is held back by releaseTime to match the throwing motion. With 0.3, doReleaseFire
    // is set just over 0.3 seconds after the release began, unless a reload is running.
    if (!fireOnReleaseState && t > releaseTimer + releaseTime) {
        if (releaseAnimState) {
            if (!(reloading() && doReload)) {
                doReleaseFire = true;
                if (otherfx) otherfx->stop();
            }
            releaseAnimState = false;
        }
        if (offhand && isGrenade) pw->grenadeThrownState = true;
    }
}

// Starts a melee strike with any weapon that allows it, and ends it after meleeAttackTime. Looking
// down past -70 degrees rules it out unless allowDownwardMelee is set.
void WeaponBehavior::offhandMelee()
{
    const SmoothMouseLook* look = MouseLookComponent.get();
    const float pitch = look ? look->inputY : 0.0f;
    if (!offhandMeleeAttack || FPSWalkerComponent->holdingObject || !(pitch > -70.0f || allowDownwardMelee)) return;
    const KitInput& input = *InputComponent;
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const float t = now();
    const bool offhandThrow = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
    // The trigger also asks for a strike when meleeIfNoAmmo is set and a non-melee weapon has
    // neither loaded rounds nor reserve.
    const bool asked =
        input.meleePress || (meleeIfNoAmmo && !isMelee() && ammo == 0 && bulletsLeft == 0 && input.firePress);
    if (asked && !meleeActive && t - shootStartTime > fireRate && t > lastMeleeTime + meleeAttackTime &&
        !offhandThrow && fireHoldMult == 0.0f && t > startTime + readyTimeAmt && !(walker.prone && walker.moving) &&
        !burstState) {
        // Set before Fire() is called below. It also makes fireInput() hold back ordinary shots
        // later in this frame and until the strike is over.
        meleeActive = true;
        lastMeleeTime = t;
        meleeBlendState = true;
        lastFireTime = 0.0;
        nextFireTime = 0.0;
        // A strike gives up any reload in progress; its routine, flag, sound and clips are all
        // ended so that none of them runs on under the melee.
        stopRoutine("Reload");
        setReloading(false);
        if (otherfx) {
            otherfx->stop();
            otherfx->clip = {};
        }
        eng::Animation* camAnim = CameraAnimationComponent.get();
        if (clip(camAnim, "Reload")) camAnim->rewind("Reload");
        jumpToEnd(WeaponAnimationComponent.get(), "Reload");
        jumpToEnd(WeaponAnimationComponent.get(), "Fire");
        for (const char* name : {"CameraReloadAK47", "CameraReloadPistol", "CameraReloadMP5"})
            if (clip(camAnim, name)) camAnim->rewind(name);
        Fire();
    }
    if (t > lastMeleeTime + meleeAttackTime) {
        meleeActive = false;
        // meleeBlendState makes the return to the Ready pose happen once per strike, and only on
        // weapons that do not reload by whole magazine.
        if (meleeBlendState && !wholeMagazine()) {
            if (clip(WeaponAnimationComponent.get(), "Ready")) {
                WeaponAnimationComponent->crossFade("Ready", 0.35f);
                jumpToEnd(WeaponAnimationComponent.get(), "Ready");
            }
            meleeBlendState = false;
        }
    }
}

void WeaponBehavior::fireInput()
{
    const KitInput& input = *InputComponent;
    // A release-fired weapon goes on past this test with the trigger up, because its shot comes
    // after the button is let go.
    if (!input.fireHold && !fireOnRelease) {
        semiState = false;
        burstHold = false;
        return;
    }
    if (fireOnRelease && !doReleaseFire) {
        semiState = false;
        burstHold = false;
        return;
    }
    const bool latch = fireOnRelease ? waterFireState : meleeActive;
    if (latch) {
        semiState = false;
        burstHold = false;
        return;
    }
    if (!semiAuto && !burstFire) {
        Fire();  // its own timing limits the rate
    } else if (burstFire) {
        // Only marks the burst as started; burstContinuation() does the firing. burstHold stays
        // set while the trigger is held, so one pull can't start a second burst.
        if (!burstState && !burstHold) {
            burstState = true;
            if (burstShotsFired < burstShots) burstHold = true;
        }
    } else if (!semiState) {
        Fire();
        // Cleared only when firing input ends or is blocked, which limits semi-automatic fire to
        // one call per pull.
        semiState = true;
    }
}

// Asks for shots each frame until burstShotsFired reaches burstShots, even if the trigger has been
// let go. With burstShots at 3 it calls Fire() at counts 0, 1 and 2, and resets at 3. The count is
// not advanced here.
void WeaponBehavior::burstContinuation()
{
    if (!burstState || !burstFire) return;
    const eng::AnimationState* sprint = clip(AnimationComponent.get(), "RifleSprinting");
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    if (!canShoot || reloading() || switching || (sprint && sprint->normalizedTime() > 0.35f) ||
        now() < startTime + readyTimeAmt) {
        burstState = false;
        burstShotsFired = 0;
    }
    // A reset burst still calls Fire once this frame; Fire applies its own gates.
    if (burstShotsFired < burstShots) {
        Fire();
    } else {
        burstState = false;
        burstShotsFired = 0;
    }
}

// Each axis keeps its own velocity between frames. The angle variant takes the short way round, so
// 350 to 10 turns by 20 degrees, and the test for a zero time step protects the smoothing from
// dividing by it.
void WeaponBehavior::updateGunAngles()
{
    const float dt = engine().time().smoothDeltaTime();
    if (dt <= 0.0f || unarmed) return;
    gunAngles.x = eng::SmoothDampAngle(gunAngles.x, gunAnglesTarget.x, gunAngleVel.x, 0.14f, dt);
    gunAngles.y = eng::SmoothDampAngle(gunAngles.y, gunAnglesTarget.y, gunAngleVel.y, 0.14f, dt);
    gunAngles.z = eng::SmoothDampAngle(gunAngles.z, gunAnglesTarget.z, gunAngleVel.z, 0.14f, dt);
    transform().setLocalEulerAngles(gunAngles);
}

void WeaponBehavior::updateFlashlight()
{
    if (!useLight) return;
    if (spot && lightBaseObj) {
        eng::Quat rot = lightBaseObj->rotation();
        // Multiplying on the right turns the light about the base object's own up axis, not the
        // world's.
        if (flipLightFacing) rot = rot * eng::AngleAxis(180.0f, eng::Axes::Up);
        spot->transform().setRotation(rot);
    }
    const KitInput& input = *InputComponent;
    if (input.flashlightPress || (input.zoomPress && useZoomSwitch)) {
        playClick();
        lightOn = !lightOn;
        if (lightConeMesh) lightConeMesh->setEnabled(lightOn);
        if (spot) spot->setEnabled(lightOn);
        if (point) point->setEnabled(lightOn);
    }
}

// --- Late: weapon roll -------------------------------------------------------

void WeaponBehavior::lateUpdate()
{
    const eng::Time& t = engine().time();
    if (!doWeaponRoll || t.timeScale() <= 0.0f || t.deltaTime() <= 0.0f) return;
    if (!FPSPlayerComponent || !FPSWalkerComponent || !IronsightsComponent || !weaponMesh) return;
    weaponRoll();
}

// Works out a roll step for this frame, not a final angle: rotateAround() adds rollRot to the
// current pose, and the pull towards the neutral roll keeps the steps from piling up.
void WeaponBehavior::weaponRoll()
{
    const FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    const Ironsights& iron = *IronsightsComponent;
    const FPSPlayer& player = *FPSPlayerComponent;
    const float smoothDt = engine().time().smoothDeltaTime();

    if (walker.canRun) rollBobAmt = sprintRollBob;
    else if (!player.zoomed || reloading() || isMelee()) rollBobAmt = walkRollBob;
    else rollBobAmt = zoomRollBob;

    rollSmoothSpeedAmt = isMelee() && player.zoomed ? 0.2f : rollSmoothSpeed;

    // Firing cancels the lean until fireRate has passed. After that a possible backstab takes
    // precedence over the blocking pose.
    if (now() - shootStartTime <= fireRate) weapRollAmt = 0.0f;
    else if (zoomIsBlock && player.zoomed) weapRollAmt = player.canBackstab ? backstabRoll : blockRoll;
    else weapRollAmt = player.canBackstab ? backstabRoll : 0.0f;

    strafeSmoothed += (walker.inputX - strafeSmoothed) * std::min(1.0f, smoothDt * 7.0f);

    eng::Transform& mesh = weaponMesh->transform();
    // How far the model has to turn back to its neutral roll; rolling by a
    // positive angle about the forward axis raises the local roll, so this
    // term pulls the pose back each frame.
    rollNeutralAngle = eng::DeltaAngle(mesh.localEulerAngles().z, initialRollAngle + weapRollAmt);

    // Scales per-frame amounts to a rate of 60 frames per second: 1 at 60, 2 at 30, so the roll
    // speed hardly depends on the frame rate.
    const float k = smoothDt * 60.0f;
    float target = k * rollNeutralAngle * rollSmoothSpeedAmt;
    if (!player.zoomed || zoomIsBlock) {
        const float bob = iron.HorizontalBob ? iron.HorizontalBob->dampOrg : 0.0f;
        target += k * rollSwayAmt * iron.side - strafeRoll * k * strafeSmoothed + k * bob * -2.5f * rollBobAmt;
    } else {
        // Rolling about a pivot away from the mesh origin also shifts its position. While aiming,
        // that drift is drawn back at 0.05 units per second, and sway, strafe and bob are left
        // out.
        mesh.setLocalPosition(eng::MoveTowards(mesh.localPosition(), weaponMeshInitalPos, 0.05f * smoothDt));
    }
    rollRot = eng::SmoothDampAngle(rollRot, target, rollVel, smoothDt, engine().time().deltaTime());

    // The muzzle flash is preferred as the roll axis, then the shot origin. With neither, the
    // smoothed roll is still updated but the mesh isn't turned.
    const eng::Transform* pivot = muzzleFlash ? muzzleFlash.get() : shotOrigin.get();
    if (pivot) mesh.rotateAround(pivot->position(), pivot->forward(), rollRot);
}
