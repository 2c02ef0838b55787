/*
 * Spawns, moves and retires the particles of one emitter. Enabling can fire a burst, and each
 * update first emits what the rate owes and then simulates, so those new particles already move in
 * the frame they appear. Emission and simulation share one vector kept in order of birth, which
 * lets a full emitter drop its oldest from the front. Colour and size are worked out from age on
 * request.
 */
#include "engine/graphics/ParticleEmitter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace eng {

void ParticleEmitter::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("maxParticles", maxParticles, FieldRange<int>{0, kMaxParticles});
    r.field("lifetime", lifetime);
    r.field("lifetimeJitter", lifetimeJitter);
    r.field("startSpeed", startSpeed);
    r.field("speedJitter", speedJitter);
    r.field("spreadAngle", spreadAngle);
    r.field("startSize", startSize);
    r.field("endSize", endSize);
    r.field("startColor", startColor);
    r.field("endColor", endColor);
    r.field("gravity", gravity);
    r.field("drag", drag);
    r.field("emitRate", emitRate);
    r.field("burstOnEnable", burstOnEnable, FieldRange<int>{0, kMaxParticles});
    r.field("additive", additive);
    r.field("texture", texture);
}

void ParticleEmitter::registerMethods(MethodTable<ParticleEmitter>& m)
{
    m.add("Emit", &ParticleEmitter::emit);
    m.add("Play", &ParticleEmitter::play);
    m.add("Stop", &ParticleEmitter::stop);
    m.add("Clear", &ParticleEmitter::clear);
}

void ParticleEmitter::onEnable()
{
    if (burstOnEnable > 0) emit(burstOnEnable);
}

void ParticleEmitter::update()
{
    float dt = engine().time().deltaTime();
    if (playing_ && emitRate > 0.0f) {
        // The fraction left over is carried between frames, or low rates would never emit: at 30 a
        // second and 0.016 s frames the debt runs 0.48, 0.96, 1.44, then emits one and keeps 0.44.
        emitDebt_ += emitRate * dt;
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        if (n > 0) emit(n);
    }
    simulate(dt);
}

void ParticleEmitter::emit(int count)
{
    if (count <= 0 || !isAttached()) return;
    Random& rng = engine().random();
    Vec3 origin = transform().position();
    Quat rot = transform().rotation();
    float cosSpread = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count; ++i) {
        if (int(particles_.size()) >= std::max(maxParticles, 0)) {
            // Full: the oldest makes room, so a fresh burst always shows.
            if (particles_.empty()) return;
            particles_.erase(particles_.begin());
        }
        // Uniform direction inside the cone around +Z.
        float z = rng.range(cosSpread, 1.0f);
        float phi = rng.range(0.0f, 2.0f * kPi);
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vec3 dir = rot * Vec3(s * std::cos(phi), s * std::sin(phi), z);
        Particle p;
        p.position = origin;
        p.velocity = dir * startSpeed * (1.0f + rng.range(-speedJitter, speedJitter));
        // The floor keeps the divisions by lifetime in colorOf and sizeOf away from zero, even
        // with a jitter of 1 or more.
        p.lifetime = std::max(0.01f, lifetime * (1.0f + rng.range(-lifetimeJitter, lifetimeJitter)));
        p.sizeScale = rng.range(0.8f, 1.2f);
        p.spin = rng.range(0.0f, 360.0f);
        particles_.push_back(p);
    }
}

void ParticleEmitter::simulate(float dt)
{
    if (dt <= 0.0f) return;
    Vec3 g(0, -9.81f * gravity, 0);
    // Drag 2 over 0.1 s leaves 0.8 of the speed; past a product of 1 the clamp stops the particle
    // instead of reversing it.
    float damping = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * damping;
        p.position += p.velocity * dt;
    }
    // remove_if keeps the survivors in order, so the front stays the oldest for emit.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
}

Color ParticleEmitter::colorOf(const Particle& p) const
{
    return LerpColor(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleEmitter::sizeOf(const Particle& p) const
{
    return Lerp(startSize, endSize, p.age / p.lifetime) * p.sizeScale;
}

} // namespace eng
