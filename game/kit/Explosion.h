#pragma once
// One blast: damage falling off with distance to every character part, the
// player and damageable prop within the radius, a push on loose bodies, the
// flash of particles and the bang. Grenades, barrels and mines share it.
#include "engine/core/Reflector.h"
#include "engine/math/MathTypes.h"

namespace eng {
class Engine;
class GameObject;
}

struct Explosion {
    float radius = 6.0f;
    float damage = 150.0f;
    float force = 12.0f;
    eng::AssetPath sound{"audio/explosion.ogg"};
    bool byPlayer = true;

    void reflect(eng::Reflector& r);
    // `source` is left out of the damage (the barrel that blows up).
    void detonate(eng::Engine& engine, const eng::Vec3& center, const eng::GameObject* source) const;
};
