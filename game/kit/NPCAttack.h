#pragma once
// A character's gun: aimed shots at its brain's target with a hit chance that
// falls with distance, a muzzle flash, a shot sound and a tracer. A hit deals
// `damage` to the player or to the character it strikes; a miss kicks up an
// impact near the target. After the mission has ended shots are for show only.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

class WeaponEffects;

class NPCAttack : public eng::Behaviour {
    TM_COMPONENT(NPCAttack, eng::Behaviour)
public:
    NPCAttack();
    ~NPCAttack() override;

    float damage = 10.0f;           // per hit
    float fireRate = 1.4f;          // seconds between shots
    float fireRateJitter = 0.3f;    // fraction of fireRate, randomised per shot
    float hitChanceNear = 0.85f;    // hit chance at point blank
    float hitChanceFar = 0.08f;     // hit chance at accuracyRange and beyond
    float accuracyRange = 150.0f;   // metres over which the chance falls
    float missSpread = 1.5f;        // metres a miss lands from the aim point
    eng::Ref<eng::Transform> shotOrigin;          // muzzle; the character's chest without one
    eng::Ref<eng::GameObject> muzzleFlash;        // shown briefly at each shot
    float muzzleFlashTime = 0.06f;
    eng::AssetPath fireSound;
    float fireVolume = 0.9f;
    eng::LayerMask bulletMask{0xFFFFFFFBu};       // what a miss can strike

    // Shots so far, for tuning and tests.
    int shotsFired = 0;
    int shotsHit = 0;

    // The chance that a shot at `distance` metres hits.
    float hitChance(float distance) const;
    // Fires at `target` (aimed at `aimPoint`) if the gun is ready; true when a
    // shot was fired. `force` fires even if the gun is still cycling.
    bool Fire(eng::GameObject& target, const eng::Vec3& aimPoint, bool force = false);
    bool ready() const;

    void start() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Vec3 muzzlePosition() const;
    void strike(eng::GameObject& target, const eng::Vec3& from, const eng::Vec3& aimPoint);
    void miss(const eng::Vec3& from, const eng::Vec3& aimPoint);
    eng::Routine flashRoutine();

    float nextFireTime_ = 0.0f;
    eng::Ref<WeaponEffects> effects_;
};
