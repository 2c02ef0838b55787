#pragma once
// One weapon model of the player: its authored parameters and run-time state,
// and everything it does while it is the current weapon: the frame logic
// (raised or lowered, reload start and cancel, fire modes, hold-to-throw,
// off-hand melee, fades, ammo display, shading, roll, flashlight), firing on
// the audio clock and hit resolution, recoil and muzzle effects, shells, and
// the reload and ready sequences.
//
// The fields the kit reads live in KitWeapon. The code is split by concern:
//   WeaponBehavior.cpp        preparation, InitializeWeapon, reflection
//   WeaponBehaviorFrame.cpp   the frame logic and the late weapon roll
//   WeaponBehaviorFire.cpp    Fire, FireOneShot, SprayDirection, HitObject
//   WeaponBehaviorEffects.cpp WeaponKick, MuzzFlash and fades, barrel smoke, SpawnShell
//   WeaponBehaviorReload.cpp  Reload, InitialReady, CheckForReload, CancelWeaponPull
#include "engine/core/Reflector.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathTypes.h"
#include "game/kit/KitWeapon.h"
#include "game/weapons/Ballistics.h"
#include "game/weapons/BulletFlights.h"

#include <string_view>
#include <vector>

class AI;
class AmmoText;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class KitInput;
class Ironsights;
class KitGameplay;
class KitSceneManager;
class PlayerWeapons;
class SmoothMouseLook;
class VisibleBody;
class WeaponEffects;
class WeaponPivot;

namespace eng {
class Animation;
class AnimationState;
class AudioSource;
class CapsuleCollider;
class Light;
class MeshRenderer;
class ParticleEmitter;
class Rigidbody;
struct RaycastHit;
}

class WeaponBehavior : public KitWeapon {
    TM_COMPONENT(WeaponBehavior, KitWeapon)
public:
    WeaponBehavior();
    ~WeaponBehavior() override;

    // --- Scene links and cached parts ---------------------------------------
    eng::Ref<eng::GameObject> playerObj;
    eng::Ref<eng::GameObject> weaponObj;
    eng::Ref<eng::GameObject> ammoGuiObj;
    eng::Ref<AmmoText> AmmoText1;
    std::vector<eng::Ref<AmmoText>> AmmoText2;
    eng::Ref<eng::Transform> myTransform;
    eng::Ref<eng::Transform> mainCamTransform;
    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    eng::Ref<Ironsights> IronsightsComponent;
    eng::Ref<PlayerWeapons> PlayerWeaponsComponent;
    eng::Ref<KitInput> InputComponent;
    eng::Ref<SmoothMouseLook> MouseLookComponent;
    eng::Ref<WeaponEffects> WeaponEffectsComponent;
    eng::Ref<WeaponPivot> WeaponPivotComponent;
    eng::Ref<VisibleBody> VisibleBodyComponent;
    eng::Ref<CameraControl> CameraControlComponent;
    eng::Ref<eng::Animation> AnimationComponent;        // sprint clips, on this object
    eng::Ref<eng::Animation> WeaponAnimationComponent;  // on weaponMesh
    eng::Ref<eng::Animation> CameraAnimationComponent;  // on the main camera
    eng::Ref<eng::GameObject> weaponMesh;               // (A) the visible model
    eng::Vec3 weaponMeshInitalPos{0, 0, 0};
    eng::Vec3 initialWeaponMeshScale{1, 1, 1};
    float initialRollAngle = 0.0f;
    eng::Ref<eng::CapsuleCollider> capsule;
    std::vector<eng::Ref<eng::AudioSource>> aSources;
    eng::Ref<eng::AudioSource> firefx;
    eng::Ref<eng::AudioSource> otherfx;
    eng::Ref<eng::AudioSource> autoFireAsource1;
    eng::Ref<eng::AudioSource> autoFireAsource2;
    eng::Ref<eng::MeshRenderer> muzzleRendererComponent;
    eng::Ref<eng::Light> muzzleLightComponent;
    eng::Ref<eng::ParticleEmitter> muzzleSmokeComponent;
    std::vector<eng::Ref<eng::MeshRenderer>> meshRenderers;
    std::vector<eng::Ref<eng::MeshRenderer>> tempWeapMaterials;
    // The renderers under weaponMesh that the shading tints (one material each).
    std::vector<eng::Ref<eng::MeshRenderer>> materialList;
    eng::Ref<eng::Transform> sunLightObj;
    eng::Color shadeColor{0.5f, 0.5f, 0.5f, 1.0f};
    eng::Ref<KitGameplay> gamplayHandle;
    eng::Ref<KitSceneManager> manager;
    eng::Ref<AI> AIComponent;

    // --- Identity and inventory ---------------------------------------------
    bool isOffhandThrow = false;
    int megNo = 0;  // magazine grade 0 to 3 (rifle fitting)

    // --- Ammunition and reload ----------------------------------------------
    int bulletsToReload = 50;  // (A) below bulletsPerClip: bullet by bullet
    bool nonReloadWeapon = false;
    float reloadTime = 1.75f;
    float reloadLastTime = 1.2f;
    float reloadAnimSpeed = 1.15f;
    float shellRldAnimSpeed = 0.7f;
    int bulletsNeeded = 0;
    int bulletsReloaded = 0;
    float reloadStartTime = 0.0f;
    float reloadEndTime = 0.0f;
    float reloadLastStartTime = 0.0f;
    bool lastReload = false;
    bool sprintReloadState = false;
    bool reloadState = false;

    // --- Fire mode and timing -----------------------------------------------
    bool semiAuto = false;
    bool fireModeSelectable = false;
    bool burstFire = false;
    bool burstAndAuto = false;
    int burstShots = 3;
    bool fireModeState = false;
    bool semiState = false;
    bool burstState = false;
    bool burstHold = false;
    int burstShotsFired = 0;
    bool fireableUnderwater = true;
    bool cantFireState = false;
    bool waterFireState = false;
    bool initialSilentShots = false;
    bool canShoot = true;
    bool sprintState = false;
    bool sprintAnimState = false;
    bool hideAnimState = false;
    float recoveryTime = 0.0f;
    float recoveryTimeAmt = 0.0f;
    float startTime = 0.0f;
    float offhandThrowReadyMod = 0.4f;
    float readyTimeAmt = 0.0f;
    float readyAnimSpeed = 1.0f;
    double nextFireTime = 0.0;
    double lastFireTime = 0.0;
    double schedulingTime = 0.1;
    double firingPauseMinimumTime = 0.05;
    int bulletsJustFired = 0;
    bool PistolSprintAnim = false;

    // --- Damage, range and aim ----------------------------------------------
    int damage = 10;
    int force = 200;
    float range = 100.0f;
    static constexpr int kMaxProjectiles = 100;  // pellets per shot, each a ray cast
    int projectileCount = 1;
    eng::LayerMask bulletMask{0};
    eng::LayerMask liquidMask{0};
    float shotSpread = 0.0f;
    bool useRecoilIncrease = false;
    int shotsBeforeRecoil = 4;
    float aimDirRecoilIncrease = 2.0f;
    float viewKickIncrease = 1.75f;
    float damageAmt = 0.0f;
    float rangeAmt = 0.0f;
    float shotSpreadAmt = 0.0f;
    int hitCount = 0;
    eng::Ref<eng::Transform> shotOrigin;
    float shotOriginDist = 0.5f;
    eng::Ref<eng::Transform> shotBulletOrigin;
    eng::Vec3 direction{0, 0, 1};
    eng::Vec3 lookDirection{0, 0, 1};
    eng::Camera::Ray weaponRay;

    // --- Bullet flight (run-time, set by the rifle fitting) -----------------
    // With bulletFlight a first-person bullet flies (BulletFlights) at the
    // load's muzzle velocity, falls and drifts in the level's wind; without it
    // the shot is an instant ray along the aim.
    bool bulletFlight = false;
    BallisticProfile ballistics;
    // The path of the last bullet that hit something: muzzle first, the hit
    // point last (two points for an instant shot). The kill camera follows it.
    struct ShotTrace {
        std::vector<eng::Vec3> path;
        float speed = 0.0f;      // metres per second at the muzzle
        float landedAt = -1.0f;  // game clock of the hit
        eng::Ref<eng::GameObject> hitObject;
    };
    ShotTrace lastHit;

    // --- Projectiles and hold-to-throw --------------------------------------
    int projectilePoolIndex = 0;  // 0: a bullet weapon
    float projSpawnForward = 0.5f;
    float projectileForce = 0.0f;
    float minimumProjForce = 1.5f;
    bool pullProjectileForce = false;
    float projRotUp = 0.0f;
    float projRotSide = 0.0f;
    float fuseTime = 2.0f;
    eng::Ref<eng::GameObject> projectile;
    eng::Ref<eng::Rigidbody> projBody;
    float projectileForceAmt = 0.0f;
    bool fireOnRelease = false;
    float pullTime = 0.5f;
    float releaseTime = 0.5f;
    float maxHoldTime = 3.0f;
    float pullTimer = 0.5f;
    float releaseTimer = 0.5f;
    float fireHoldTimer = 0.0f;
    float fireHoldMult = 0.0f;
    bool fireOnReleaseState = false;
    bool doReleaseFire = false;
    bool pullAnimState = false;
    bool releaseAnimState = false;
    float PullAnimSpeed = 1.0f;
    bool doCamPullAnim1 = false, doCamPullAnim2 = false;
    bool doCamReleaseAnim1 = false, doCamReleaseAnim2 = false;
    float CamPullAnim1speed = 1.0f, CamPullAnim2speed = 1.0f;
    float CamReleaseAnim1speed = 1.0f, CamReleaseAnim2speed = 1.0f;

    // --- Melee --------------------------------------------------------------
    bool offhandMeleeAttack = false;
    float meleeAttackTime = 0.3f;
    float offhandMeleeDelay = 0.15f;
    float offhandMeleeRange = 1.5f;
    float offhandMeleeDamage = 100.0f;
    bool allowDownwardMelee = true;
    bool meleeIfNoAmmo = false;
    bool meleeActive = false;
    bool meleeBlendState = false;
    float lastMeleeTime = 0.0f;
    bool swingSide = false;
    float meleeAnimSpeed = 1.0f;
    eng::AssetPath meleeSnd;

    // --- Recoil -------------------------------------------------------------
    bool useWeaponKick = true;
    float kickUp = 7.0f, kickSide = 2.0f, kickRoll = 15.0f;
    float kickUpAmt = 0.0f, kickSideAmt = 0.0f, kickRollAmt = 20.0f;
    eng::Quat kickRotation{1, 0, 0, 0};
    bool useViewClimb = false;
    float viewClimbUp = 1.0f, viewClimbSide = 1.0f, viewClimbRight = 0.75f;
    bool kickRollState = false;

    // --- Weapon roll and gun angles -----------------------------------------
    bool doWeaponRoll = true;
    float rollSmoothSpeed = 0.15f;
    float rollSwayAmt = 30.0f;
    float strafeRoll = 0.5f;
    float walkRollBob = 1.5f, sprintRollBob = 3.5f, zoomRollBob = 6.0f;
    float blockRoll = 30.0f, backstabRoll = 30.0f;
    float rollRot = 0.0f, rollNeutralAngle = 0.0f, rollVel = 0.0f, rollBobAmt = 0.0f;
    float rollSmoothSpeedAmt = 0.0f, weapRollAmt = 1.0f, strafeSmoothed = 0.0f;
    eng::Vec3 gunAnglesTarget{0, 0, 0};
    eng::Vec3 gunAngles{0, 0, 0};
    eng::Vec3 gunAngleVel{0, 0, 0};
    float horizontal = 0.0f, vertical = 0.0f;
    bool thirdpersonState = false;

    // --- Blocking (read by the kit) -----------------------------------------
    eng::AssetPath blockSound;

    // --- Animation speeds ---------------------------------------------------
    float fireAnimSpeed = 1.0f;
    float fireAnimFadeSpeed = 0.35f;

    // --- Muzzle flash, light, smoke and tracers -----------------------------
    eng::Color muzzleFlashColor{1, 1, 1, 0};
    float muzzleFlashReduction = 6.5f;
    eng::Ref<eng::GameObject> muzzleLightObj;
    float muzzleLightDelay = 0.1f;
    float muzzleLightReduction = 100.0f;
    bool useBarrelSmoke = true;
    int barrelSmokeShots = 0;
    eng::Ref<eng::ParticleEmitter> barrelSmokeParticles;
    eng::Vec3 barrelSmokeOffset{0, 0, 0};
    float smokeForward = 0.15f;
    bool emitBarrelSmoke = false;
    float barrelSmokeTime = 0.0f;
    bool useMuzzleSmoke = true;
    eng::Ref<eng::ParticleEmitter> muzzleSmokeParticles;
    eng::Vec3 muzzleSmokeOffset{0, 0, 0};
    float muzzleSmokeAlpha = 0.25f;
    eng::Color muzzleSmokeColor{1, 1, 1, 1};
    bool useTracers = true;
    eng::Vec3 tracerOffset{0, 0, 0};
    float tracerDist = 0.0f;
    float tracerSwimDist = 0.0f;
    float tracerDistTp = 0.0f;

    // --- Shells -------------------------------------------------------------
    bool spawnShell = false;
    int shellRBPoolIndex = 0;
    eng::Ref<eng::Transform> shellEjectPosition;
    eng::Ref<eng::Transform> shellEjectPositionZoom;
    float shellEjectDelay = 0.0f;
    eng::Vec3 shellScale{1, 1, 1};
    float shellForce = 0.2f, shellUp = 0.75f, shellSide = 1.0f, shellForward = 0.1f;
    eng::Ref<eng::GameObject> shell;
    eng::Ref<eng::Transform> shellEjectPos;
    eng::Vec3 shellEjectDirection{0, 0, 0};
    eng::Ref<eng::GameObject> shell2;

    // --- Sounds -------------------------------------------------------------
    eng::AssetPath fireSnd;
    eng::AssetPath fireSndAR;          // suppressor
    eng::AssetPath fireSndCompnsastr;  // compensator
    float fireVol = 0.9f;
    eng::AssetPath reloadSnd, reloadLastSnd, noammoSnd, readySnd, pullSnd;
    bool curAutofireAsource = false;
    float firePitch = 1.0f;

    // --- Weapon shading -----------------------------------------------------
    bool shadeWeapon = false;
    bool manualShadingMode = false;
    bool shaded = false;
    eng::Vec3 litPos{0, 0, 0};
    eng::Ref<eng::MeshRenderer> ignoreMeshShading;
    float updateInterval = 0.25f;
    float lastUpdate = 0.0f;
    eng::Color smoothedColor{1, 1, 1, 1};
    float initSpec = 0.0f, smoothedSpec = 0.0f;

    // --- Flashlight ---------------------------------------------------------
    bool useLight = false;
    bool lightOn = false;
    eng::Ref<eng::Transform> lightBaseObj;
    bool flipLightFacing = false;
    bool useZoomSwitch = false;
    eng::Ref<eng::MeshRenderer> lightConeMesh;
    eng::Ref<eng::Light> spot;
    eng::Ref<eng::Light> point;
    bool lightOnState = false;

    // --- Operations ---------------------------------------------------------
    // Each time the inventory makes this weapon current.
    void InitializeWeapon();
    bool CheckForReload() override;
    void CancelWeaponPull();
    // Fires at most one shot; called for every frame the trigger asks for one.
    void Fire();
    void PlayerAltAutoFireSources(double playTime);
    void HitObject(const eng::RaycastHit& hit, eng::Vec3 directionArg, bool isSecondCast);
    // A flown bullet of this weapon reached something (BulletFlights).
    void bulletLanded(const BulletFlights::Flight& flight, const eng::RaycastHit& hit);
    eng::Vec3 SprayDirection();
    void WeaponKick();
    void MuzzFlash();

    // Timed routines; start them under their own names, e.g.
    // startRoutine("Reload", Reload()), and stop them by name.
    eng::Routine FireOneShot();
    eng::Routine SpawnShell();
    eng::Routine Reload();
    eng::Routine InitialReady();
    void startReload();        // startRoutine("Reload", Reload())
    void startInitialReady();  // startRoutine("InitialReady", InitialReady())

    // Magazine arithmetic: tops the magazine up from the reserve.
    void fillMagazine();

    // Lifecycle.
    void start() override;
    void update() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
    // Run-time state scripts read: reloading, zoomed, reloadState, lastReload,
    // the fire mode (semiState, burstState, fireModeState), canShoot, sprintState.
    void reflectState(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<WeaponBehavior>& m);

private:
    // Preparation steps shared with InitializeWeapon.
    void cacheLinks();
    void cacheSoundSources();
    void cacheCapsule();  // kept with the physics code
    eng::Transform* thirdPersonWeapon() const;  // VisibleBody's weapon model, or null

    // Frame logic (phase A and B, in the order they run).
    void phaseA();
    void updateAimRay();
    void updateThirdPersonScale();
    void updateShading();
    void updateShotOrigin();
    void writeAmmoDisplay();
    void reloadStartAndCancel();
    bool raisedOrLowered();  // returns the local "lowered" flag
    void emptyClick(bool lowered);
    void fireModeSwitch();
    void sprintClip();
    void phaseB();
    void reloadButton();
    void holdToThrow();
    void offhandMelee();
    void fireInput();
    void burstContinuation();
    void updateGunAngles();
    void updateFlashlight();
    void weaponRoll();

    // Effects run by the frame logic.
    void fadeMuzzleFlash();
    void barrelSmoke();
    void placeSmokeEmitter(eng::ParticleEmitter& emitter, const eng::Vec3& offset, bool withSideAndUp) const;

    // Pellet loop of FireOneShot.
    void firePellets();
    void castBullet();
    void launchBullet(const eng::Vec3& from, const eng::Vec3& aim);
    void traceHit(std::vector<eng::Vec3> path, const eng::RaycastHit& hit);
    void castMelee(float reach);
    void launchProjectile();

    // Small helpers.
    float now() const;
    float sinceLevelLoad() const;
    double audioClock() const;
    bool thirdPerson() const;
    bool zoomed() const;
    bool isMelee() const { return meleeSwingDelay != 0.0f; }
    bool wholeMagazine() const { return bulletsToReload == bulletsPerClip; }
    bool outOfSprintPose() const;
    const char* sprintClipName() const { return PistolSprintAnim ? "PistolSprinting" : "RifleSprinting"; }
    void playClick();  // noammoSnd once on otherfx at full volume
    void clearPullState();
    bool setReloading(bool on);  // Ironsights.reloading; false when there is no Ironsights
    bool reloading() const;
    bool canFireLock() const;
    void setCanFire(bool on);
    eng::Vec3 cameraPosition() const;
    eng::Vec3 cameraForward() const;
    void setFlashTint(const eng::Color& c);

    // The frame a shot's spread is laid around: the view while scoped, else the weapon node.
    eng::Quat shotFrame() const;

    // The weapon's aim when the trigger was pulled: the camera kick turns the
    // weapon node (a child of the camera) before the pellets are cast, and the
    // bullets must still leave where the player aimed.
    eng::Quat aimRotation_{1, 0, 0, 0};
    bool pelletsFromAim_ = false;

    // Clip helpers: do nothing when the player or the clip is missing.
    static eng::AnimationState* clip(eng::Animation* anim, std::string_view name);
    static void rewindSpeedFade(eng::Animation* anim, std::string_view name, float speed, float fade,
                                bool stopAll = false);
    static void jumpToEnd(eng::Animation* anim, std::string_view name);

};
