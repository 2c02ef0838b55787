#pragma once
// Simple particles for muzzle smoke, dust, sparks and blood: camera-facing
// quads with colour and size over their lifetime. Simulated in world space in
// update (so a run is the same headless and windowed); the renderer only draws.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace eng {

class ParticleEmitter : public Behaviour {
    TM_COMPONENT(ParticleEmitter, Behaviour)
public:
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0.0f;
        float lifetime = 1.0f;
        float sizeScale = 1.0f;
        float spin = 0.0f;
    };

    static constexpr int kMaxParticles = 10000;  // per emitter, the most content may ask for
    int maxParticles = 128;
    float lifetime = 1.0f;
    float lifetimeJitter = 0.3f;     // fraction of the lifetime, randomised per particle
    float startSpeed = 2.0f;
    float speedJitter = 0.5f;        // fraction of the speed
    float spreadAngle = 25.0f;       // cone around the object's forward axis, degrees
    float startSize = 0.15f;
    float endSize = 0.5f;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0.0f};
    float gravity = 0.0f;            // multiplies -9.81 m/s^2
    float drag = 0.0f;               // per second
    float emitRate = 0.0f;           // particles per second while enabled
    int burstOnEnable = 0;           // emitted at once when enabled
    bool additive = false;           // sparks and flashes glow
    AssetPath texture;               // empty: a soft round dot

    void reflect(Reflector& r) override;
    static void registerMethods(MethodTable<ParticleEmitter>& m);

    void onEnable() override;
    void update() override;

    // Emits count particles at the object's position now.
    void emit(int count);
    void clear() { particles_.clear(); }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isAlive() const { return !particles_.empty(); }

    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its current age.
    Color colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

    // Advances the simulation by dt seconds (update calls it with the frame time).
    void simulate(float dt);

private:
    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    bool playing_ = true;
};

} // namespace eng
