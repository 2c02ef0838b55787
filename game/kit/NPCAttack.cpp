/*
 * Settles a character's shots by a dice roll rather than by ballistics. Fire checks the cooldown,
 * rolls against a chance that depends on distance and passes the shot to strike or miss. strike
 * applies damage directly with no raycast, while miss raycasts only to learn where the tracer ends
 * and the impact shows. Both draw through the WeaponEffects that start looked up, and go without
 * visuals if there is none.
 */
#include "game/kit/NPCAttack.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitSound.h"
#include "game/kit/MissionHooks.h"
#include "game/kit/WeaponEffects.h"

NPCAttack::NPCAttack() = default;
NPCAttack::~NPCAttack() = default;

void NPCAttack::start() { effects_ = engine().findObjectOfType<WeaponEffects>(); }

float NPCAttack::hitChance(float distance) const
{
    // The chance falls linearly, then stays at hitChanceFar. With the defaults, 75 m gives t = 0.5
    // and a chance of 0.465. A range of zero or less avoids the division and uses the far chance.
    const float t = accuracyRange > 0.0f ? eng::Clamp01(distance / accuracyRange) : 1.0f;
    return eng::Lerp(hitChanceNear, hitChanceFar, t);
}

bool NPCAttack::ready() const { return engine().time().time() >= nextFireTime_; }

eng::Vec3 NPCAttack::muzzlePosition() const
{
    if (shotOrigin) return shotOrigin->position();
    return transform().position() + eng::Vec3(0, 1.4f, 0) + transform().forward() * 0.5f;
}

bool NPCAttack::Fire(eng::GameObject& target, const eng::Vec3& aimPoint, bool force)
{
    // force skips only this wait; the shot still restarts the cooldown below.
    if (!force && !ready()) return false;
    eng::Random& rng = engine().random();
    // With the defaults the factor lies between 0.7 and 1.3, so the next shot is ready 0.98 to
    // 1.82 seconds later.
    const float jitter = 1.0f + rng.range(-fireRateJitter, fireRateJitter);
    nextFireTime_ = engine().time().time() + fireRate * jitter;
    ++shotsFired;

    const eng::Vec3 from = muzzlePosition();
    playSoundAt(engine(), fireSound, from, fireVolume);
    if (muzzleFlash) startRoutine("MuzzleFlash", flashRoutine());

    const float dist = eng::Distance(from, aimPoint);
    if (rng.value() <= hitChance(dist)) {
        ++shotsHit;
        strike(target, from, aimPoint);
    } else {
        miss(from, aimPoint);
    }
    return true;
}

void NPCAttack::strike(eng::GameObject& target, const eng::Vec3& from, const eng::Vec3& aimPoint)
{
    if (WeaponEffects* effects = effects_.get())
        effects->BulletTracers(eng::Normalized(aimPoint - from), from, eng::Distance(from, aimPoint), 0.0f, false);
    // Once the mission is over the enemies' shots are only for show.
    if (KitGameplay::isgameover) return;
    // The player is looked for first, then CharacterDamage; a target with neither takes no damage,
    // though Fire has already counted it in shotsHit.
    if (auto* player = target.getComponent<FPSPlayer>()) {
        player->ApplyDamage(damage);
        return;
    }
    if (auto* body = target.getComponent<CharacterDamage>())
        body->ApplyDamage(damage, eng::Normalized(aimPoint - from), from, &transform(), false, false);
}

void NPCAttack::miss(const eng::Vec3& from, const eng::Vec3& aimPoint)
{
    eng::Random& rng = engine().random();
    eng::Vec3 off = rng.onUnitSphere() * missSpread;
    if (off.y < 0.0f) off.y *= 0.3f;  // misses land around and above more than below
    const eng::Vec3 to = aimPoint + off;
    const eng::Vec3 dir = eng::Normalized(to - from);
    // The ray runs past the offset point so that a surface behind it can still show the impact: 20
    // m away gives a reach of 32 m.
    const float reach = eng::Distance(from, to) * 1.5f + 2.0f;
    WeaponEffects* effects = effects_.get();
    float traveled = reach;
    if (auto* physics = engine().system<eng::PhysicsWorld>()) {
        if (auto hit = physics->raycast(from, dir, reach, bulletMask, eng::HitTriggers::Ignore)) {
            // A miss only marks where it lands; the hit chance alone decides who is hurt.
            eng::GameObject* struck = hit->gameObject();
            // A ray that meets the shooter or its children leaves no impact, and the tracer keeps
            // its full reach.
            if (struck && struck != &gameObject() && !struck->transform().isChildOf(transform())) {
                traveled = hit->distance;
                if (effects && hit->collider) effects->ImpactEffects(hit->collider.get(), hit->point, true, false, hit->normal);
            }
        }
    }
    if (effects) effects->BulletTracers(dir, from, traveled, 0.0f, false);
}

eng::Routine NPCAttack::flashRoutine()
{
    muzzleFlash->setActive(true);
    co_await eng::Wait(muzzleFlashTime);
    // Tested again because the flash object may have gone during the wait.
    if (muzzleFlash) muzzleFlash->setActive(false);
}

void NPCAttack::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("damage", damage);
    r.field("fireRate", fireRate);
    r.field("fireRateJitter", fireRateJitter);
    r.field("hitChanceNear", hitChanceNear);
    r.field("hitChanceFar", hitChanceFar);
    r.field("accuracyRange", accuracyRange);
    r.field("missSpread", missSpread);
    r.field("shotOrigin", shotOrigin);
    r.field("muzzleFlash", muzzleFlash);
    r.field("muzzleFlashTime", muzzleFlashTime);
    r.field("fireSound", fireSound);
    r.field("fireVolume", fireVolume);
    r.field("bulletMask", bulletMask);
}
