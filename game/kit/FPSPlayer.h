#pragma once
// The player: hit points and death, the fire lock, zoom through the scope,
// the crosshair, hit feedback, slow motion, using items under the crosshair,
// damage taken and the map restart.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

class KitWeapon;
class KitPlayerWeapons;
class KitGameplay;
class KitInput;
class FPSRigidBodyWalker;
class Ironsights;
class SmoothMouseLook;
class WeaponEffects;
class WeaponPivot;
class CameraControl;
class LevelLoadFade;
class HealthText;

namespace eng {
class Camera;
}

class FPSPlayer : public eng::Behaviour {
    TM_COMPONENT(FPSPlayer, eng::Behaviour)
public:
    FPSPlayer();
    ~FPSPlayer() override;

    // Health.
    float hitPoints = 100.0f;      // below 1: dead
    float maximumHitPoints = 100.0f;
    eng::AssetPath painSnd;        // played on a hit
    eng::AssetPath dieSnd;         // played once at death
    eng::AssetPath drownSnd;       // death under water
    eng::Ref<eng::GameObject> painFadeObj;  // full-screen image flashed red on a hit
    eng::Color painColor{0.8f, 0.0f, 0.0f, 0.45f};
    float painFadeTime = 0.6f;

    // State the game reads.
    bool zoomed = false;
    bool showAmmo = true;
    bool restarting = false;
    bool canBackstab = false;
    bool CanFire = true;  // fire lock: cleared by a shot, set by ready/reload
    bool dead = false;

    // Zoom and view.
    eng::Ref<eng::GameObject> ScopeZoom;                // scope overlay
    eng::Ref<eng::Camera> ZoomCamera;                   // disabled while zoomed
    eng::Ref<eng::Camera> mainCamera;                   // the camera whose view narrows
    float defaultFov = 60.0f;
    float zoomSpeed = 8.0f;       // how fast the view narrows and widens
    eng::AssetPath zoomSnd;       // played when the scope goes up
    float sensitivityNormal = 1.0f;  // look sensitivity while not zoomed

    // Crosshair and hit feedback.
    eng::Ref<eng::GameObject> CrosshairGuiObjInstance;
    eng::Ref<eng::GameObject> hitMarkerObj;             // shown briefly after a hit lands
    float hitMarkerTime = 0.25f;
    eng::Ref<eng::GameObject> ammoGuiObj;                // template of the ammunition label

    // Slow motion.
    float bulletTimeSpeed = 0.35f;
    bool bulletTimeActive = false;
    bool allowBulletTime = true;

    // Using items under the crosshair.
    float useDistance = 2.5f;
    eng::LayerMask useMask{0xFFFFFFFBu};  // everything but layer 2

    // Links.
    eng::Ref<KitWeapon> WeaponBehaviorComponent;
    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    eng::Ref<Ironsights> IronsightsComponent;
    eng::Ref<KitPlayerWeapons> PlayerWeaponsComponent;
    eng::Ref<KitInput> InputComponent;
    eng::Ref<SmoothMouseLook> MouseLookComponent;
    eng::Ref<WeaponEffects> WeaponEffectsComponent;
    eng::Ref<WeaponPivot> WeaponPivotComponent;
    eng::Ref<CameraControl> CameraControlComponent;
    eng::Ref<LevelLoadFade> levelLoadFade;
    eng::Ref<eng::GameObject> weaponObj;  // the weapon holder

    // Called by the weapons after every damage a hit applies.
    void UpdateHitTime();
    // Slow motion for `duration` scaled seconds; the time scale is restored after.
    void ActivateBulletTime(float duration);
    // Damage from an enemy or an explosion.
    void ApplyDamage(float damage);
    // Adds health (the health kit of HealthText goes through its own path).
    void HealPlayer(float amount);
    void Die();
    // Fades out and reloads the scene; the loadout is restored on the way.
    void RestartMap();

    float lastHitTime() const { return hitTime_; }

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
    // Run-time state scripts read: zoomed, dead, restarting, bulletTimeActive.
    void reflectState(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<FPSPlayer>& m);

private:
    void updateZoom(float dt);
    void updateHitFeedback();
    void useItemUnderCrosshair();
    eng::Routine bulletTimeRoutine(float duration);
    eng::Routine restartRoutine();
    void findLinks();
    void applyZoomState();
    void updateLabels();

    eng::Ref<HealthText> healthText_;
    float hitTime_ = -16.0f;        // unscaled clock of the last hit landed
    float painTime_ = -16.0f;       // unscaled clock of the last damage taken
    float fovVelocity_ = 0.0f;
    float savedTimeScale_ = 1.0f;
    bool zoomOverlayShown_ = false;
};
