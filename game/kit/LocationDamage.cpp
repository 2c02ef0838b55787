/*
 * Passes a hit on one body part to the character above it, scaled by the part. References are
 * looked up on awake and again on each hit while still unset, so a part created before its owner's
 * components links up later.
 */
#include "game/kit/LocationDamage.h"

#include "engine/core/GameObject.h"
#include "game/kit/AI.h"
#include "game/kit/CharacterDamage.h"

LocationDamage::LocationDamage() = default;
LocationDamage::~LocationDamage() = default;

void LocationDamage::awake() { link(); }

void LocationDamage::link()
{
    if (!CharacterDamageComponent) CharacterDamageComponent = gameObject().getComponentInParent<CharacterDamage>();
    if (!AIComponent) AIComponent = gameObject().getComponentInParent<AI>();
}

CharacterDamage* LocationDamage::owner()
{
    link();
    return CharacterDamageComponent.get();
}

void LocationDamage::ApplyDamage(float damage, eng::Vec3 attackDir, eng::Vec3 attackerPos, eng::Transform* attacker,
                                 bool isPlayer, bool isExplosion)
{
    CharacterDamage* body = owner();
    // With no owner found, the hit is dropped.
    if (!body) return;
    // A damage of 20 with a multiplier of 2.5 arrives as 50.
    body->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isPlayer,
                                          isExplosion);
}

void LocationDamage::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("damageMultiplier", damageMultiplier);
    r.field("AIComponent", AIComponent);
    r.field("CharacterDamageComponent", CharacterDamageComponent);
}
