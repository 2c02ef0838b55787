/*
 * Carries a projectile from launch to impact and then to its return as an inactive object.
 * InitializeProjectile resets the clock, the sweep start and the stuck flag, so it has to run
 * after the projectile is placed and before its next physics step. Each fixedUpdate casts a ray
 * along the path covered since the last one and passes the first accepted hit to strike, which
 * deals the damage and attaches the projectile. Visibility and lifetime are handled in update,
 * stuck or not.
 */
#include "game/kit/ArrowObject.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/AppleFall.h"
#include "game/kit/BreakableObject.h"
#include "game/kit/ExplosiveObject.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitMeshes.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MineExplosion.h"
#include "game/kit/WeaponEffects.h"

void ArrowObject::InitializeProjectile()
{
    launchTime_ = engine().time().time();
    // A position left from an earlier flight would make the first ray run from there to the new
    // launch point.
    lastPos_ = transform().position();
    stuck_ = false;
    if (auto* rb = gameObject().getComponent<eng::Rigidbody>()) rb->setIsKinematic(false);
    showRenderers(visibleDelay <= 0.0f);
}

void ArrowObject::showRenderers(bool on)
{
    visible_ = on;
    setRenderersEnabled(gameObject(), on);
}

void ArrowObject::update()
{
    const float age = engine().time().time() - launchTime_;
    if (!visible_ && age >= visibleDelay) showRenderers(true);
    if (age >= lifetime) gameObject().setActive(false);  // back to the pool
}

void ArrowObject::fixedUpdate()
{
    if (stuck_) return;
    const eng::Vec3 pos = transform().position();
    const eng::Vec3 step = pos - lastPos_;
    const float len = glm::length(step);
    auto* physics = engine().system<eng::PhysicsWorld>();
    // Dividing a near-zero step by its length gives no usable direction, so a projectile that has
    // barely moved casts nothing.
    if (physics && len > 1e-4f) {
        for (const eng::RaycastHit& hit : physics->raycastAll(lastPos_, step, len, hitMask, eng::HitTriggers::Ignore)) {
            eng::GameObject* struck = hit.gameObject();
            if (!struck || struck == &gameObject() || struck->transform().isChildOf(transform())) continue;
            if (struck->getComponentInParent<FPSPlayer>()) continue;  // never the shooter
            // The body may already be past the surface by up to one step, so it is put back on it
            // before sticking.
            transform().setPosition(hit.point);
            strike(*struck, hit.point, step / len);
            if (auto* effects = engine().findObjectOfType<WeaponEffects>())
                effects->ImpactEffects(hit.collider.get(), hit.point, false, false, hit.normal);
            break;
        }
    }
    lastPos_ = transform().position();
}

void ArrowObject::strike(eng::GameObject& struck, const eng::Vec3& point, const eng::Vec3& dir)
{
    stuck_ = true;
    // For example, 40 base plus 20 from the pull at a velFactor of 0.5 deals 30.
    const float dmg = (damageAdd + damageAddAmt) * velFactor;
    // Only the first receiver found takes the damage, so an object with several is hit once. The
    // attacker position passed on is one unit back along the flight.
    if (auto* part = struck.getComponent<LocationDamage>()) part->ApplyDamage(dmg, dir, point - dir, nullptr, true, false);
    else if (auto* b = struck.getComponent<BreakableObject>()) b->ApplyDamage(dmg);
    else if (auto* x = struck.getComponent<ExplosiveObject>()) x->ApplyDamage(dmg);
    else if (auto* m = struck.getComponent<MineExplosion>()) m->ApplyDamage(dmg);
    else if (auto* a = struck.getComponent<AppleFall>()) a->ApplyDamage(dmg);
    if (auto* rb = gameObject().getComponent<eng::Rigidbody>()) {
        rb->setVelocity({0, 0, 0});
        rb->setIsKinematic(true);
    }
    // Sticks in what it struck and moves with it.
    transform().setParent(&struck.transform(), true);
}

void ArrowObject::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("damageAdd", damageAdd);
    r.field("damageAddAmt", damageAddAmt);
    r.field("velFactor", velFactor);
    r.field("visibleDelay", visibleDelay);
    r.field("objectPoolIndex", objectPoolIndex);
    r.field("lifetime", lifetime);
    r.field("hitMask", hitMask);
}

void ArrowObject::registerMethods(eng::MethodTable<ArrowObject>& m)
{
    m.add("InitializeProjectile", &ArrowObject::InitializeProjectile);
}
