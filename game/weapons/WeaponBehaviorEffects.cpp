// The felt and visible side of a gunshot: camera kick and view climb, the
// muzzle flash, light and smoke puff with their fades, the barrel smoke after
// a string of shots, and the ejected shell.
#include "game/weapons/WeaponBehavior.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/CameraControl.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/KitInput.h"
#include "game/kit/ObjectPool.h"
#include "game/kit/ShellEjection.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/VisibleBody.h"
#include "game/kit/WeaponPivot.h"
#include "game/weapons/PlayerWeapons.h"

#include <algorithm>
#include <cmath>

// Null means there is no visible body or no weapon mesh. Callers must handle that: castBullet then
// starts the tracer at head height, and SpawnShell uses the first-person ejection points.
eng::Transform* WeaponBehavior::thirdPersonWeapon() const
{
    if (!VisibleBodyComponent || !VisibleBodyComponent->weaponMesh) return nullptr;
    return &VisibleBodyComponent->weaponMesh->transform();
}

// Draws this shot's random kick, turns the camera part of the way at once and hands the rest to
// the mouse look as recoil. It runs inside FireOneShot, before Fire raises bulletsJustFired, so
// the count here covers only the earlier shots of the string.
void WeaponBehavior::WeaponKick()
{
    if (thirdPerson()) return;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool prone = walker && walker->prone;
    // Aiming or lying prone gives the plain kick. From the hip the up and side kick grow by 1.75,
    // or 2.75 when moving crouched, while the roll is halved.
    if (!isMelee() && (zoomed() || prone)) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
    } else {
        kickRollAmt = kickRoll * 0.5f;
        const bool crouchMoving = walker && walker->crouched && (horizontal != 0.0f || vertical != 0.0f);
        const float factor = crouchMoving ? 2.75f : 1.75f;
        kickUpAmt = kickUp * factor;
        kickSideAmt = kickSide * factor;
    }

    eng::Random& rnd = engine().random();
    const float side = rnd.range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
    // The upward range starts at 1.5 times the amount, so the view climbs on every shot instead of
    // sometimes dipping. A kickUp of 2 from the hip gives kickUpAmt 3.5 and a kick between 5.25
    // and 7 degrees.
    const float up = rnd.range(1.5f * kickUpAmt, 2.0f * kickUpAmt);

    SmoothMouseLook* look = MouseLookComponent.get();
    const bool dz = look && look->dzAiming;
    if (!dz) {
        const float v = rnd.value();
        // Either sign is equally likely, but the size is at least half of kickRollAmt, so the roll
        // never comes out near zero. With kickRollAmt 2, randZkick lands between 1.5 and 3 or
        // between -3 and -1.5.
        const float r = v > 0.5f ? rnd.range(0.5f * kickRollAmt, kickRollAmt) : rnd.range(-kickRollAmt, -0.5f * kickRollAmt);
        randZkick = 1.5f * r;
    }

    if (eng::Transform* cam = mainCamTransform.get()) {
        const eng::Vec3 e = cam->localEulerAngles();  // each in [0, 360)
        kickRotation = eng::Euler(e.x - up, e.y - side, e.z);
        // Only a tenth of the turn is applied here, so a 6 degree kick moves the view by about 0.6
        // degrees.
        cam->setLocalRotation(eng::Slerp(cam->localRotation(), kickRotation, 0.1f));
    }

    if (!useViewClimb || dz || !look) return;
    if (useRecoilIncrease) {
        float g = 1.2f;
        // Growth starts once the earlier shots outnumber shotsBeforeRecoil. With 5 fired, a
        // threshold of 3 and viewKickIncrease 1.2, the exponent is 1 and g is 3. A larger
        // viewKickIncrease makes the growth slower, and prone holds g at 0.5 however long the
        // burst.
        if (bulletsJustFired > shotsBeforeRecoil && !prone)
            g = std::pow(float(bulletsJustFired - shotsBeforeRecoil + 1), 1.2f / viewKickIncrease);
        else if (prone)
            g = 0.5f;
        if (viewClimbUp > 0.0f) look->recoilY += g / 6.0f * (up * 0.125f * viewClimbUp);
        // viewClimbRight is added outside the random side term, so it pulls the same way on every
        // shot while viewClimbSide wanders to both sides.
        if (viewClimbSide > 0.0f || viewClimbRight > 0.0f)
            look->recoilX += g * 0.5f * (side * 0.25f * viewClimbSide + viewClimbRight);
    } else {
        if (viewClimbUp > 0.0f) look->recoilY += up * 0.125f * viewClimbUp;
        if (viewClimbSide > 0.0f || viewClimbRight > 0.0f) look->recoilX += side * 0.25f * viewClimbSide + viewClimbRight;
    }
}

// The z offset follows the weapon's look direction, while x and y follow the camera's axes.
// Leaving out x and y when zoomed keeps the smoke in line with the sight.
void WeaponBehavior::placeSmokeEmitter(eng::ParticleEmitter& emitter, const eng::Vec3& offset, bool withSideAndUp) const
{
    const eng::Transform* cam = mainCamTransform.get();
    eng::Vec3 p = cameraPosition() + cameraForward() * smokeForward + weaponLookDirection * offset.z;
    if (withSideAndUp && cam) p += cam->right() * offset.x + cam->up() * offset.y;
    emitter.transform().setPosition(p);
}

// Sets the starting brightness that fadeMuzzleFlash then drains frame by frame. Without a
// muzzleFlash transform there is no light or smoke either.
void WeaponBehavior::MuzzFlash()
{
    if (!muzzleFlash) return;
    const bool underwater = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;
    eng::Random& rnd = engine().random();
    // With the breath held under water the shot gives no light and no smoke, only a flash in the
    // water's tint.
    if (!underwater) {
        if (eng::Light* light = muzzleLightComponent.get()) {
            light->setEnabled(true);
            light->intensity = 8.0f;
        }
        if (useMuzzleSmoke && muzzleSmokeParticles) {
            muzzleSmokeColor.a = muzzleSmokeAlpha;
            if (muzzleSmokeComponent) muzzleSmokeComponent->startColor = muzzleSmokeColor;
            eng::ParticleEmitter& smoke = *muzzleSmokeParticles;
            placeSmokeEmitter(smoke, muzzleSmokeOffset, !zoomed());
            smoke.emit(eng::RoundHalfEven(smoke.emitRate));
        }
    }

    eng::Color c{1, 1, 1, 1};
    if (underwater && PlayerWeaponsComponent) {
        const eng::Color& water = PlayerWeaponsComponent->waterMuzzleFlashColor;
        c = {water.r, water.g, water.b, 1.0f};
    }
    // This alpha is kept in muzzleFlashColor as the starting point of the fade, so it also decides
    // how long the flash lasts.
    c.a = rnd.range(0.4f, 0.5f);
    muzzleFlashColor = c;
    setFlashTint(c);
    // A random roll about the forward axis keeps successive flashes from looking alike.
    muzzleFlash->setLocalRotation(eng::AngleAxis(rnd.value() * 360.0f, eng::Axes::Forward));
    if (muzzleRendererComponent) muzzleRendererComponent->setEnabled(true);
}

void WeaponBehavior::fadeMuzzleFlash()
{
    const float dt = engine().time().deltaTime();
    if (!muzzleFlash || thirdPerson()) {
        if (muzzleRendererComponent) muzzleRendererComponent->setEnabled(false);
    } else if (muzzleRendererComponent && muzzleRendererComponent->enabled()) {
        if (muzzleFlashColor.a > 0.0f) {
            muzzleFlashColor.a = std::max(0.0f, muzzleFlashColor.a - muzzleFlashReduction * dt);
            setFlashTint(muzzleFlashColor);
        }
        if (muzzleFlashColor.a <= 0.0f) muzzleRendererComponent->setEnabled(false);
    }

    eng::Light* light = muzzleLightComponent.get();
    if (muzzleLightObj && light && !thirdPerson() && light->enabled()) {
        // The light keeps full strength until muzzleLightDelay has passed since shootStartTime.
        // From 8, a muzzleLightReduction of 80 then takes a tenth of a second to put it out.
        if (light->intensity > 0.0f && now() - shootStartTime > muzzleLightDelay)
            light->intensity -= muzzleLightReduction * dt;
        if (light->intensity <= 0.0f) light->setEnabled(false);
    }
}

// Works in two states: idle until a long enough string has ended, then emitting inside a
// half-second window. The call that arms it emits nothing; smoke starts with the next call.
void WeaponBehavior::barrelSmoke()
{
    const float t = now();
    if (!emitBarrelSmoke) {
        // The quarter second without a shot marks the end of the string, so smoke does not start
        // between the rounds of quick automatic fire.
        if (t - shootStartTime > 0.25f && barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots) {
            emitBarrelSmoke = true;
            barrelSmokeTime = t;
        }
        return;
    }
    if (t >= barrelSmokeTime + 0.5f) {
        emitBarrelSmoke = false;
        return;
    }
    const bool fireHold = InputComponent->fireHold;
    // With fire still held, smoke waits until 0.1 seconds after the last shot, unless the weapon
    // is reloading.
    const bool trigger = !fireHold || reloading() || (fireHold && t - shootStartTime > 0.1f);
    // A recent melee attack or a sprint holds the smoke back, but the window keeps running
    // meanwhile.
    if (!trigger || t <= lastMeleeTime + 2.0f * meleeAttackTime || FPSWalkerComponent->sprintActive) return;
    if (!barrelSmokeParticles) return;
    const bool deadzone = WeaponPivotComponent && WeaponPivotComponent->deadzoneZooming;
    eng::ParticleEmitter& smoke = *barrelSmokeParticles;
    placeSmokeEmitter(smoke, barrelSmokeOffset, !zoomed() || deadzone);
    smoke.emit(eng::RoundHalfEven(smoke.emitRate));
}

// Fire starts this and does not wait for it. The shell is taken from the pool, linked to its
// owners, parented, scaled and pushed, in that order.
eng::Routine WeaponBehavior::SpawnShell()
{
    if (shellEjectDelay > 0.0f) co_await eng::Wait(shellEjectDelay);

    // View and zoom are read after the delay, so a change made while waiting decides which
    // ejection point is used.
    const bool tp = thirdPerson();
    const bool deadzone = WeaponPivotComponent && WeaponPivotComponent->deadzoneZooming;
    eng::Transform* point = nullptr;
    if (tp && thirdPersonWeapon())
        point = thirdPersonWeapon();
    else if (shellEjectPositionZoom && zoomed() && !deadzone)
        point = shellEjectPositionZoom.get();
    else
        point = shellEjectPosition.get();
    if (!point) co_return;
    shellEjectPos = point;

    ObjectPool* pool = engine().findObjectOfType<ObjectPool>();
    eng::GameObject* spawned = pool ? pool->SpawnPooledObj(shellRBPoolIndex, point->position(), point->rotation()) : nullptr;
    shell = spawned;
    if (!spawned) co_return;

    ShellEjection* ejection = spawned->getComponent<ShellEjection>();
    eng::Rigidbody* body = spawned->getComponent<eng::Rigidbody>();
    if (ejection) {
        ejection->playerObj = playerObj;
        ejection->dzAiming = MouseLookComponent && MouseLookComponent->dzAiming;
        ejection->PlayerRigidbodyComponent = playerObj ? playerObj->getComponent<eng::Rigidbody>() : nullptr;
        ejection->WeaponBehaviorComponent = this;
        ejection->RigidbodyComponent = body;
        ejection->FPSPlayerComponent = FPSPlayerComponent;
        ejection->gunObj = &gameObject();
        ejection->RBPoolIndex = shellRBPoolIndex;
    }
    // Also when the zoom point was used.
    if (shellEjectPosition && shellEjectPosition->parent()) spawned->transform().setParent(shellEjectPosition->parent());

    // Set after parenting, so this is the final scale relative to the parent.
    if (!tp) spawned->transform().setLocalScale(shellScale);
    else spawned->transform().setLocalScale(shellScale.x > 3.0f ? shellScale * 0.75f : shellScale * 2.0f);

    eng::Random& rnd = engine().random();
    const float r1 = rnd.value();
    const float r2 = rnd.value();
    const float r3 = rnd.value();
    // The direction is not normalised, so these random factors vary the strength of the throw as
    // well as its angle.
    shellEjectDirection = {shellSide * (0.7f + 0.4f * r1), shellUp * (0.6f + 0.5f * r2), shellForward * (0.4f + 0.2f * r3)};
    if (body) {
        float strength = shellForce;
        if (tp && shellScale.x <= 3.0f) strength *= 1.5f;
        body->addForce(transform().transformDirection(shellEjectDirection) * strength, eng::ForceMode::Impulse);
    }
    // Comes last, when the links, parent, scale and impulse are all in place.
    if (ejection) ejection->InitializeShell();
}
