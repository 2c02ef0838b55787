/*
 * Answers whether a weapon was heard firing lately, steps a scope through its magnifications and
 * lists the weapon's fields for the reflector. The methods work on plain public fields that other
 * code also writes, so they depend on those values being kept consistent: shootStartTime on the
 * same clock as the time passed in, and zoomStep as the index of the magnification in use.
 */
#include "game/kit/KitWeapon.h"

#include "engine/core/Reflector.h"

// Both ends of the window count: with a shot at 10 and a window of 2, a call at 12 is still true
// and one at 12.1 is false. The sign test matters early in a scene, because the initial -16 would
// otherwise pass as a shot for a window of 20 at time 2.
bool KitWeapon::firedAudibly(float now, float window) const
{
    // shootStartTime stays negative until the first shot of the scene.
    return !silentShots && shootStartTime >= 0.0f && now - shootStartTime <= window;
}

// Only the sign of direction counts, so +3 still moves a single step. With steps 20, 10, 5 and
// zoomStep 1, a call with +1 sets zoomStep to 2 and zoomFOV to 5; another +1 returns false and
// changes nothing.
bool KitWeapon::stepZoom(int direction)
{
    const int next = zoomStep + (direction > 0 ? 1 : -1);
    // Zero needs its own test because the line above turns it into a step down. With no steps the
    // size is 0, so both directions fail here before zoomSteps is indexed.
    if (direction == 0 || next < 0 || next >= int(zoomSteps.size())) return false;
    zoomStep = next;
    zoomFOV = zoomSteps[size_t(next)];
    return true;
}

// The string is the name the reflector sees and is separate from the C++ member name. zoomSteps
// and zoomStep are not listed, so of the scope's state only the resulting zoomFOV passes through
// here.
void KitWeapon::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("weaponNumber", weaponNumber);
    r.field("haveWeapon", haveWeapon);
    r.field("cycleSelect", cycleSelect);
    r.field("droppable", droppable);
    r.field("addsToTotalWeaps", addsToTotalWeaps);
    r.field("weaponDropObj", weaponDropObj);
    r.field("dropWillDupe", dropWillDupe);
    r.field("unarmed", unarmed);
    r.field("verticalWeapon", verticalWeapon);
    r.field("ammo", ammo);
    r.field("bulletsLeft", bulletsLeft);
    r.field("bulletsPerClip", bulletsPerClip);
    r.field("maxAmmo", maxAmmo);
    r.field("doReload", doReload);
    r.field("fireRate", fireRate);
    r.field("readyTime", readyTime);
    // Must stay negative until a real shot, since firedAudibly() takes zero or more as a shot
    // time.
    r.field("shootStartTime", shootStartTime);
    r.field("shooting", shooting);
    r.field("silentShots", silentShots);
    r.field("meleeSwingDelay", meleeSwingDelay);
    r.field("muzzleFlash", muzzleFlash);
    r.field("origin", origin);
    r.field("weaponLookDirection", weaponLookDirection);
    r.field("zoomIsBlock", zoomIsBlock);
    r.field("onlyBlockMelee", onlyBlockMelee);
    r.field("shootFromBlock", shootFromBlock);
    r.field("canJumpZoom", canJumpZoom);
    r.field("showZoomedCrosshair", showZoomedCrosshair);
    r.field("hitCancelsBlock", hitCancelsBlock);
    r.field("slomoBackstab", slomoBackstab);
    r.field("canZoom", canZoom);
    r.field("showAimingCrosshair", showAimingCrosshair);
    r.field("pivotWhenZoomed", pivotWhenZoomed);
    r.field("blockDefenseAmt", blockDefenseAmt);
    r.field("blockCoverage", blockCoverage);
    // A successful stepZoom() overwrites this value with the chosen step's field of view.
    r.field("zoomFOV", zoomFOV);
    r.field("zoomFOVDz", zoomFOVDz);
    r.field("zoomSensitivity", zoomSensitivity);
    r.field("weaponUnzoomXPosition", weaponUnzoomXPosition);
    r.field("weaponUnzoomYPosition", weaponUnzoomYPosition);
    r.field("weaponUnzoomZPosition", weaponUnzoomZPosition);
    r.field("weaponZoomXPosition", weaponZoomXPosition);
    r.field("weaponZoomYPosition", weaponZoomYPosition);
    r.field("weaponZoomZPosition", weaponZoomZPosition);
    r.field("weaponBackstabXPosition", weaponBackstabXPosition);
    r.field("weaponBackstabYPosition", weaponBackstabYPosition);
    r.field("weaponBackstabZPosition", weaponBackstabZPosition);
    r.field("weaponSprintXPosition", weaponSprintXPosition);
    r.field("weaponSprintYPosition", weaponSprintYPosition);
    r.field("weaponSprintZPosition", weaponSprintZPosition);
    r.field("verticalDZUpper", verticalDZUpper);
    r.field("verticalDZLower", verticalDZLower);
    r.field("horizontalDZ", horizontalDZ);
    r.field("swayAmountUnzoomed", swayAmountUnzoomed);
    r.field("swayAmountZoomed", swayAmountZoomed);
    r.field("idleSwayAmt", idleSwayAmt);
    r.field("swimIdleSwayAmt", swimIdleSwayAmt);
    r.field("zoomIdleSwayAmt", zoomIdleSwayAmt);
    r.field("sprintBobAmountX", sprintBobAmountX);
    r.field("sprintBobAmountY", sprintBobAmountY);
    r.field("walkBobAmountX", walkBobAmountX);
    r.field("walkBobAmountY", walkBobAmountY);
    r.field("zBobWalk", zBobWalk);
    r.field("zBobSprint", zBobSprint);
    r.field("pivotBob", pivotBob);
    r.field("pivotBobSpeed", pivotBobSpeed);
    r.field("strafeSideUnzoom", strafeSideUnzoom);
    r.field("strafeSideZoom", strafeSideZoom);
    r.field("strafeSideSprint", strafeSideSprint);
    r.field("kickBackAmtUnzoom", kickBackAmtUnzoom);
    r.field("kickBackAmtZoom", kickBackAmtZoom);
    r.field("pullBackAmt", pullBackAmt);
    r.field("randZkick", randZkick);
    r.field("shellRotateUp", shellRotateUp);
    r.field("shellRotateSide", shellRotateSide);
    // A whole number, unlike the two shell rotations before it, so it cannot hold a fraction.
    r.field("shellDuration", shellDuration);
}
