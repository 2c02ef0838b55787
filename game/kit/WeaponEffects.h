#pragma once
// Impacts: dust, sparks, splashes or blood by surface, with the surface's
// sound; bullet marks on hard surfaces; tracers. Emitters and marks are
// reused, so a long fight makes no garbage. The surface comes from the hit
// collider's tag: "Flesh" and "headshot" bleed, "Metal" sparks, "Water"
// splashes, "Wood" splinters, anything else throws dust.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <vector>

namespace eng {
class Collider;
class ParticleEmitter;
class LineTracer;
struct RaycastHit;
}

enum class Surface { Dust, Metal, Wood, Water, Flesh };

class WeaponEffects : public eng::Behaviour {
    TM_COMPONENT(WeaponEffects, eng::Behaviour)
public:
    WeaponEffects();
    ~WeaponEffects() override;

    eng::AssetPath concreteSound{"audio/impact_concrete.ogg"};
    eng::AssetPath metalSound{"audio/impact_metal.ogg"};
    eng::AssetPath woodSound{"audio/impact_wood.ogg"};
    eng::AssetPath waterSound{"audio/impact_water.ogg"};
    eng::AssetPath fleshSound{"audio/impact_flesh.ogg"};
    float impactVolume = 0.8f;
    static constexpr int kMaxMarks = 1000;  // bullet marks or tracers kept at once, at most
    int maxBulletMarks = 40;
    float bulletMarkSize = 0.08f;
    int maxTracers = 8;
    float tracerTime = 0.12f;

    static Surface surfaceOf(const eng::GameObject& hit);

    // Effects for a hit; false when there is nothing to show them on.
    bool ImpactEffects(eng::Collider* hitcol, eng::Vec3 hitPoint, bool NpcAttack, bool meleeAttack, eng::Vec3 rayNormal);
    // A mark where a bullet struck a hard surface.
    void BulletMarks(const eng::RaycastHit& hit, bool meleeAttack);
    // A tracer from `position` along `direction`: tracerDist long, or
    // tracerDistSwim when the shot starts under water.
    void BulletTracers(eng::Vec3 direction, eng::Vec3 position, float tracerDist, float tracerDistSwim, bool isPlayer);

    int bulletMarkCount() const;

    void reflect(eng::Reflector& r) override;

private:
    eng::ParticleEmitter& emitterFor(Surface s);
    eng::GameObject& makeChild(const char* name);

    std::vector<eng::Ref<eng::ParticleEmitter>> emitters_;  // by Surface
    std::vector<eng::Ref<eng::GameObject>> marks_;
    std::vector<eng::Ref<eng::LineTracer>> tracers_;
    int nextMark_ = 0;
    int nextTracer_ = 0;
};
