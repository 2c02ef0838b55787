/*
 * Prepares a weapon for use and publishes it to the engine's reflection and method tables.
 * Start-up follows links from the main camera to the player and its parts, reads the mesh, sound,
 * shading and muzzle parts, then brings the authored numbers into range. InitializeWeapon repeats
 * the link and sound steps on each draw, because the sound sources sit on the shared weapon
 * object, and then picks between the ready sequence and a reload. The small helpers tolerate
 * missing links, so an incomplete scene leaves the weapon idle instead of crashing it. The reload
 * flag lives in Ironsights, and the zoom flag and fire lock in FPSPlayer, so they are reached
 * through accessors.
 */
#include "game/weapons/WeaponBehavior.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Text.h"
#include "game/kit/AmmoText.h"
#include "game/kit/CameraControl.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/Ironsights.h"
#include "game/kit/KitInput.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/VisibleBody.h"
#include "game/kit/WeaponEffects.h"
#include "game/kit/WeaponPivot.h"
#include "game/weapons/PlayerWeapons.h"

#include <algorithm>

namespace {
// The layer a shot through water ignores on its second cast.
constexpr int kWaterIgnoredLayer = 18;
}

WeaponBehavior::WeaponBehavior() = default;
WeaponBehavior::~WeaponBehavior() = default;

// --- Small helpers -----------------------------------------------------------

float WeaponBehavior::now() const { return engine().time().time(); }

// Counts from the start of the level, unlike now(); InitializeWeapon uses it to hold back the draw
// sequence during the first two seconds.
float WeaponBehavior::sinceLevelLoad() const { return engine().time().timeSinceLevelLoad(); }

// Gives the sound hardware's clock when there is an audio system, otherwise the engine's unscaled
// clock, which slow motion or a pause does not stretch. Compare a time from here only with others
// from here, not with now().
double WeaponBehavior::audioClock() const
{
    if (auto* audio = engine().system<eng::AudioSystem>()) return audio->dspTime();
    return engine().time().unscaledTimeAsDouble();
}

// Without a CameraControl the view counts as first person.
bool WeaponBehavior::thirdPerson() const
{
    return CameraControlComponent && CameraControlComponent->thirdPersonActive;
}

bool WeaponBehavior::zoomed() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed; }

bool WeaponBehavior::reloading() const { return IronsightsComponent && IronsightsComponent->reloading; }

// The result tells the caller whether the flag was stored. Without Ironsights nothing is kept and
// reloading() goes on answering false.
bool WeaponBehavior::setReloading(bool on)
{
    if (!IronsightsComponent) return false;
    IronsightsComponent->reloading = on;
    return true;
}

// A missing player reads as a closed lock, so a weapon without its links cannot fire through this
// check.
bool WeaponBehavior::canFireLock() const { return FPSPlayerComponent && FPSPlayerComponent->CanFire; }

void WeaponBehavior::setCanFire(bool on)
{
    if (FPSPlayerComponent) FPSPlayerComponent->CanFire = on;
}

// Falls back to the weapon's own node when no camera was found, so callers get a usable point in
// either case; cameraForward does the same for the direction.
eng::Vec3 WeaponBehavior::cameraPosition() const
{
    return mainCamTransform ? mainCamTransform->position() : transform().position();
}

eng::Vec3 WeaponBehavior::cameraForward() const
{
    return mainCamTransform ? mainCamTransform->forward() : transform().forward();
}

// True while the sprint clip is in its first 35 percent, where the weapon is near its raised pose:
// 0.2 gives true, exactly 0.35 gives false. A missing player or clip also gives true, since no
// sprint pose can then be in the way.
bool WeaponBehavior::outOfSprintPose() const
{
    if (!AnimationComponent) return true;
    const eng::AnimationState* s = AnimationComponent->state(sprintClipName());
    return !s || s->normalizedTime() < 0.35f;
}

void WeaponBehavior::playClick()
{
    if (!otherfx) return;
    // The volume must be set before the division below: it makes the scale 1 / 1 = 1 and rules out
    // dividing by zero if another sound left the source at volume 0.
    otherfx->volume = 1.0f;
    otherfx->playOneShot(noammoSnd, 1.0f / otherfx->volume);
}

// Forgets a throw or draw that was being held, including its hold time, so that a weapon put away
// in mid-pull does not resume the pull when it is drawn again.
void WeaponBehavior::clearPullState()
{
    fireOnReleaseState = false;
    pullAnimState = false;
    releaseAnimState = false;
    fireHoldTimer = 0.0f;
    fireHoldMult = 0.0f;
}

void WeaponBehavior::setFlashTint(const eng::Color& c)
{
    if (muzzleRendererComponent) muzzleRendererComponent->material().setColor("_TintColor", c);
}

// The returned state belongs to the animation player. It is null when either the player or the
// clip is missing, so callers test it before use.
eng::AnimationState* WeaponBehavior::clip(eng::Animation* anim, std::string_view name)
{
    return anim ? anim->state(name) : nullptr;
}

void WeaponBehavior::rewindSpeedFade(eng::Animation* anim, std::string_view name, float speed, float fade,
                                     bool stopAll)
{
    eng::AnimationState* s = clip(anim, name);
    if (!s) return;
    // The rewind comes before the fade so that a clip that is already playing starts over, as a
    // repeated action needs.
    anim->rewind(name);
    s->setSpeed(speed);
    // StopAll ends clips on the other layers too; the default leaves those running and replaces
    // only what plays on the clip's own layer.
    anim->crossFade(name, fade, stopAll ? eng::PlayMode::StopAll : eng::PlayMode::StopSameLayer);
}

// Normalized time runs from 0 to 1 whatever the clip's length, so 1 is its final pose.
void WeaponBehavior::jumpToEnd(eng::Animation* anim, std::string_view name)
{
    if (eng::AnimationState* s = clip(anim, name)) s->setNormalizedTime(1.0f);
}

// Runs the routine under the name "Reload", the same name InitializeWeapon uses to stop it.
void WeaponBehavior::startReload() { startRoutine("Reload", Reload()); }

void WeaponBehavior::startInitialReady()
{
    // The fire lock holds for the whole sequence, also on the level's first
    // draw (the player starts with it open), and a sequence still running from
    // before must not open it early. A weapon without a magazine never closes
    // the lock by firing, so its ready does not close it either.
    stopRoutine("InitialReady");
    if (doReload) setCanFire(false);
    startRoutine("InitialReady", InitialReady());
}

// --- Preparation -------------------------------------------------------------

void WeaponBehavior::cacheLinks()
{
    // The links form a chain: camera, CameraControl, player object, FPSPlayer, then the player's
    // parts. A gap early in the chain leaves the later links unset on a first run, so the order of
    // these steps matters.
    eng::Engine& e = engine();
    myTransform = &transform();
    eng::Camera* cam = eng::Camera::main(e);
    CameraControl* camControl = cam ? cam->gameObject().getComponent<CameraControl>() : nullptr;
    // When the main camera carries no CameraControl, one found anywhere in the scene serves
    // instead, and its transform then takes precedence over the main camera's own.
    if (!camControl) camControl = e.findObjectOfType<CameraControl>();
    CameraControlComponent = camControl;
    if (camControl) mainCamTransform = &camControl->transform();
    else if (cam) mainCamTransform = &cam->transform();
    if (camControl) {
        playerObj = camControl->playerObj;
        weaponObj = camControl->weaponObj;
    }
    FPSPlayerComponent = playerObj ? playerObj->getComponent<FPSPlayer>() : nullptr;
    if (FPSPlayer* p = FPSPlayerComponent.get()) {
        FPSWalkerComponent = p->FPSWalkerComponent;
        IronsightsComponent = p->IronsightsComponent;
        // The kit holds this link under a more general type, so the cast gives null if the object
        // is not a PlayerWeapons. The lookup on weaponObj below then gets a second chance to find
        // it.
        PlayerWeaponsComponent = dynamic_cast<PlayerWeapons*>(p->PlayerWeaponsComponent.get());
        InputComponent = p->InputComponent;
        MouseLookComponent = p->MouseLookComponent;
        WeaponEffectsComponent = p->WeaponEffectsComponent;
        WeaponPivotComponent = p->WeaponPivotComponent;
    }
    if (!PlayerWeaponsComponent && weaponObj) PlayerWeaponsComponent = weaponObj->getComponent<PlayerWeapons>();
    if (FPSWalkerComponent && FPSWalkerComponent->VisibleBody)
        VisibleBodyComponent = FPSWalkerComponent->VisibleBody->getComponent<VisibleBody>();
    if (weaponMesh) WeaponAnimationComponent = weaponMesh->getComponent<eng::Animation>();
    cacheCapsule();
}

void WeaponBehavior::cacheSoundSources()
{
    // Roles go by the order of the sources on weaponObj: 0 is the shot, 1 other sounds, 2 the
    // second automatic-fire source. Reordering those components swaps the sounds.
    aSources.clear();
    if (weaponObj)
        for (eng::AudioSource* s : weaponObj->getComponents<eng::AudioSource>()) aSources.emplace_back(s);
    // A missing source becomes null instead of an out-of-range access, so with two sources only
    // autoFireAsource2 stays empty.
    auto at = [&](size_t i) -> eng::AudioSource* { return i < aSources.size() ? aSources[i].get() : nullptr; };
    otherfx = at(1);
    firefx = at(0);
    if (firefx) firefx->clip = fireSnd;
    // The same source as firefx, so the clip set just above serves this one too.
    autoFireAsource1 = at(0);
    autoFireAsource2 = at(2);
}

void WeaponBehavior::start()
{
    eng::Engine& e = engine();
    // A handle that is already set is kept; the scene search is only for an empty one.
    if (!gamplayHandle) gamplayHandle = e.findObjectOfType<KitGameplay>();
    if (!manager) manager = e.findObjectOfType<KitSceneManager>();

    cacheLinks();
    AnimationComponent = gameObject().getComponent<eng::Animation>();
    CameraAnimationComponent = mainCamTransform ? mainCamTransform->gameObject().getComponent<eng::Animation>() : nullptr;
    // Only reports the problem. Preparation carries on, and the null checks below cope with the
    // links that are absent.
    if (!FPSPlayerComponent || !FPSWalkerComponent || !IronsightsComponent || !InputComponent)
        eng::logError("WeaponBehavior on \"" + gameObject().name() +
                      "\": the main camera's CameraControl must name a player with FPSPlayer, its walker, "
                      "Ironsights and InputControl; the weapon stays idle");

    if (weaponMesh) {
        // Records the model's authored placement and scale before run-time code moves or resizes
        // it.
        weaponMeshInitalPos = weaponMesh->transform().localPosition();
        initialWeaponMeshScale = weaponMesh->transform().localScale();
    }

    // Ammo display.
    if (PlayerWeaponsComponent) ammoGuiObj = PlayerWeaponsComponent->ammoGuiObjInstance;
    // Emptied first so that a repeated start neither keeps an old display nor lists the same texts
    // twice.
    AmmoText1 = nullptr;
    AmmoText2.clear();
    if (ammoGuiObj) {
        AmmoText1 = ammoGuiObj->getComponent<AmmoText>();
        for (AmmoText* t : ammoGuiObj->getComponentsInChildren<AmmoText>(true)) AmmoText2.emplace_back(t);
    }
    // Switches the text components off but leaves their objects and the cached links in place.
    if (FPSPlayerComponent && !FPSPlayerComponent->showAmmo) {
        if (AmmoText1 && AmmoText1->guiTextComponent) AmmoText1->guiTextComponent->setEnabled(false);
        if (AmmoText2.size() > 1 && AmmoText2[1] && AmmoText2[1]->guiTextComponent)
            AmmoText2[1]->guiTextComponent->setEnabled(false);
    }

    cacheSoundSources();

    // Shading.
    if (PlayerWeaponsComponent) {
        shadeColor = PlayerWeaponsComponent->shadeColor;
        sunLightObj = PlayerWeaponsComponent->sunLightObj;
    }
    meshRenderers.clear();
    materialList.clear();
    if (weaponMesh)
        for (eng::MeshRenderer* r : weaponMesh->getComponentsInChildren<eng::MeshRenderer>(true)) {
            meshRenderers.emplace_back(r);
            // The excluded renderer stays in meshRenderers and is left out of the tinted list
            // alone. With ignoreMeshShading unset, nothing is excluded.
            if (r != ignoreMeshShading.get()) materialList.emplace_back(r);
        }

    // Shot origin.
    if (shotOrigin) {
        // An explicit shot origin wins over the muzzle flash. With neither, origin keeps the value
        // it had.
        origin = shotOrigin->position();
    } else if (muzzleFlash) {
        // Read before the rotation is reset below, because the reset can change the forward
        // direction. A flash at (0, 1, 0) facing +Z with a distance of 0.5 gives (0, 1, 0.5).
        origin = muzzleFlash->position() + muzzleFlash->forward() * shotOriginDist;
        muzzleFlash->setLocalRotation(eng::kIdentity);
    }

    if (muzzleFlash) {
        muzzleRendererComponent = muzzleFlash->gameObject().getComponent<eng::MeshRenderer>();
        if (muzzleLightObj) muzzleLightComponent = muzzleLightObj->getComponent<eng::Light>();
    }
    if (muzzleSmokeParticles) muzzleSmokeComponent = muzzleSmokeParticles;
    // Smoke emitters only emit on demand, never at their own rate.
    if (muzzleSmokeParticles) muzzleSmokeParticles->stop();
    if (barrelSmokeParticles) barrelSmokeParticles->stop();

    // Bare hands need no ammunition, masks or clip speeds, so those fields keep their earlier
    // values from here on.
    if (unarmed) return;

    if (isMelee()) {
        // A melee weapon counts as having a full magazine, so tests for an empty one do not hold
        // back a swing.
        bulletsLeft = bulletsPerClip;
    } else {
        if (muzzleRendererComponent) {
            muzzleRendererComponent->setEnabled(false);
            // Keeps the authored tint, since setFlashTint later overwrites the colour in the
            // material.
            muzzleFlashColor = muzzleRendererComponent->activeMaterial().getColor("_TintColor");
        }
        if (muzzleLightComponent) muzzleLightComponent->setEnabled(false);
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow. With a clip of 5, a stored 8 becomes 5; with a negative clip size the
        // result is 0.
        bulletsLeft = std::clamp(bulletsLeft, 0, std::max(0, bulletsPerClip));
    }

    // The pellet test comes first, so a semi-automatic shotgun with 8 pellets gets 2.0, not 3.5. A
    // single-shot semi-automatic gets 3.5 and the rest 6.5.
    muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
    // Copies the bullet mask with bit 18 cleared: 0x40001 becomes 0x1. Because it is derived here,
    // a bulletMask changed after start does not carry over to it.
    liquidMask.bits = bulletMask.bits & ~(1u << kWaterIgnoredLayer);
    shootStartTime = -1.0f;
    // The working copy starts at the authored spread, so that the authored value survives changes
    // made to the copy.
    shotSpreadAmt = shotSpread;

    // Takes the target angles at once, so the weapon does not swing into place from zero on its
    // first frame.
    gunAngles = gunAnglesTarget;
    if (weaponMesh) initialRollAngle = weaponMesh->transform().localEulerAngles().z;
    transform().setLocalEulerAngles(gunAngles);

    // A negative speed plays the clip backwards, towards the early part that outOfSprintPose
    // accepts as raised.
    if (auto* s = clip(AnimationComponent.get(), "RifleSprinting")) s->setSpeed(-1.5f);
    if (PistolSprintAnim)
        if (auto* s = clip(AnimationComponent.get(), "PistolSprinting")) s->setSpeed(-1.5f);
    eng::Animation* weaponAnim = WeaponAnimationComponent.get();
    if (auto* s = clip(weaponAnim, "Fire")) s->setSpeed(fireAnimSpeed);
    if (auto* s = clip(weaponAnim, "Ready")) s->setSpeed(readyAnimSpeed);
    if (auto* s = clip(weaponAnim, "Reload")) s->setSpeed(reloadAnimSpeed);
    // A difference between the two counts marks a weapon that loads in portions instead of a whole
    // magazine.
    if (bulletsToReload != bulletsPerClip)
        if (auto* s = clip(weaponAnim, "Neutral")) s->setSpeed(1.5f);

    initialSilentShots = silentShots;
    ammo = std::clamp(ammo, 0, std::max(0, maxAmmo));
    // Equality with bulletsPerClip means a whole-magazine reload, so an oversized count has to
    // come down to it: 50 with a clip of 30 becomes 30, and wholeMagazine() then holds.
    bulletsToReload = std::clamp(bulletsToReload, 0, std::max(0, bulletsPerClip));
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
}

void WeaponBehavior::InitializeWeapon()
{
    // Fetched again on each draw. The sources on weaponObj may still carry the previous weapon's
    // shot sound, and this puts fireSnd back on the first one.
    cacheLinks();
    cacheSoundSources();
    if (firefx) {
        // A blend of 0 plays the sound flat, without distance or direction, as fits a weapon held
        // by the listener.
        firefx->spatialBlend = 0.0f;
        firefx->panStereo = 0.0f;
    }
    // The second source gets the same shot sound, so that consecutive automatic shots can use
    // either source and overlap.
    if (autoFireAsource2) autoFireAsource2->clip = fireSnd;

    clearPullState();
    // Taken from fireRate on each draw, so a rate changed since the last one takes effect here.
    firingPauseMinimumTime = fireRate;

    // Hides a weapon that is used up: one with no magazine and no reserve, such as the last
    // grenade thrown. nonReloadWeapon exempts a weapon from this.
    if (!unarmed && !doReload && !nonReloadWeapon && ammo <= 0 && FPSWalkerComponent)
        FPSWalkerComponent->hideWeapon = true;

    // Brings the cone and both lights in line with the stored switch, so a flashlight left on is
    // lit again at the next draw.
    if (useLight) {
        if (lightConeMesh) lightConeMesh->setEnabled(lightOn);
        if (spot) spot->setEnabled(lightOn);
        if (point) point->setEnabled(lightOn);
    }

    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    // The draw sequence needs a usable weapon (reserve ammunition, a magazine or a swing), more
    // than two seconds of level time and an inventory in mid-switch. An empty magazine weapon
    // passes through doReload; an empty throwable stops here.
    if (unarmed || !(ammo > 0 || doReload || meleeSwingDelay > 0.0f) || sinceLevelLoad() <= 2.0f || !switching)
        return;

    stopRoutine("Reload");
    // A stopped routine can no longer clear the flag itself, so it is cleared here; otherwise the
    // weapon would appear to be reloading for good.
    setReloading(false);
    startTime = now();
    gunAngles = gunAnglesTarget;
    transform().setLocalEulerAngles(gunAngles);

    if (fireOnRelease || bulletsToReload != bulletsPerClip) {
        if (eng::Animation* anim = WeaponAnimationComponent.get()) {
            // Both clips go to their final pose, so that a draw or shot interrupted earlier does
            // not show its middle frames when the weapon comes up.
            anim->playAutomatically = true;
            jumpToEnd(anim, "Ready");
            jumpToEnd(anim, "Fire");
        }
    }

    // A loaded weapon plays its ready sequence; an empty one goes straight to a reload.
    if (bulletsLeft != 0) {
        startInitialReady();
    } else {
        // No ready sequence runs on this path to open the fire lock, so it is opened here before
        // the reload begins.
        setCanFire(true);
        startReload();
    }
}

// --- Reflection --------------------------------------------------------------

void WeaponBehavior::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    // These two values live in other components, so the reflector gets local copies. Readers see
    // the current state, but a value written through the reflector changes only the copy.
    bool reloadingNow = reloading();
    bool zoomedNow = zoomed();
    r.field("reloading", reloadingNow);
    r.field("zoomed", zoomedNow);
    r.field("reloadState", reloadState);
    r.field("lastReload", lastReload);
    r.field("semiState", semiState);
    r.field("burstState", burstState);
    r.field("fireModeState", fireModeState);
    r.field("canShoot", canShoot);
    r.field("sprintState", sprintState);
    r.field("bulletFlight", bulletFlight);
    r.field("muzzleVelocity", ballistics.muzzleVelocity);
}

void WeaponBehavior::reflect(eng::Reflector& r)
{
    // The base class lists its own fields first. The strings are the names outside data and
    // scripts use, so renaming a member does not require changing its string, while changing a
    // string breaks whatever refers to it.
    Base::reflect(r);
    // Model and inventory.
    r.field("weaponMesh", weaponMesh);
    r.field("megNo", megNo);
    // Ammunition and reload.
    r.field("bulletsToReload", bulletsToReload);
    // Also keeps an empty weapon visible: InitializeWeapon does not hide one that has this set.
    r.field("nonReloadWeapon", nonReloadWeapon);
    r.field("reloadTime", reloadTime);
    r.field("reloadLastTime", reloadLastTime);
    r.field("reloadAnimSpeed", reloadAnimSpeed);
    r.field("shellRldAnimSpeed", shellRldAnimSpeed);
    // Fire mode and timing.
    r.field("semiAuto", semiAuto);
    r.field("fireModeSelectable", fireModeSelectable);
    r.field("burstFire", burstFire);
    r.field("burstAndAuto", burstAndAuto);
    r.field("burstShots", burstShots);
    r.field("fireableUnderwater", fireableUnderwater);
    r.field("offhandThrowReadyMod", offhandThrowReadyMod);
    r.field("readyAnimSpeed", readyAnimSpeed);
    r.field("schedulingTime", schedulingTime);
    r.field("PistolSprintAnim", PistolSprintAnim);
    // Damage, range and aim.
    r.field("damage", damage);
    r.field("force", force);
    r.field("range", range);
    // The bounds keep the count between 0 and 100, because each pellet costs a ray cast.
    r.field("projectileCount", projectileCount, eng::FieldRange<int>{0, kMaxProjectiles});
    // liquidMask is not listed, since start() derives it from this one.
    r.field("bulletMask", bulletMask);
    r.field("shotSpread", shotSpread);
    r.field("useRecoilIncrease", useRecoilIncrease);
    r.field("shotsBeforeRecoil", shotsBeforeRecoil);
    r.field("aimDirRecoilIncrease", aimDirRecoilIncrease);
    r.field("viewKickIncrease", viewKickIncrease);
    r.field("shotOrigin", shotOrigin);
    // Has an effect in start() only when shotOrigin is empty and a muzzle flash exists.
    r.field("shotOriginDist", shotOriginDist);
    r.field("shotBulletOrigin", shotBulletOrigin);
    // Projectiles and hold-to-throw.
    r.field("projectilePoolIndex", projectilePoolIndex);
    r.field("projSpawnForward", projSpawnForward);
    r.field("projectileForce", projectileForce);
    r.field("minimumProjForce", minimumProjForce);
    r.field("pullProjectileForce", pullProjectileForce);
    r.field("projRotUp", projRotUp);
    r.field("projRotSide", projRotSide);
    r.field("fuseTime", fuseTime);
    // Also makes InitializeWeapon put the Ready and Fire clips at their end on each draw.
    r.field("fireOnRelease", fireOnRelease);
    r.field("pullTime", pullTime);
    r.field("releaseTime", releaseTime);
    r.field("maxHoldTime", maxHoldTime);
    r.field("PullAnimSpeed", PullAnimSpeed);
    r.field("doCamPullAnim1", doCamPullAnim1);
    r.field("doCamPullAnim2", doCamPullAnim2);
    r.field("doCamReleaseAnim1", doCamReleaseAnim1);
    r.field("doCamReleaseAnim2", doCamReleaseAnim2);
    r.field("CamPullAnim1speed", CamPullAnim1speed);
    r.field("CamPullAnim2speed", CamPullAnim2speed);
    r.field("CamReleaseAnim1speed", CamReleaseAnim1speed);
    r.field("CamReleaseAnim2speed", CamReleaseAnim2speed);
    // Melee.
    r.field("offhandMeleeAttack", offhandMeleeAttack);
    r.field("meleeAttackTime", meleeAttackTime);
    r.field("offhandMeleeDelay", offhandMeleeDelay);
    r.field("offhandMeleeRange", offhandMeleeRange);
    r.field("offhandMeleeDamage", offhandMeleeDamage);
    r.field("allowDownwardMelee", allowDownwardMelee);
    r.field("meleeIfNoAmmo", meleeIfNoAmmo);
    r.field("meleeAnimSpeed", meleeAnimSpeed);
    r.field("meleeSnd", meleeSnd);
    // Recoil.
    r.field("useWeaponKick", useWeaponKick);
    r.field("kickUp", kickUp);
    r.field("kickSide", kickSide);
    r.field("kickRoll", kickRoll);
    r.field("useViewClimb", useViewClimb);
    r.field("viewClimbUp", viewClimbUp);
    r.field("viewClimbSide", viewClimbSide);
    r.field("viewClimbRight", viewClimbRight);
    // Roll.
    r.field("doWeaponRoll", doWeaponRoll);
    r.field("rollSmoothSpeed", rollSmoothSpeed);
    r.field("rollSwayAmt", rollSwayAmt);
    r.field("strafeRoll", strafeRoll);
    r.field("walkRollBob", walkRollBob);
    r.field("sprintRollBob", sprintRollBob);
    r.field("zoomRollBob", zoomRollBob);
    r.field("blockRoll", blockRoll);
    r.field("backstabRoll", backstabRoll);
    r.field("blockSound", blockSound);
    // Animation speeds.
    r.field("fireAnimSpeed", fireAnimSpeed);
    // Unlike fireAnimSpeed, which start() copies into the Fire clip, this is not applied to a clip
    // during preparation.
    r.field("fireAnimFadeSpeed", fireAnimFadeSpeed);
    // Muzzle effects.
    r.field("muzzleLightObj", muzzleLightObj);
    r.field("muzzleLightDelay", muzzleLightDelay);
    r.field("muzzleLightReduction", muzzleLightReduction);
    r.field("useBarrelSmoke", useBarrelSmoke);
    r.field("barrelSmokeShots", barrelSmokeShots);
    r.field("barrelSmokeParticles", barrelSmokeParticles);
    r.field("barrelSmokeOffset", barrelSmokeOffset);
    r.field("smokeForward", smokeForward);
    r.field("useMuzzleSmoke", useMuzzleSmoke);
    r.field("muzzleSmokeParticles", muzzleSmokeParticles);
    r.field("muzzleSmokeOffset", muzzleSmokeOffset);
    r.field("muzzleSmokeAlpha", muzzleSmokeAlpha);
    r.field("useTracers", useTracers);
    r.field("tracerOffset", tracerOffset);
    r.field("tracerDist", tracerDist);
    r.field("tracerSwimDist", tracerSwimDist);
    r.field("tracerDistTp", tracerDistTp);
    // Shells.
    r.field("spawnShell", spawnShell);
    r.field("shellRBPoolIndex", shellRBPoolIndex);
    r.field("shellEjectPosition", shellEjectPosition);
    r.field("shellEjectPositionZoom", shellEjectPositionZoom);
    r.field("shellEjectDelay", shellEjectDelay);
    r.field("shellScale", shellScale);
    r.field("shellForce", shellForce);
    r.field("shellUp", shellUp);
    r.field("shellSide", shellSide);
    r.field("shellForward", shellForward);
    // Sounds.
    r.field("fireSnd", fireSnd);
    r.field("fireSndAR", fireSndAR);
    r.field("fireSndCompnsastr", fireSndCompnsastr);
    r.field("fireVol", fireVol);
    r.field("reloadSnd", reloadSnd);
    r.field("reloadLastSnd", reloadLastSnd);
    r.field("noammoSnd", noammoSnd);
    r.field("readySnd", readySnd);
    r.field("pullSnd", pullSnd);
    // Shading.
    r.field("shadeWeapon", shadeWeapon);
    r.field("manualShadingMode", manualShadingMode);
    r.field("shaded", shaded);
    r.field("ignoreMeshShading", ignoreMeshShading);
    // Flashlight.
    r.field("useLight", useLight);
    // Applied to the lights at each draw, and only while useLight is set.
    r.field("lightOn", lightOn);
    r.field("lightBaseObj", lightBaseObj);
    r.field("flipLightFacing", flipLightFacing);
    r.field("useZoomSwitch", useZoomSwitch);
    r.field("lightConeMesh", lightConeMesh);
    r.field("spot", spot);
    r.field("point", point);
}

void WeaponBehavior::registerMethods(eng::MethodTable<WeaponBehavior>& m)
{
    m.add("InitializeWeapon", &WeaponBehavior::InitializeWeapon);
    m.add("CheckForReload", &WeaponBehavior::CheckForReload);
    m.add("CancelWeaponPull", &WeaponBehavior::CancelWeaponPull);
    m.add("Fire", &WeaponBehavior::Fire);
    m.add("WeaponKick", &WeaponBehavior::WeaponKick);
    m.add("MuzzFlash", &WeaponBehavior::MuzzFlash);
    // The two sequences are registered through their start functions. Calling the routine itself
    // would only create it, while these run it under the name that stopRoutine looks for.
    m.add("Reload", &WeaponBehavior::startReload);
    m.add("InitialReady", &WeaponBehavior::startInitialReady);
}
