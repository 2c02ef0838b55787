// Turning a trigger pull into damage: Fire decides whether a shot may leave
// the weapon now and times it on the audio clock; FireOneShot spends the
// bullet, locks the trigger and casts one ray (or sphere) per pellet;
// HitObject applies the hit and reports it to the mission.
#include "game/weapons/WeaponBehavior.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/kit/AI.h"
#include "game/kit/AppleFall.h"
#include "game/kit/ArrowObject.h"
#include "game/kit/BreakableObject.h"
#include "game/kit/CameraControl.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/ExplosiveObject.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/GrenadeObject.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MineExplosion.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/ObjectPool.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/kit/WeaponEffects.h"
#include "game/weapons/PlayerWeapons.h"

#include <cmath>

namespace {
// These must match the layer numbers used in the scenes, since HitObject picks the kind of damage
// receiver by them.
constexpr int kPropsLayer = 0;
constexpr int kBreakablesLayer = 1;
constexpr int kCharactersLayer = 13;

// Returns zero for a vector too short to have a usable direction, which avoids dividing by almost
// nothing when the aim point falls on the head.
eng::Vec3 unitOrZero(const eng::Vec3& v)
{
    const float len = eng::Magnitude(v);
    return len < 0.00001f ? eng::Vec3(0.0f) : v / len;
}

void dropClip(eng::AudioSource* source)
{
    if (!source) return;
    source->stop();
    source->clip = {};
}
}

// castMelee sizes its sphere from this capsule and launchProjectile keeps its projectiles from
// colliding with it. Without a walker the earlier value stays.
void WeaponBehavior::cacheCapsule()
{
    if (FPSWalkerComponent) capsule = FPSWalkerComponent->capsule;
}

// Runs through the conditions first and returns at the first that fails, so a refused shot spends
// no ammunition and leaves the firing schedule's last shot alone. Once all pass, it plays the
// sound, advances the schedule, starts FireOneShot and then adds the flash and shell.
void WeaponBehavior::Fire()
{
    if (!canFireLock()) return;
    if (!meleeActive) {
        // Weapons that reload count the rounds in bulletsLeft, the others draw straight from ammo.
        // An off-hand melee attack needs neither and also ignores the semi-automatic lock.
        if (doReload ? bulletsLeft <= 0 : ammo <= 0) return;
        if (semiAuto && semiState) return;
    }
    if (CameraControlComponent && CameraControlComponent->rotating) return;

    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker && walker->holdingBreath && !meleeActive && !(fireableUnderwater && !walker->lowerGunForSwim)) {
        // Clearing cantFireState makes the click sound once instead of on every call while the
        // trigger stays held under water.
        if (cantFireState) {
            playClick();
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }

    const float t = now();
    if (!meleeActive && doReload) {
        if (reloading()) {
            if (wholeMagazine()) return;
            // A round-by-round reload can be broken off by firing only after two loading steps'
            // worth of rounds are in and reloadTime has passed since reloadEndTime. With
            // bulletsToReload 1 that means at least 2 rounds.
            if (!(bulletsLeft >= 2 * bulletsToReload && t > reloadEndTime + reloadTime)) return;
        } else if (!wholeMagazine() && bulletsLeft <= 0) {
            return;
        }
    }

    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    // A release shot or an off-hand attack skips the canShoot, switching and recovery checks, but
    // the ready time after startTime below still applies to both.
    if (!((canShoot && !switching) || doReleaseFire || meleeActive)) return;
    if (!(t > recoveryTime + recoveryTimeAmt || doReleaseFire || meleeActive)) return;
    if (!(t > startTime + readyTimeAmt)) return;

    // Shots are timed on the audio clock, scheduled a little ahead.
    const double d = audioClock();
    // fireRate is the gap between shots in seconds. With a gap of 0.1 and the last shot at 10.0,
    // nothing passes before 10.08, even if schedulingTime would allow it sooner.
    if (d < lastFireTime + fireRate * 0.8) return;
    // After a pause the schedule restarts from the present. Within a string nextFireTime is left
    // alone, so the shots keep an even spacing whatever the frame times.
    if (d > lastFireTime + firingPauseMinimumTime) nextFireTime = d;
    const float scale = engine().time().timeScale();
    // In slow motion a full fireRate must also pass on the game clock.
    if (scale < 1.0f && t < shootStartTime + fireRate) return;
    // Accepts the shot up to schedulingTime early, so the sound can be queued for its exact
    // moment. With nextFireTime 10.1 and schedulingTime 0.05, this check passes after 10.05.
    if (!(d > nextFireTime - schedulingTime)) return;

    firePitch = engine().random().range(0.96f, 1.0f);

    if (meleeActive) {
        if (firefx) firefx->playOneShot(meleeSnd, fireVol);
        silentShots = true;
    } else {
        // In slow motion the shot plays at once rather than on the schedule.
        if (scale != 1.0f) {
            if (firefx) firefx->playOneShot(fireSnd, fireVol);
        } else {
            PlayerAltAutoFireSources(nextFireTime);
        }
        silentShots = initialSilentShots;
    }

    // Records the planned time, not the time of this call. Adding exactly fireRate to it below
    // keeps late frames from piling up into a slower rate of fire.
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;

    // Firing breaks off a round-by-round reload, so its count and times are cleared and the next
    // one begins afresh.
    if (!wholeMagazine()) {
        bulletsReloaded = 0;
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
    }

    // A gunshot's whole routine runs inside this call, up to the end.
    stopRoutine("FireOneShot");
    // For a gunshot the round is spent, the kick applied and the pellets cast before the next line
    // runs. A melee swing instead pauses at its delay, and its hits come after Fire has returned.
    startRoutine("FireOneShot", FireOneShot());
    stopRoutine("Reload");
    setReloading(false);
    dropClip(otherfx.get());

    // Swings have no flash or shell and do not count towards spread and recoil growth.
    if (!isMelee() && !meleeActive) {
        if (!thirdPerson()) MuzzFlash();
        if (spawnShell) startRoutine("SpawnShell", SpawnShell());
        ++bulletsJustFired;  // after this shot's spread and kick used the old count
    }

    // While the player carries an object the shot time is not renewed, so whatever is measured
    // from shootStartTime goes on from the previous shot.
    if (!walker || !walker->holdingObject) {
        shootStartTime = now();
        shooting = true;
        // Uses up the release, so that letting go once fires once.
        doReleaseFire = false;
    }
}

void WeaponBehavior::PlayerAltAutoFireSources(double playTime)
{
    if (firefx) firefx->clip = fireSnd;
    if (autoFireAsource2) autoFireAsource2->clip = fireSnd;
    // Two sources take turns so one shot's tail is not cut by the next.
    eng::AudioSource* source = curAutofireAsource ? autoFireAsource1.get() : autoFireAsource2.get();
    if (source) {
        source->volume = fireVol;
        source->playScheduled(playTime);
    }
    // Switches even when the chosen source is missing, so the next shot tries the other one.
    curAutofireAsource = !curAutofireAsource;
}

// A gunshot runs through without pausing. A swing starts its animation, waits for the blow to
// arrive and only then casts, so the hit is judged by where the player looks at that moment.
eng::Routine WeaponBehavior::FireOneShot()
{
    if (meleeActive && FPSWalkerComponent && FPSWalkerComponent->sprintActive) co_await eng::Wait(0.15f);
    // Counted anew for each shot, because HitObject shows a flesh impact only for the first hit.
    hitCount = 0;

    eng::Animation* weaponAnim = WeaponAnimationComponent.get();
    eng::Animation* camAnim = CameraAnimationComponent.get();
    if (isMelee() || meleeActive) {
        const bool canBackstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
        // Ordinary swings alternate left and right through swingSide, and a possible backstab
        // always takes the right one. The off-hand attack has its own weapon animation and leaves
        // swingSide as it was.
        if ((!swingSide && !canBackstab) || meleeActive) {
            rewindSpeedFade(camAnim, "CameraMeleeSwingLeft", 1.6f, 0.35f);
            if (!meleeActive) {
                rewindSpeedFade(weaponAnim, "MeleeSwingLeft", fireAnimSpeed, 0.1f);
                swingSide = true;
            } else {
                rewindSpeedFade(weaponAnim, "Melee", meleeAnimSpeed, 0.1f);
            }
        } else {
            rewindSpeedFade(camAnim, "CameraMeleeSwingRight", 1.7f, 0.35f);
            rewindSpeedFade(weaponAnim, "MeleeSwingRight", fireAnimSpeed, 0.1f);
            swingSide = false;
        }
        co_await eng::Wait(meleeActive ? offhandMeleeDelay : meleeSwingDelay);
    } else {
        // Saved before WeaponKick turns the camera, so the pellets leave along the aim the player
        // had when firing, not along the kicked view.
        aimRotation_ = shotFrame();
        pelletsFromAim_ = true;
        if (useWeaponKick) {
            rewindSpeedFade(weaponAnim, "Fire", fireAnimSpeed, fireAnimFadeSpeed);
            WeaponKick();
        }
        if (doReload) {
            --bulletsLeft;
            // Locks the trigger after each round until the weapon is readied again.
            setCanFire(false);
            if (megNo != 3) {
                // Grades 0 to 2: the inventory lowers and re-raises the rifle.
                if (PlayerWeaponsComponent) PlayerWeaponsComponent->ReloadWeaponNull();
            } else if (bulletsLeft > 0) {
                // Grade 3 works the bolt in place; an empty magazine is left
                // to the automatic reload of the frame logic.
                startInitialReady();
            }
        } else {
            --ammo;
        }
        if (burstFire) ++burstShotsFired;
    }

    if (projectileCount > 0) firePellets();
    // Cleared so that a later melee swing takes its direction from the live frame and not from
    // this shot's saved aim.
    pelletsFromAim_ = false;
}

// Gives each pellet its own spread, then sends it down one of three ways: a bullet, a melee cast,
// or a pooled projectile when projectilePoolIndex is not 0. lookDirection is worked out for every
// pellet because the third-person paths aim from the head and not from the camera.
void WeaponBehavior::firePellets()
{
    auto* physics = engine().system<eng::PhysicsWorld>();
    const eng::Vec3 camPos = cameraPosition();
    const eng::Vec3 camFwd = cameraForward();
    for (int pellet = 0; pellet < projectileCount; ++pellet) {
        direction = SprayDirection();

        // Where a third-person shot would aim: the point under the crosshair.
        const eng::Transform* player = playerObj ? &playerObj->transform() : &transform();
        const eng::Vec3 head = player->position() + player->up() * 0.8f;
        const float toHead = eng::Distance(camPos, head);
        // When the weapon points the same way as the camera, the sum is about twice as long as
        // either part, which halves the spread angle. A sideways offset of 0.04 acts like 0.02.
        const eng::Vec3 lookAlong = camFwd + direction;
        eng::Vec3 aim = camPos + lookAlong * 20.0f;
        // The ray starts as far ahead of the camera as the head is away from it, so things between
        // the camera and the player are not taken as the target. If it hits nothing, the aim stays
        // at the point about 40 units out when both directions agree.
        if (physics)
            if (auto hit = physics->raycast(camPos + camFwd * toHead, lookAlong, range, bulletMask)) aim = hit->point;
        lookDirection = unitOrZero(aim - head);

        if (projectilePoolIndex == 0 || meleeActive) {
            float reach = range;
            if (isMelee()) reach = meleeActive ? offhandMeleeRange : range;
            else if (meleeActive) reach = offhandMeleeRange;
            else {
                castBullet();
                continue;
            }
            castMelee(reach);
            if (meleeActive) break;  // an off-hand swing casts once
        } else {
            launchProjectile();
        }
    }
}

// Third person shoots from the head towards the crosshair point, first person from the camera. The
// tracer is drawn afterwards whether or not something was hit.
void WeaponBehavior::castBullet()
{
    auto* physics = engine().system<eng::PhysicsWorld>();
    const eng::Vec3 camPos = cameraPosition();
    const bool tp = thirdPerson();
    const eng::Transform* player = playerObj ? &playerObj->transform() : &transform();
    const eng::Vec3 head = player->position() + player->up() * 0.8f;

    // A water surface stops the first ray, so a second one starts at the surface with liquidMask
    // to find what lies below. Its result is passed on as a second cast, which damages but is not
    // reported.
    auto throughWater = [&](const eng::RaycastHit& hit, const eng::Vec3& dirArg) {
        const eng::GameObject* obj = hit.gameObject();
        if (!obj || !obj->compareTag("Water")) return;
        if (auto under = physics->raycast(hit.point, direction, range, liquidMask)) HitObject(*under, dirArg, true);
    };

    if (physics) {
        if (tp) {
            if (auto hit = physics->raycast(head, lookDirection, range, bulletMask)) {
                HitObject(*hit, lookDirection, false);
                throughWater(*hit, lookDirection);
            }
        } else {
            const bool dz = MouseLookComponent && MouseLookComponent->dzAiming;
            const eng::Vec3 rayDir = dz ? weaponLookDirection + direction : direction;
            if (bulletFlight) {
                // Nothing is hit yet on this path; damage follows in bulletLanded when the flight
                // ends.
                launchBullet(camPos, rayDir);
            } else if (auto hit = physics->raycast(camPos, rayDir, range, bulletMask)) {
                const eng::Vec3 dirArg = weaponLookDirection + direction;
                // Recorded before the hit is applied, so lastHit already describes this shot while
                // HitObject runs. bulletLanded keeps the same order.
                traceHit({camPos, hit->point}, *hit);
                HitObject(*hit, dirArg, false);
                throughWater(*hit, dirArg);
            }
        }
    }

    if (!useTracers || !WeaponEffectsComponent) return;
    if (tp) {
        eng::Vec3 start = head;
        // Without a visible weapon mesh the tracer starts at the head.
        if (const eng::Transform* tpWeapon = thirdPersonWeapon()) start = tpWeapon->position() + tpWeapon->up() * 0.2f;
        WeaponEffectsComponent->BulletTracers(lookDirection, start, tracerDistTp, 0.0f, true);
    } else {
        const eng::Transform* cam = mainCamTransform.get();
        const eng::Vec3 right = cam ? cam->right() : eng::Axes::Right;
        const eng::Vec3 up = cam ? cam->up() : eng::Axes::Up;
        const eng::Vec3 start = camPos + right * tracerOffset.x + up * tracerOffset.y + cameraForward() * smokeForward +
                                weaponLookDirection * tracerOffset.z;
        WeaponEffectsComponent->BulletTracers(weaponLookDirection + direction, start, tracerDist, tracerSwimDist, true);
    }
}

// The flight is kept on weaponObj, or on the parent object if that is unset, and not on this
// weapon's own object. With neither, no bullet is launched. The shooter pointer leads back to this
// weapon for the landing.
void WeaponBehavior::launchBullet(const eng::Vec3& from, const eng::Vec3& aim)
{
    eng::GameObject* holder = weaponObj ? weaponObj.get() : transform().parent() ? &transform().parent()->gameObject() : nullptr;
    if (!holder) return;
    BulletFlights::Flight f;
    f.state = Ballistics::launch(from, aim, ballistics);
    f.profile = ballistics;
    if (const KitSceneManager* m = manager.get()) f.wind = m->wind;
    f.range = range;
    f.mask = bulletMask;
    f.shooter = this;
    BulletFlights::on(*holder).launch(std::move(f));
}

void WeaponBehavior::bulletLanded(const BulletFlights::Flight& flight, const eng::RaycastHit& hit)
{
    // As an instant shot's hit, along the way the bullet was going.
    const eng::Vec3 along = eng::Normalized(flight.state.velocity);
    // The bullet lands some time after FireOneShot, so the count is reset again here for its own
    // impact.
    hitCount = 0;
    traceHit(flight.path, hit);
    HitObject(hit, along, false);
    const eng::GameObject* obj = hit.gameObject();
    if (obj && obj->compareTag("Water"))
        if (auto* physics = engine().system<eng::PhysicsWorld>())
            if (auto under = physics->raycast(hit.point, along, range, liquidMask)) HitObject(*under, along, true);
}

// An instant shot passes a straight path of two points, a flown bullet the path it took. The speed
// noted is the muzzle velocity in both cases, not the speed on impact.
void WeaponBehavior::traceHit(std::vector<eng::Vec3> path, const eng::RaycastHit& hit)
{
    lastHit.path = std::move(path);
    lastHit.speed = ballistics.muzzleVelocity;
    lastHit.landedAt = now();
    lastHit.hitObject = hit.gameObject();
}

// Sweeps a sphere first, which forgives a slightly wide aim, and tries a thin ray only if the
// sphere finds nothing.
void WeaponBehavior::castMelee(float reach)
{
    auto* physics = engine().system<eng::PhysicsWorld>();
    if (!physics) return;
    rangeAmt = reach;
    const eng::Vec3 from = cameraPosition();
    // Without a capsule a radius of 0.5 is assumed, which gives a sphere of 0.15.
    const float radius = 0.3f * (capsule ? capsule->radius() : 0.5f);
    const float heightMod = FPSWalkerComponent ? FPSWalkerComponent->playerHeightMod : 0.0f;
    if (thirdPerson()) {
        const eng::Vec3 fwd = cameraForward();
        const float zoomDistance = CameraControlComponent ? CameraControlComponent->zoomDistance : 0.0f;
        // The camera stands back from the player here, so zoomDistance is added to keep the reach
        // in front of the body. The height term lengthens the sphere's sweep only: a reach of 2
        // with heightMod 0.5 gains 0.5.
        if (auto hit = physics->sphereCast(from, radius, fwd, rangeAmt + zoomDistance + rangeAmt * heightMod * 0.5f,
                                           bulletMask))
            HitObject(*hit, fwd, false);
        else if (auto ray = physics->raycast(from, fwd, rangeAmt + zoomDistance, bulletMask))
            HitObject(*ray, fwd, false);
    } else {
        const eng::Vec3 along = weaponLookDirection + direction;
        if (auto hit = physics->sphereCast(from, radius, along, rangeAmt + rangeAmt * heightMod * 0.5f, bulletMask))
            HitObject(*hit, direction, false);
        else if (auto ray = physics->raycast(from, along, rangeAmt, bulletMask))
            HitObject(*ray, direction, false);
    }
}

// Takes a projectile from the pool, clears what its last use left behind, then sets its force,
// spin and fuse from how long fire was held. If the pool gives nothing, it returns before touching
// the hold values.
void WeaponBehavior::launchProjectile()
{
    const bool dz = MouseLookComponent && MouseLookComponent->dzAiming;
    const bool tp = thirdPerson();
    const float spawnForward = dz ? 0.5f : projSpawnForward;
    eng::Vec3 position;
    eng::Quat rotation;
    if (tp && playerObj) {
        const eng::Transform& p = playerObj->transform();
        position = p.position() + p.forward() * spawnForward + p.up() * 0.8f;
        rotation = p.rotation();
    } else {
        position = cameraPosition() + cameraForward() * spawnForward;
        rotation = mainCamTransform ? mainCamTransform->rotation() : transform().rotation();
    }

    ObjectPool* pool = engine().findObjectOfType<ObjectPool>();
    eng::GameObject* spawned = pool ? pool->SpawnPooledObj(projectilePoolIndex, position, rotation) : nullptr;
    projectile = spawned;
    if (!spawned) return;

    auto* physics = engine().system<eng::PhysicsWorld>();
    // The projectile starts close to the player, so it must not collide with the shooter's own
    // capsule on the way out.
    if (physics && capsule)
        if (auto* col = spawned->getComponent<eng::Collider>()) physics->ignoreCollision(*col, *capsule);

    if (auto* arrow = spawned->getComponent<ArrowObject>()) {
        arrow->InitializeProjectile();
        // Written after InitializeProjectile, so this shot's values are the ones that remain.
        arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
        arrow->velFactor = fireHoldMult;
        arrow->objectPoolIndex = projectilePoolIndex;
        eng::Camera* cam = eng::Camera::main(engine());
        const bool nearCamera = cam && cam->nearClip < 0.1f;
        arrow->visibleDelay = (nearCamera || tp) && !dz ? 0.2f : 0.0f;
    }

    projBody = spawned->getComponent<eng::Rigidbody>();
    if (eng::Rigidbody* body = projBody.get()) {
        // A pooled body may still be moving from its last use, and the impulse below would add to
        // that.
        body->setVelocity(eng::Vec3(0.0f));
        body->setAngularVelocity(eng::Vec3(0.0f));
        // With projectileForce 20, a half pull and minimumProjForce 5, the impulse is 15. Without
        // pullProjectileForce the hold time does not matter.
        const float impulse = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
        projectileForceAmt = impulse;
        // In third person the projectile starts at the player, so it is pushed along lookDirection
        // to meet the crosshair point.
        body->addForce((tp ? lookDirection : direction) * impulse, eng::ForceMode::Impulse);
        if (projRotUp > 0.0f || projRotSide > 0.0f) {
            eng::Random& rnd = engine().random();
            body->setMaxAngularVelocity(10.0f * eng::kRad2Deg);  // 10 radians per second
            body->addRelativeTorque(eng::Axes::Up * rnd.range(projRotSide, 1.5f * projRotSide));
            body->addRelativeTorque(eng::Axes::Right * rnd.range(projRotUp, 1.5f * projRotUp));
        }
    }

    // Holding longer shortens the fuse: with fuseTime 4 and a hold of 0.75 it is 1.2 seconds, and
    // a full hold leaves 0.2.
    if (auto* grenade = spawned->getComponent<GrenadeObject>()) grenade->fuseTimeAmt = fuseTime * (1.0f - fireHoldMult) + 0.2f;
    // The hold is cleared last, since the arrow, the impulse and the fuse all read it above.
    fireHoldTimer = 0.0f;
    fireHoldMult = 0.0f;
}

// Builds a forward vector with a random sideways and upward offset and turns it into the shot's
// frame. The result is slightly longer than 1 because it is not normalised.
eng::Vec3 WeaponBehavior::SprayDirection()
{
    const bool semiSelectable = fireModeSelectable && semiAuto;
    float s;
    // Aiming divides the spread by 3, or by 5 for a selectable weapon set to semi-automatic. A
    // shotSpread of 0.06 then becomes 0.012, and crouching brings it to 0.009.
    if (!isMelee() && zoomed()) s = semiSelectable ? shotSpread / 5.0f : shotSpread / 3.0f;
    else s = semiSelectable ? shotSpread * 0.5f : shotSpread;
    shotSpreadAmt = FPSWalkerComponent && FPSWalkerComponent->crouched ? s * 0.75f : s;

    float growth = 1.0f;
    if (useRecoilIncrease) {
        // Up to shotsBeforeRecoil earlier shots the factor stays at 1.2, then it follows a power
        // of the excess. With 4 fired, a threshold of 2 and aimDirRecoilIncrease 1.2 it is 3; a
        // larger aimDirRecoilIncrease slows the growth.
        growth = bulletsJustFired <= shotsBeforeRecoil
                     ? 1.2f
                     : std::pow(float(bulletsJustFired - shotsBeforeRecoil + 1), 1.2f / aimDirRecoilIncrease);
    }
    eng::Random& rnd = engine().random();
    const float r1 = rnd.value();
    const float r2 = rnd.value();
    // Turns each random value from 0 to 1 into a range from -1 to 1, so pellets spread over a
    // square around the aim.
    const eng::Vec3 local(growth * shotSpreadAmt * (1.0f - 2.0f * r1), growth * shotSpreadAmt * (1.0f - 2.0f * r2),
                          1.0f);
    const eng::Quat frame = pelletsFromAim_ ? aimRotation_ : shotFrame();
    return frame * local;
}

eng::Quat WeaponBehavior::shotFrame() const
{
    // Through the scope the player aims with the reticle, the centre of the
    // view; the rifle model's sway under it is only seen unscoped.
    // The look has set the camera afresh this frame; the scope's sway drawn
    // on top of it last frame is what the player aimed with.
    if (zoomed() && !thirdPerson() && mainCamTransform) {
        const eng::Quat view = mainCamTransform->rotation();
        // The sway is multiplied on the right, so it turns about the camera's own axes.
        return CameraControlComponent ? view * CameraControlComponent->swayShown() : view;
    }
    return transform().rotation();
}

// Pushes the body, deals damage according to the object's layer, then reports the hit and shows
// its effects. That order matters, because the report looks at whether the damage has killed.
void WeaponBehavior::HitObject(const eng::RaycastHit& hit, eng::Vec3 directionArg, bool isSecondCast)
{
    eng::GameObject* obj = hit.gameObject();
    if (!obj) return;

    // The length of directionArg counts towards the push, as it is not normalised here. At a fixed
    // step of 0.02 the divisor is 2, so a force of 10 along a unit direction pushes with 5.
    if (eng::Rigidbody* body = hit.rigidbody.get(); body && body->useGravity())
        body->addForceAtPosition(directionArg * float(force) / (engine().time().fixedDeltaTime() * 100.0f), hit.point);

    damageAmt = meleeActive ? offhandMeleeDamage : float(damage);
    const eng::Vec3 attackerPos = cameraPosition();
    eng::Transform* attacker = &transform();
    FPSPlayer* player = FPSPlayerComponent.get();
    auto landed = [&] {
        if (player) player->UpdateHitTime();
    };

    switch (obj->layer()) {
    case kCharactersLayer:
        if (!obj->compareTag("Player")) {
            auto* cd = obj->getComponent<CharacterDamage>();
            const AI* ai = obj->getComponent<AI>();
            // A soldier takes damage directly only while its AI is enabled. Objects named Guards
            // are left out here and take it through KitScriptedTarget below.
            if (cd && ai && ai->enabled() && obj->name() != "Guards") {
                cd->ApplyDamage(damageAmt, directionArg, attackerPos, attacker, true, false, nullptr, 0.0f);
                landed();
            }
            if (obj->name() == "Guards")
                if (auto* target = obj->getComponent<KitScriptedTarget>()) {
                    target->ApplyDamage(damageAmt, directionArg, attackerPos, attacker, true, false, nullptr, 0.0f);
                    landed();
                }
            // The health at the top of the hierarchy takes the hit of a collider
            // that has no receiver of its own. A soldier standing at the scene's
            // top is that root: its own collider and its body parts (which pass
            // the damage on, scaled) already reach it, so it is not hit again.
            auto* part = obj->getComponent<LocationDamage>();
            auto* rootDamage = obj->transform().root().gameObject().getComponent<CharacterDamage>();
            if (rootDamage && rootDamage != cd && !(part && part->owner() == rootDamage)) {
                rootDamage->ApplyDamage(damageAmt, directionArg, attackerPos, attacker, true, false, nullptr, 0.0f);
                landed();
            }
            if (part && part->AIComponent && part->AIComponent->enabled()) {
                part->ApplyDamage(damageAmt, directionArg, attackerPos, attacker, true, false);
                landed();
            }
        } else if (eng::GameObject* warning = scene().findByName("WarningText", true)) {
            // A teammate: warn, no damage.
            if (eng::Transform* label = warning->transform().child(0)) {
                label->gameObject().setActive(true);
                if (auto* text = label->gameObject().getComponentInChildren<eng::Text>(true))
                    text->text = "Don't Kill Your Teammate";
            }
        }
        break;
    case kBreakablesLayer:
        if (auto* b = obj->getComponent<BreakableObject>()) {
            b->ApplyDamage(damageAmt);
            landed();
        }
        break;
    case kPropsLayer:
        if (auto* apple = obj->getComponent<AppleFall>()) {
            apple->ApplyDamage(damageAmt);
            landed();
        }
        // Only the first receiver found in this chain is damaged, while the AppleFall check above
        // stands apart from it.
        if (auto* b = obj->getComponent<BreakableObject>()) {
            b->ApplyDamage(damageAmt);
            landed();
        } else if (auto* x = obj->getComponent<ExplosiveObject>()) {
            x->ApplyDamage(damageAmt);
            landed();
        } else if (auto* mine = obj->getComponent<MineExplosion>()) {
            mine->ApplyDamage(damageAmt);
            landed();
        }
        break;
    default:
        break;
    }

    // What the bullet found under water is damaged but not reported.
    if (isSecondCast) return;

    const bool meleeAttack = isMelee() || meleeActive;
    if (obj->compareTag("Flesh") || obj->compareTag("headshot")) {
        if (KitGameplay* gameplay = gamplayHandle.get()) {
            // Damage came first, so a killing head shot finds isDie set.
            if (obj->compareTag("headshot") && KitGameplay::isDie) gameplay->headShotcall();
            else gameplay->BodyShotcall();
        }
        if (KitSceneManager* m = manager.get()) {
            // Event levels raise their own alert and the others the mission one, so a single hit
            // never raises both.
            if (m->isEventLevel()) m->ListionrangeEvnt();
            else if (m->mission != 4) m->ListionrangeMission();  // TACTICAL levels raise no alert
        }
        ++hitCount;
        // A shot with 8 pellets in flesh shows one impact but still makes 8 hit calls to the
        // gameplay object. On other surfaces every pellet gets its own impact.
        if (hitCount == 1 && WeaponEffectsComponent)
            WeaponEffectsComponent->ImpactEffects(hit.collider.get(), hit.point, false, meleeAttack, hit.normal);
    } else if (WeaponEffectsComponent) {
        WeaponEffectsComponent->ImpactEffects(hit.collider.get(), hit.point, false, meleeAttack, hit.normal);
        // Triggers get the impact effect but no bullet mark.
        if (hit.collider && !hit.collider->isTrigger()) WeaponEffectsComponent->BulletMarks(hit, meleeAttack);
    }
}
