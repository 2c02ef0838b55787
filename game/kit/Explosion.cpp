/*
 * Plays one blast from start to finish in a single call: sound and particles first, then one
 * sphere query whose colliders are sorted by the component they carry and handed damage scaled by
 * distance. An explosive prop hit here goes through its own ApplyDamage, which is how one blast
 * can set off the next.
 */
#include "game/kit/Explosion.h"

#include "engine/core/Engine.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/BreakableObject.h"
#include "game/kit/CharacterDamage.h"
#include "game/kit/ExplosiveObject.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitSound.h"
#include "game/kit/LocationDamage.h"
#include "game/kit/MineExplosion.h"

#include <set>

void Explosion::reflect(eng::Reflector& r)
{
    r.field("radius", radius);
    r.field("damage", damage);
    r.field("force", force);
    r.field("sound", sound);
    r.field("byPlayer", byPlayer);
}

void Explosion::detonate(eng::Engine& engine, const eng::Vec3& center, const eng::GameObject* source) const
{
    playSoundAt(engine, sound, center);
    // Linear falloff: with damage 150 and radius 6, a point 3 units away takes 150 * (1 - 3/6) =
    // 75. The cut to 0 matters because a collider can touch the sphere while its centre lies
    // outside.
    auto falloff = [&](const eng::Vec3& p) {
        const float d = eng::Distance(p, center);
        return d >= radius ? 0.0f : damage * (1.0f - d / radius);
    };

    // The flash: a short-lived burst that removes itself.
    eng::GameObject& fx = engine.activeScene().createObject("ExplosionFx");
    fx.transform().setPositionAndRotation(center, eng::LookRotation(eng::Vec3(0, 1, 0)));
    auto& e = fx.addComponent<eng::ParticleEmitter>();
    e.spreadAngle = 90.0f;
    e.startSpeed = 6.0f;
    e.startSize = 0.6f;
    e.endSize = 2.5f;
    e.startColor = {1.0f, 0.7f, 0.3f, 1.0f};
    e.endColor = {0.2f, 0.2f, 0.2f, 0.0f};
    e.lifetime = 1.2f;
    e.drag = 2.0f;
    e.emit(40);
    engine.destroy(fx, 2.0f);

    // Each character is hurt once, through the part nearest the blast.
    std::set<const CharacterDamage*> hurt;
    bool playerHurt = false;
    auto* physics = engine.system<eng::PhysicsWorld>();
    // Without physics the sound and flash still play, but nobody is hurt.
    if (!physics) return;
    for (const eng::Ref<eng::Collider>& c : physics->overlapSphere(center, radius, eng::PhysicsWorld::kDefaultLayers)) {
        if (!c) continue;
        eng::GameObject& go = c->gameObject();
        // Skips the source and its child colliders, so a barrel neither damages nor pushes itself.
        if (source && (&go == source || go.transform().isChildOf(source->transform()))) continue;
        const eng::Vec3 p = c->bounds().center;
        const float amount = falloff(p);
        if (auto* part = go.getComponent<LocationDamage>()) {
            // insert().second is true just for the first zone found of a body, so six overlapping
            // zones don't mean six hits.
            if (CharacterDamage* body = part->owner(); body && hurt.insert(body).second)
                body->ApplyDamage(amount, eng::Normalized(p - center), center, nullptr,
                                                            byPlayer, true);
        } else if (auto* player = go.getComponentInParent<FPSPlayer>()) {
            // The player takes half: 75 at that distance becomes 37.5, and once however many
            // colliders the rig has.
            if (!playerHurt) player->ApplyDamage(amount * 0.5f);
            playerHurt = true;
        } else if (auto* b = go.getComponent<BreakableObject>()) {
            b->ApplyDamage(amount);
        } else if (auto* x = go.getComponent<ExplosiveObject>()) {
            x->ApplyDamage(amount);
        } else if (auto* m = go.getComponent<MineExplosion>()) {
            m->ApplyDamage(amount);
        }
        // The push fades like the damage: 75 of 150 gives half of force. The max keeps a blast
        // with zero damage from dividing by zero.
        if (eng::Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic())
            rb->addForce(eng::Normalized(p - center) * force * (amount / std::max(damage, 1.0f)), eng::ForceMode::Impulse);
    }
}
