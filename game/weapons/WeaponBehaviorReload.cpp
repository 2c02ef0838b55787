// Refilling the magazine (whole, or a step of bulletsToReload at a time) and
// coming back to readiness: the ready sequence is also the sniper rifle's
// re-chambering step, which widens the view, closes the scope picture, plays
// the ready sound and clip, reopens the scope and releases the fire lock.
#include "game/weapons/WeaponBehavior.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/KitInput.h"
#include "game/kit/MissionHooks.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/RifleFitting.h"

#include <cmath>

namespace {
// The field of view of the ready sequence while the scope picture is closed.
constexpr float kUnscopedFov = 65.0f;
}

bool WeaponBehavior::CheckForReload()
{
    if (reloading() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip) return false;
    const bool fireHold = InputComponent && InputComponent->fireHold;
    if (!(now() - shootStartTime > fireRate && !fireHold)) return false;
    sprintReloadState = true;
    if (megNo == 3) {
        startReload();
        setCanFire(true);
    }
    return true;  // also for grades that start nothing here
}

void WeaponBehavior::CancelWeaponPull() { clearPullState(); }

void WeaponBehavior::fillMagazine()
{
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (ammo >= bulletsNeeded) {
        ammo -= bulletsNeeded;
        bulletsLeft = bulletsPerClip;
    } else {
        bulletsLeft += ammo;
        ammo = 0;
    }
}

eng::Routine WeaponBehavior::Reload()
{
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool fastSprint = walker && walker->sprintActive &&
                            (std::abs(horizontal) > 0.75f || std::abs(vertical) > 0.75f) && !walker->cancelSprint &&
                            !walker->sprintReload;
    if (meleeActive || sinceLevelLoad() <= 2.0f || fastSprint || (walker && walker->hideWeapon) || ammo <= 0)
        co_return;

    eng::Animation* weaponAnim = WeaponAnimationComponent.get();
    eng::Animation* camAnim = CameraAnimationComponent.get();
    if (wholeMagazine()) {
        if (otherfx) {
            otherfx->volume = 1.0f;
            otherfx->clip = reloadSnd;
            otherfx->play();
        }
        const char* camClip = PistolSprintAnim                                            ? "CameraReloadPistol"
                              : (weaponNumber >= 5 && weaponNumber <= 7) ? "CameraReloadAK47"
                                                                         : "CameraReloadMP5";
        rewindSpeedFade(camAnim, camClip, 1.0f, 0.35f);
        rewindSpeedFade(weaponAnim, "Reload", reloadAnimSpeed, 0.35f);
    }

    setReloading(true);
    reloadStartTime = now();
    burstState = false;
    burstShotsFired = 0;

    // The first step of a bullet-by-bullet reload loads at once.
    if (wholeMagazine() || bulletsReloaded >= 1) co_await eng::Wait(reloadTime);

    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (wholeMagazine()) {
        setReloading(false);
        fillMagazine();
        co_return;
    }

    const int step = bulletsToReload;
    const int needed = bulletsNeeded;
    if (needed < step) {
        if (ammo >= needed) {
            ammo -= needed;
            bulletsLeft = bulletsPerClip;
            bulletsReloaded += step;
        } else {
            bulletsLeft += ammo;
            ammo = 0;
        }
    } else if (ammo >= step) {
        ammo -= step;
        bulletsLeft += step;
        bulletsReloaded += step;
    } else {
        bulletsLeft += ammo;
        ammo = 0;
    }

    if (needed <= 0) {
        setReloading(false);
        bulletsReloaded = 0;
        co_return;
    }

    // The next step follows on its own for every grade (grade 3 also
    // releases the fire lock); fire, sprint, hiding or a switch cancel it.
    startReload();
    if (megNo == 3) setCanFire(true);

    {
        const float scale = engine().time().timeScale();
        if (step < needed && ammo > 0) {
            if (otherfx) otherfx->clip = reloadSnd;
            if (auto* s = clip(weaponAnim, "Reload")) s->setSpeed(shellRldAnimSpeed);
        } else {
            if (otherfx) otherfx->clip = reloadLastSnd;
            if (auto* s = clip(weaponAnim, "Reload")) s->setSpeed(1.0f);
            reloadLastStartTime = now();
            setReloading(false);
        }
        if (otherfx) {
            otherfx->volume = 1.0f;
            otherfx->pitch = engine().random().range(0.95f * scale, scale);
            otherfx->playOneShot(otherfx->clip, 1.0f / otherfx->volume);
        }
    }
    if (clip(weaponAnim, "Reload")) {
        weaponAnim->rewind("Reload");
        weaponAnim->crossFade("Reload", 0.35f);
    }
    rewindSpeedFade(camAnim, "CameraReloadSingle", 1.0f, 0.35f);
    reloadEndTime = now();
}

eng::Routine WeaponBehavior::InitialReady()
{
    co_await eng::Wait(0.5f);

    // Leave the scope picture while the bolt is worked.
    zoomFOV = kUnscopedFov;
    if (FPSPlayer* player = FPSPlayerComponent.get()) {
        if (player->ScopeZoom) player->ScopeZoom->setActive(false);
        if (player->ZoomCamera) player->ZoomCamera->setEnabled(true);
    }
    if (isOffhandThrow) {
        readyTimeAmt = readyTime * offhandThrowReadyMod;
        isOffhandThrow = false;
    } else {
        readyTimeAmt = readyTime;
        if (otherfx) {
            otherfx->volume = 1.0f;
            otherfx->playOneShot(readySnd, 1.0f / otherfx->volume);
        }
        if (!(PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive))
            rewindSpeedFade(WeaponAnimationComponent.get(), "Ready", readyAnimSpeed, 0.35f);
    }

    co_await eng::Wait(1.0f);

    if (FPSPlayer* player = FPSPlayerComponent.get(); player && player->zoomed) {
        if (player->ScopeZoom) player->ScopeZoom->setActive(true);
        if (player->ZoomCamera) player->ZoomCamera->setEnabled(false);
    }
    // Back to the field of view of the installed scope, zoomed or not, so the
    // next zoom-in looks through the scope again.
    float fov = kUnscopedFov;
    if (manager && RifleFitting::scopeFieldOfView(manager->scopeNo, fov)) {
        zoomFOV = fov;
        if (zoomStep >= 0 && zoomStep < int(zoomSteps.size())) zoomFOV = zoomSteps[size_t(zoomStep)];  // as dialled
    }

    co_await eng::Wait(0.3f);
    setCanFire(true);
}
