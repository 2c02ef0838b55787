#pragma once
// The part of a weapon the kit reads: placement, sway, bob, zoom, block, kick,
// shell, ammunition and timing fields. The game's WeaponBehavior derives from
// it (game/weapons) and adds everything else. The fields keep the weapon's
// established names; WeaponBehavior uses them as its own (it must not declare
// members of the same names) and its reflect() starts with Base::reflect(r).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <vector>

class KitWeapon : public eng::Behaviour {
    TM_COMPONENT(KitWeapon, eng::Behaviour)
public:
    // Identity and inventory flags (PlayerWeapons, WeaponPickup).
    int weaponNumber = 0;
    bool haveWeapon = false;
    bool cycleSelect = true;
    bool droppable = true;
    bool addsToTotalWeaps = true;
    eng::Ref<eng::GameObject> weaponDropObj;
    bool dropWillDupe = false;
    bool unarmed = false;
    bool verticalWeapon = false;

    // Ammunition (the ammunition pick-up, AmmoText).
    int ammo = 150;
    int bulletsLeft = 0;
    int bulletsPerClip = 30;
    int maxAmmo = 999;
    bool doReload = true;

    // Timing and shot state (the enemies' hearing, the player's aim).
    float fireRate = 0.097f;
    float readyTime = 0.6f;
    float shootStartTime = -16.0f;  // game clock of the last shot
    bool shooting = false;
    bool silentShots = false;
    float meleeSwingDelay = 0.0f;   // not 0: a melee weapon
    eng::Ref<eng::Transform> muzzleFlash;
    eng::Vec3 origin{0, 0, 0};                // where the shot leaves the weapon
    eng::Vec3 weaponLookDirection{0, 0, 1};   // aim direction from the camera

    // Blocking and zoom.
    bool zoomIsBlock = false;
    bool onlyBlockMelee = false;
    bool shootFromBlock = false;
    bool canJumpZoom = false;
    bool showZoomedCrosshair = false;
    bool hitCancelsBlock = true;
    bool slomoBackstab = true;
    bool canZoom = true;
    bool showAimingCrosshair = true;
    bool pivotWhenZoomed = true;
    float blockDefenseAmt = 0.5f;
    float blockCoverage = 0.45f;
    float zoomFOV = 55.0f;
    float zoomFOVDz = 53.0f;
    float zoomSensitivity = 0.3f;
    // A scope with several magnifications: their fields of view, widest first,
    // and the one in use, which zoomFOV follows. Empty: a single magnification.
    std::vector<float> zoomSteps;
    int zoomStep = 0;

    // Model positions relative to the weapon holder.
    float weaponUnzoomXPosition = -0.02f, weaponUnzoomYPosition = 0.0127f, weaponUnzoomZPosition = 0.0f;
    float weaponZoomXPosition = -0.07f, weaponZoomYPosition = 0.032f, weaponZoomZPosition = 0.0f;
    float weaponBackstabXPosition = -0.07f, weaponBackstabYPosition = 0.032f, weaponBackstabZPosition = 0.0f;
    float weaponSprintXPosition = 0.075f, weaponSprintYPosition = 0.0075f, weaponSprintZPosition = 0.0f;

    // Dead-zone aiming limits, degrees.
    float verticalDZUpper = 31.0f, verticalDZLower = 12.0f, horizontalDZ = 48.0f;

    // Sway and bob.
    float swayAmountUnzoomed = 1.0f, swayAmountZoomed = 1.0f;
    float idleSwayAmt = 1.0f, swimIdleSwayAmt = 1.0f, zoomIdleSwayAmt = 1.0f;
    float sprintBobAmountX = 1.0f, sprintBobAmountY = 1.0f;
    float walkBobAmountX = 1.0f, walkBobAmountY = 1.0f;
    float zBobWalk = 0.5f, zBobSprint = 0.5f, pivotBob = 2.0f, pivotBobSpeed = 1.0f;
    float strafeSideUnzoom = 0.5f, strafeSideZoom = 0.2f, strafeSideSprint = 0.2f;

    // Kick read by the aiming and sway.
    float kickBackAmtUnzoom = -0.025f;
    float kickBackAmtZoom = -0.0175f;
    float pullBackAmt = 0.0f;
    float randZkick = 0.0f;  // roll kick of the last shot

    // Shells (ShellEjection).
    float shellRotateUp = 0.25f;
    float shellRotateSide = 0.25f;
    int shellDuration = 5;

    // Asked by the walker when reload is pressed during a sprint; true if a
    // reload can start.
    virtual bool CheckForReload() = 0;

    // Moves one magnification up (+1, narrower) or down (-1); false at either
    // end or on a scope without steps.
    bool stepZoom(int direction);

    // Whether this weapon fired an unsilenced shot within `window` seconds of `now`.
    bool firedAudibly(float now, float window) const;

    void reflect(eng::Reflector& r) override;
};
