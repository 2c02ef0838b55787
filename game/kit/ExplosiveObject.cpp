/*
 * Counts damage down to a delayed blast: ApplyDamage arms the object once and schedules Detonate,
 * which may also be called directly and then skips the delay.
 */
#include "game/kit/ExplosiveObject.h"

#include "engine/core/Engine.h"

void ExplosiveObject::ApplyDamage(float damage)
{
    if (armed_) return;
    hitPoints -= damage;
    if (hitPoints > 0.0f) return;
    // Set before the delay runs, so further hits can't schedule a second blast.
    armed_ = true;
    invoke("Detonate", detonationDelay);
}

void ExplosiveObject::Detonate()
{
    if (exploded_) return;
    exploded_ = armed_ = true;
    explosion.detonate(engine(), transform().position(), &gameObject());
    engine().destroy(gameObject());
}

void ExplosiveObject::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("hitPoints", hitPoints);
    r.field("detonationDelay", detonationDelay);
    r.field("explosion", explosion);
}

void ExplosiveObject::registerMethods(eng::MethodTable<ExplosiveObject>& m)
{
    m.add("ApplyDamage", &ExplosiveObject::ApplyDamage);
    m.add("Detonate", &ExplosiveObject::Detonate);
}
