/*
 * Counts damage off hitPoints and, at zero or below, swaps the prop for its optional pieces: 10
 * points survive one hit of 6 but not two.
 */
#include "game/kit/BreakableObject.h"

#include "engine/core/Engine.h"
#include "game/kit/KitSound.h"

void BreakableObject::ApplyDamage(float damage)
{
    if (broken_) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    // Set before the destroy, so another hit that still reaches this object can't break it twice.
    broken_ = true;
    playSoundAt(engine(), breakSound, transform().position());
    if (brokenObject) engine().instantiate(*brokenObject, transform().position(), transform().rotation());
    engine().destroy(gameObject());
}

void BreakableObject::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("hitPoints", hitPoints);
    r.field("breakSound", breakSound);
    r.field("brokenObject", brokenObject);
}

void BreakableObject::registerMethods(eng::MethodTable<BreakableObject>& m)
{
    m.add("ApplyDamage", &BreakableObject::ApplyDamage);
}
