/*
 * Runs the player's state from frame to frame: health, death, scope zoom, crosshair, hit feedback,
 * slow motion and item use. Links are filled in awake and again in start; update then checks for
 * death first, refreshes the feedback, and goes on to zoom and input only while the player is
 * alive. Damage arrives through ApplyDamage and ends in Die, which closes the scope and tells the
 * gameplay and weapon objects. The flags dead and restarting gate nearly everything else.
 * Feedback, zoom and the slow-motion timer use unscaled time, so a changed time scale does not
 * stretch them.
 */
#include "game/kit/FPSPlayer.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/kit/CameraControl.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/HealthText.h"
#include "game/kit/Ironsights.h"
#include "game/kit/KitInput.h"
#include "game/kit/KitSound.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/LevelLoadFade.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/WeaponEffects.h"
#include "game/kit/WeaponPivot.h"

#include <algorithm>

FPSPlayer::FPSPlayer() = default;
FPSPlayer::~FPSPlayer() = default;

void FPSPlayer::awake() { findLinks(); }

// Fills only links that are still empty, so references set beforehand are kept and a second call
// does no harm. The camera lookup goes last because it starts from the mouse look found above it.
void FPSPlayer::findLinks()
{
    // Run again before the first frame: the rig's children may come after this component.
    eng::GameObject& me = gameObject();
    if (!FPSWalkerComponent) FPSWalkerComponent = me.getComponent<FPSRigidBodyWalker>();
    if (!InputComponent) InputComponent = me.getComponent<KitInput>();
    if (!IronsightsComponent) IronsightsComponent = me.getComponentInChildren<Ironsights>(true);
    if (!MouseLookComponent) MouseLookComponent = me.getComponentInChildren<SmoothMouseLook>(true);
    if (!CameraControlComponent) CameraControlComponent = me.getComponentInChildren<CameraControl>(true);
    if (!WeaponPivotComponent) WeaponPivotComponent = me.getComponentInChildren<WeaponPivot>(true);
    if (!mainCamera && MouseLookComponent) mainCamera = MouseLookComponent->gameObject().getComponent<eng::Camera>();
}

// Searches the whole scene for links outside the player's own rig, then records the resting field
// of view and sensitivity. Both must be read before any zoom, since they are the values that
// unzooming returns to.
void FPSPlayer::start()
{
    findLinks();
    if (!WeaponEffectsComponent) WeaponEffectsComponent = engine().findObjectOfType<WeaponEffects>();
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = engine().findObjectOfType<KitPlayerWeapons>();
    if (!levelLoadFade) levelLoadFade = engine().findObjectOfType<LevelLoadFade>();
    if (!weaponObj && PlayerWeaponsComponent) weaponObj = &PlayerWeaponsComponent->gameObject();
    // The HUD is hidden until the briefing is confirmed, so look among hidden objects too.
    healthText_ = engine().findObjectOfType<HealthText>(true);
    CanFire = true;
    if (mainCamera) defaultFov = mainCamera->fieldOfView;
    if (MouseLookComponent) sensitivityNormal = MouseLookComponent->sensitivity;
    if (ScopeZoom) ScopeZoom->setActive(false);
    if (painFadeObj) painFadeObj->setActive(false);
    if (hitMarkerObj) hitMarkerObj->setActive(false);
    updateLabels();
}

// While healing is in progress the label is left alone, so this does not overwrite what is shown
// then.
void FPSPlayer::updateLabels()
{
    if (!healthText_) return;
    if (!KitGameplay::isHealing) healthText_->healthGui = hitPoints;
}

// Applies one change of the zoomed flag and must run once per change. A second call while zoomed
// would store the scope's sensitivity as the normal one, and unzooming would then keep the slow
// look.
void FPSPlayer::applyZoomState()
{
    if (ScopeZoom) ScopeZoom->setActive(zoomed);
    if (ZoomCamera) ZoomCamera->setEnabled(!zoomed);
    const KitWeapon* w = WeaponBehaviorComponent.get();
    if (CrosshairGuiObjInstance && !KitGameplay::isgameover)
        CrosshairGuiObjInstance->setActive(!zoomed || (w && w->showZoomedCrosshair));
    if (MouseLookComponent) {
        if (zoomed) {
            sensitivityNormal = MouseLookComponent->sensitivity;
            if (w) MouseLookComponent->sensitivity = w->zoomSensitivity;
        } else {
            MouseLookComponent->sensitivity = sensitivityNormal;
        }
    }
    if (zoomed) playSoundAt(engine(), zoomSnd, transform().position(), 0.6f);
}

// Works out each frame whether the scope should be up, applies a change once, and moves the field
// of view towards its target. Losing the weapon, reloading, sprinting or hiding the weapon all
// drop the zoom without the button being released.
void FPSPlayer::updateZoom(float dt)
{
    const KitWeapon* w = WeaponBehaviorComponent.get();
    const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    const bool hidden = FPSWalkerComponent && FPSWalkerComponent->hideWeapon;
    // A true result also proves that InputComponent and w are set, which the scope step below
    // relies on.
    const bool want = InputComponent && InputComponent->zoomHold && w && w->canZoom && !w->unarmed && !reloading &&
                      !sprinting && !hidden && !dead;
    // Needs the scope to be up already, so a step in the same frame that raises it is not applied.
    if (zoomed && want && InputComponent->scopeStep != 0 && w) {
        if (auto* dial = WeaponBehaviorComponent.get(); dial && dial->stepZoom(InputComponent->scopeStep))
            playSoundAt(engine(), zoomSnd, transform().position(), 0.3f);
    }
    if (want != zoomed) {
        zoomed = want;
        applyZoomState();
    } else if (zoomed && w && MouseLookComponent) {
        // The scope's sensitivity may be changed on its slider while scoped.
        MouseLookComponent->sensitivity = w->zoomSensitivity;
    }
    if (mainCamera) {
        const float target = zoomed && w ? w->zoomFOV : defaultFov;
        // zoomSpeed is a rate and SmoothDamp takes a time, hence the inverse: 8 gives 0.125
        // seconds. Zero or less gives no smoothing, and the view jumps straight to the target.
        const float smooth = zoomSpeed > 0.0f ? 1.0f / zoomSpeed : 0.0f;
        mainCamera->fieldOfView = smooth > 0.0f
            ? eng::SmoothDamp(mainCamera->fieldOfView, target, fovVelocity_, smooth, dt)
            : target;
    }
}

// Derives both effects from the time since the last hit, so a new hit restarts them just by
// storing a new time. SetActive is called only when the state differs.
void FPSPlayer::updateHitFeedback()
{
    const float now = engine().time().unscaledTime();
    if (hitMarkerObj) {
        const bool show = now - hitTime_ < hitMarkerTime;
        if (hitMarkerObj->activeSelf() != show) hitMarkerObj->setActive(show);
    }
    if (painFadeObj) {
        // With a fade time of 0.6, a hit 0.3 seconds ago gives t = 0.5 and half of painColor's
        // alpha, 0.225. A fade time of zero skips the division and hides the flash.
        const float t = painFadeTime > 0.0f ? (now - painTime_) / painFadeTime : 1.0f;
        const bool show = t < 1.0f;
        if (painFadeObj->activeSelf() != show) painFadeObj->setActive(show);
        if (show)
            if (auto* image = painFadeObj->getComponent<eng::Image>()) {
                image->color = painColor;
                image->color.a = painColor.a * (1.0f - t);
            }
    }
}

// Casts a ray from the camera and offers the pick-up message to the object hit, then to its
// parents in turn until one answers. The caller must have checked InputComponent, which is used
// here without a test.
void FPSPlayer::useItemUnderCrosshair()
{
    auto* physics = engine().system<eng::PhysicsWorld>();
    if (!physics || !mainCamera) return;
    const eng::Transform& cam = mainCamera->transform();
    // The weapon's look direction replaces the camera's when it is set; the length test rejects a
    // zero vector, which would give the ray no direction.
    eng::Vec3 dir = cam.forward();
    if (const KitWeapon* w = WeaponBehaviorComponent.get(); w && glm::length(w->weaponLookDirection) > 0.5f)
        dir = w->weaponLookDirection;
    auto hit = physics->raycast(cam.position(), dir, useDistance, useMask, eng::HitTriggers::Hit);
    if (!hit) return;
    // The pick-up's collider may sit on a child of the object that answers.
    for (eng::GameObject* o = hit->gameObject(); o; o = o->parentObject()) {
        // Reaching the player itself ends the search, so the player's own colliders cannot send
        // the message up its hierarchy.
        if (o == &gameObject()) return;
        if (o->sendMessage("PickUpItem", eng::SendOptions::DontRequireReceiver) > 0) {
            // The request is used up only when something answered, so one answered request does
            // not go on to the parents or repeat from the same flag.
            InputComponent->useHold = false;
            return;
        }
    }
}

void FPSPlayer::update()
{
    if (restarting) return;
    // Catches hit points lowered by other means than ApplyDamage, which calls Die itself.
    if (hitPoints < 1.0f && !dead) Die();
    // Comes before the death test so that the red flash and the hit marker still fade out after
    // the player has died.
    updateHitFeedback();
    if (dead) return;
    updateZoom(engine().time().unscaledDeltaTime());
    if (InputComponent) {
        if (InputComponent->bulletTimePress && allowBulletTime) ActivateBulletTime(3.0f);
        if (InputComponent->useHold) useItemUnderCrosshair();
    }
    updateLabels();
}

// Runs after update, so it has the last word over the simpler crosshair choice made in
// applyZoomState. After death or game over it leaves the crosshair as it is.
void FPSPlayer::lateUpdate()
{
    // Without a crosshair while the weapon is away or the mission is over.
    if (!CrosshairGuiObjInstance || KitGameplay::isgameover || dead) return;
    const KitWeapon* w = WeaponBehaviorComponent.get();
    const bool hidden = FPSWalkerComponent && FPSWalkerComponent->hideWeapon;
    const bool show = w && !w->unarmed && !hidden && w->showAimingCrosshair && (!zoomed || w->showZoomedCrosshair);
    if (CrosshairGuiObjInstance->activeSelf() != show) CrosshairGuiObjInstance->setActive(show);
}

// Shows the marker at once; updateHitFeedback hides it when hitMarkerTime has passed.
void FPSPlayer::UpdateHitTime()
{
    hitTime_ = engine().time().unscaledTime();
    if (hitMarkerObj) hitMarkerObj->setActive(true);
}

// Calling this again during slow motion restarts the wait. The time scale is saved only on the
// first call: otherwise 0.35 would be stored over 1 and the game would stay slow afterwards.
void FPSPlayer::ActivateBulletTime(float duration)
{
    if (!bulletTimeActive) savedTimeScale_ = engine().time().timeScale();
    stopRoutine("BulletTime");
    startRoutine("BulletTime", bulletTimeRoutine(duration));
}

eng::Routine FPSPlayer::bulletTimeRoutine(float duration)
{
    bulletTimeActive = true;
    engine().time().setTimeScale(bulletTimeSpeed);
    // Counts real seconds, so a duration of 3 lasts three seconds on the clock whatever the time
    // scale is.
    co_await eng::WaitRealtime(duration);
    bulletTimeActive = false;
    // Leave the clock alone if something else (pause, the mission's end) took it over meanwhile.
    if (engine().time().timeScale() == bulletTimeSpeed) engine().time().setTimeScale(savedTimeScale_);
}

// Zero and negative damage is ignored, so it cannot be used to heal. Death comes below 1, not at
// 0: from 100 hit points, 99.5 damage leaves 0.5 and kills.
void FPSPlayer::ApplyDamage(float damage)
{
    if (dead || restarting || damage <= 0.0f) return;
    hitPoints -= damage;
    painTime_ = engine().time().unscaledTime();
    playSoundAt(engine(), painSnd, transform().position(), 0.8f);
    updateLabels();
    if (hitPoints < 1.0f) Die();
}

// Caps the result at the maximum: 90 plus 25 gives 100. The dead stay dead, since added health
// would not clear the flag.
void FPSPlayer::HealPlayer(float amount)
{
    if (dead) return;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
    updateLabels();
}

// The flag is set before anything else is called, so a nested or later call returns at once and
// the sound and game over happen a single time.
void FPSPlayer::Die()
{
    if (dead) return;
    dead = true;
    // Clears a remaining fraction, so 0.5 becomes 0 and the label does not show health left;
    // values below zero are kept.
    hitPoints = std::min(hitPoints, 0.0f);
    const bool underWater = FPSWalkerComponent && FPSWalkerComponent->drowning;
    playSoundAt(engine(), underWater && !drownSnd.empty() ? drownSnd : dieSnd, transform().position());
    // The scope has to be closed here, because update returns before updateZoom once the player is
    // dead.
    if (zoomed) {
        zoomed = false;
        applyZoomState();
    }
    updateLabels();
    if (auto* gameplay = engine().findObjectOfType<KitGameplay>()) gameplay->ShowGameOver();
    if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->UnarmedCallOnComplete();
}

// Nothing in this class clears restarting again, so further calls return, and update and
// ApplyDamage stop working from here on. With a fade object the rest is handed over to it; the
// routine below is used only without one.
void FPSPlayer::RestartMap()
{
    if (restarting) return;
    restarting = true;
    if (levelLoadFade) {
        levelLoadFade->DoFadeOut();
        return;
    }
    startRoutine("Restart", restartRoutine());
}

// The weapons are told before the load, while this scene's objects still exist. The time scale is
// reset as well, so that slow motion or a pause does not carry over into the reloaded level.
eng::Routine FPSPlayer::restartRoutine()
{
    co_await eng::NextFrame();
    if (PlayerWeaponsComponent) PlayerWeaponsComponent->knifeAfterDie();
    engine().time().setTimeScale(1.0f);
    engine().scenes().load(engine().activeScene().buildIndex());
}

// Holds the flags that change during play, kept apart from the settings listed in reflect.
void FPSPlayer::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("zoomed", zoomed);
    r.field("dead", dead);
    r.field("restarting", restarting);
    r.field("bulletTimeActive", bulletTimeActive);
}

// The base class goes first. defaultFov and sensitivityNormal are left out, as start reads them
// from the camera and the mouse look.
void FPSPlayer::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("CanFire", CanFire);  // the fire lock, readable by scripts; true at rest
    r.field("hitPoints", hitPoints);
    r.field("maximumHitPoints", maximumHitPoints);
    r.field("painSnd", painSnd);
    r.field("dieSnd", dieSnd);
    r.field("drownSnd", drownSnd);
    r.field("painFadeObj", painFadeObj);
    r.field("painColor", painColor);
    r.field("painFadeTime", painFadeTime);
    r.field("showAmmo", showAmmo);
    r.field("canBackstab", canBackstab);
    r.field("ScopeZoom", ScopeZoom);
    r.field("ZoomCamera", ZoomCamera);
    r.field("mainCamera", mainCamera);
    r.field("zoomSpeed", zoomSpeed);
    r.field("zoomSnd", zoomSnd);
    r.field("CrosshairGuiObjInstance", CrosshairGuiObjInstance);
    r.field("hitMarkerObj", hitMarkerObj);
    r.field("hitMarkerTime", hitMarkerTime);
    r.field("ammoGuiObj", ammoGuiObj);
    r.field("bulletTimeSpeed", bulletTimeSpeed);
    r.field("allowBulletTime", allowBulletTime);
    r.field("useDistance", useDistance);
    r.field("useMask", useMask);
    r.field("WeaponBehaviorComponent", WeaponBehaviorComponent);
    r.field("FPSWalkerComponent", FPSWalkerComponent);
    r.field("IronsightsComponent", IronsightsComponent);
    r.field("PlayerWeaponsComponent", PlayerWeaponsComponent);
    r.field("InputComponent", InputComponent);
    r.field("MouseLookComponent", MouseLookComponent);
    r.field("WeaponEffectsComponent", WeaponEffectsComponent);
    r.field("WeaponPivotComponent", WeaponPivotComponent);
    r.field("CameraControlComponent", CameraControlComponent);
    r.field("levelLoadFade", levelLoadFade);
    r.field("weaponObj", weaponObj);
}

// Makes these methods callable by name, so the strings must stay the same even if a method is
// renamed.
void FPSPlayer::registerMethods(eng::MethodTable<FPSPlayer>& m)
{
    m.add("UpdateHitTime", &FPSPlayer::UpdateHitTime);
    m.add("ActivateBulletTime", &FPSPlayer::ActivateBulletTime);
    m.add("ApplyDamage", &FPSPlayer::ApplyDamage);
    m.add("HealPlayer", &FPSPlayer::HealPlayer);
    m.add("Die", &FPSPlayer::Die);
    m.add("RestartMap", &FPSPlayer::RestartMap);
}
