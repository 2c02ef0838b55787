#pragma once
// One body-part collider of a character ("headshot" head, "Flesh" torso and
// limbs): hits on it reach the character's CharacterDamage scaled by the
// part's multiplier. A plain component: it has nothing to do each frame.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathTypes.h"

class AI;
class CharacterDamage;

class LocationDamage : public eng::Component {
    TM_COMPONENT(LocationDamage, eng::Component)
public:
    LocationDamage();
    ~LocationDamage() override;

    float damageMultiplier = 1.0f;
    eng::Ref<AI> AIComponent;                          // the owner's brain
    eng::Ref<CharacterDamage> CharacterDamageComponent; // the owner's health

    // The character this part belongs to (found on first use when not set).
    CharacterDamage* owner();
    // Finds the owner's health and brain up the hierarchy where they are not set.
    // The owner calls it too: a character built into a running scene gets its
    // parts before its brain and health.
    void link();

    void ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                     bool isPlayer, bool isExplosion);

    void awake() override;
    void reflect(eng::Reflector& r) override;
};
