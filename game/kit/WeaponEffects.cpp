/*
 * Makes the visible and audible result of a shot: a burst of particles with a sound, a bullet
 * mark, a tracer. surfaceOf() sorts what was hit by its tag, and that surface picks the look, the
 * sound and whether a mark is left. Scene objects are made on first use as children of this object
 * and then reused: one emitter per surface, and rings of marks and tracers that overwrite their
 * oldest entry when full.
 */
#include "game/kit/WeaponEffects.h"

#include "engine/core/Engine.h"
#include "engine/graphics/LineTracer.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "game/kit/KitMeshes.h"
#include "game/kit/KitSound.h"

namespace {

// What sets one surface's burst apart. emitterFor() copies the other values once, when it makes
// the emitter, while count is read at each impact.
struct SurfaceLook {
    eng::Color start;
    eng::Color end;
    float speed;
    float gravity;
    float size;
    int count;
    bool additive;
};

SurfaceLook lookOf(Surface s)
{
    switch (s) {
    case Surface::Metal: return {{1.0f, 0.85f, 0.4f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 6.0f, 1.0f, 0.03f, 10, true};
    case Surface::Wood: return {{0.45f, 0.32f, 0.2f, 0.9f}, {0.4f, 0.3f, 0.2f, 0.0f}, 3.0f, 1.0f, 0.05f, 8, false};
    case Surface::Water: return {{0.8f, 0.9f, 1.0f, 0.8f}, {0.8f, 0.9f, 1.0f, 0.0f}, 4.0f, 1.0f, 0.08f, 14, false};
    case Surface::Flesh: return {{0.55f, 0.0f, 0.0f, 1.0f}, {0.35f, 0.0f, 0.0f, 0.0f}, 2.5f, 0.8f, 0.06f, 12, false};
    case Surface::Dust: break;
    }
    return {{0.6f, 0.57f, 0.5f, 0.8f}, {0.6f, 0.57f, 0.5f, 0.0f}, 1.5f, 0.1f, 0.12f, 8, false};
}

} // namespace

WeaponEffects::WeaponEffects() = default;
WeaponEffects::~WeaponEffects() = default;

// Tags must match exactly; an untagged or unfamiliar object counts as Dust.
Surface WeaponEffects::surfaceOf(const eng::GameObject& hit)
{
    const std::string& tag = hit.tag();
    if (tag == "Flesh" || tag == "headshot") return Surface::Flesh;
    if (tag == "Metal") return Surface::Metal;
    if (tag == "Wood") return Surface::Wood;
    if (tag == "Water") return Surface::Water;
    return Surface::Dust;
}

eng::GameObject& WeaponEffects::makeChild(const char* name)
{
    return engine().activeScene().createObject(name, &transform());
}

eng::ParticleEmitter& WeaponEffects::emitterFor(Surface s)
{
    const size_t i = static_cast<size_t>(s);
    // The enum value is the index, so the list grows just far enough for the surface asked for.
    if (emitters_.size() <= i) emitters_.resize(i + 1);
    if (!emitters_[i]) {
        eng::GameObject& go = makeChild("ImpactEmitter");
        auto& e = go.addComponent<eng::ParticleEmitter>();
        const SurfaceLook look = lookOf(s);
        // No steady stream: the particles come from the emit() call in ImpactEffects().
        e.emitRate = 0.0f;
        e.lifetime = 0.6f;
        e.startSpeed = look.speed;
        e.spreadAngle = 45.0f;
        e.startSize = look.size;
        e.endSize = look.size * 2.5f;
        e.startColor = look.start;
        e.endColor = look.end;
        e.gravity = look.gravity;
        e.drag = 1.5f;
        e.additive = look.additive;
        emitters_[i] = &e;
    }
    return *emitters_[i];
}

bool WeaponEffects::ImpactEffects(eng::Collider* hitcol, eng::Vec3 hitPoint, bool NpcAttack, bool meleeAttack,
                                  eng::Vec3 rayNormal)
{
    if (!hitcol) return false;
    const Surface s = surfaceOf(hitcol->gameObject());
    eng::ParticleEmitter& e = emitterFor(s);
    // A zero normal cannot be normalised, so a missing one is taken as straight up.
    const eng::Vec3 normal = glm::length(rayNormal) > 0.001f ? glm::normalize(rayNormal) : eng::Vec3(0, 1, 0);
    // The emitter is shared by all hits on this surface, so it has to be moved before emit().
    e.transform().setPositionAndRotation(hitPoint + normal * 0.02f, eng::LookRotation(normal));
    const SurfaceLook look = lookOf(s);
    e.emit(meleeAttack ? look.count / 2 : look.count);

    const eng::AssetPath* sound = &concreteSound;
    switch (s) {
    case Surface::Metal: sound = &metalSound; break;
    case Surface::Wood: sound = &woodSound; break;
    case Surface::Water: sound = &waterSound; break;
    case Surface::Flesh: sound = &fleshSound; break;
    case Surface::Dust: break;
    }
    // Enemy misses land near the player: quieter, or they would drown the rifle.
    playSoundAt(engine(), *sound, hitPoint, impactVolume * (NpcAttack ? 0.5f : 1.0f));
    return true;
}

void WeaponEffects::BulletMarks(const eng::RaycastHit& hit, bool meleeAttack)
{
    eng::GameObject* struck = hit.gameObject();
    if (!struck || meleeAttack || maxBulletMarks <= 0) return;
    const Surface s = surfaceOf(*struck);
    if (s == Surface::Flesh || s == Surface::Water) return;

    if (static_cast<int>(marks_.size()) < maxBulletMarks) marks_.resize(static_cast<size_t>(maxBulletMarks));
    // Wrapping before use keeps the index in range even after maxBulletMarks was lowered. With 3
    // marks the slots run 0, 1, 2, 0, so the fourth shot moves the oldest mark.
    nextMark_ %= maxBulletMarks;
    eng::Ref<eng::GameObject>& slot = marks_[static_cast<size_t>(nextMark_++)];
    if (!slot) {
        const eng::Color soot = s == Surface::Metal ? eng::Color(0.15f, 0.15f, 0.17f, 1.0f) : eng::Color(0.08f, 0.07f, 0.06f, 1.0f);
        slot = &addMeshObject(engine().activeScene(), &transform(), "BulletMark", "mesh:quad", {0, 0, 0},
                              eng::Vec3(bulletMarkSize), soot);
    }
    const eng::Vec3 n = glm::length(hit.normal) > 0.001f ? glm::normalize(hit.normal) : eng::Vec3(0, 1, 0);
    // The quad faces -Z; it looks back along the normal, just off the surface.
    slot->transform().setPositionAndRotation(hit.point + n * 0.005f, eng::LookRotation(-n));
    // Set on reuse too, so a changed bulletMarkSize shows on the next shot.
    slot->transform().setLocalScale(eng::Vec3(bulletMarkSize));
}

int WeaponEffects::bulletMarkCount() const
{
    int n = 0;
    // Slots are sized ahead of use, so the vector's size would count marks not made yet.
    for (const auto& m : marks_)
        if (m) ++n;
    return n;
}

void WeaponEffects::BulletTracers(eng::Vec3 direction, eng::Vec3 position, float tracerDist, float tracerDistSwim,
                                  bool isPlayer)
{
    // The swim distance is used when the first one is 0 or less; with neither positive no tracer
    // is drawn.
    const float dist = tracerDist > 0.0f ? tracerDist : tracerDistSwim;
    if (dist <= 0.0f || maxTracers <= 0 || glm::length(direction) < 0.001f) return;
    if (static_cast<int>(tracers_.size()) < maxTracers) tracers_.resize(static_cast<size_t>(maxTracers));
    nextTracer_ %= maxTracers;
    eng::Ref<eng::LineTracer>& slot = tracers_[static_cast<size_t>(nextTracer_++)];
    if (!slot) {
        eng::GameObject& go = makeChild("Tracer");
        auto& t = go.addComponent<eng::LineTracer>();
        t.duration = tracerTime;
        slot = &t;
    }
    // The player's shots and the others share one ring, so the colour has to be set again at each
    // shot.
    slot->color = isPlayer ? eng::Color(1.0f, 0.9f, 0.6f, 0.9f) : eng::Color(1.0f, 0.6f, 0.3f, 0.8f);
    // The streak is at most 6 long and never longer than the shot: a distance of 50 gives 6, a
    // distance of 4 gives 4.
    slot->segmentLength = std::min(dist, 6.0f);
    slot->fire(position, position + glm::normalize(direction) * dist);
}

void WeaponEffects::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("concreteSound", concreteSound);
    r.field("metalSound", metalSound);
    r.field("woodSound", woodSound);
    r.field("waterSound", waterSound);
    r.field("fleshSound", fleshSound);
    r.field("impactVolume", impactVolume);
    // 0 turns marks off: BulletMarks() then returns before the modulo that would divide by it.
    r.field("maxBulletMarks", maxBulletMarks, eng::FieldRange<int>{0, kMaxMarks});
    r.field("bulletMarkSize", bulletMarkSize);
    r.field("maxTracers", maxTracers, eng::FieldRange<int>{0, kMaxMarks});
    r.field("tracerTime", tracerTime);
}
