/*
 * Funnels damage and trigger contact into one detonation, which happens at most once and then
 * destroys the object.
 */
#include "game/kit/MineExplosion.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

void MineExplosion::ApplyDamage(float) { detonate(); }

void MineExplosion::onTriggerEnter(eng::Collider& other)
{
    // Characters (layer 13) and the player set it off; bullets and debris do not.
    const eng::GameObject& root = other.transform().root().gameObject();
    // Tests the root object, so a limb's collider counts as its character.
    if (root.layer() == 13 || root.compareTag("Player")) detonate();
}

void MineExplosion::detonate()
{
    if (exploded_) return;
    // Set before the blast, so a detonate() call made during it returns at once.
    exploded_ = true;
    explosion.detonate(engine(), transform().position(), &gameObject());
    engine().destroy(gameObject());
}

void MineExplosion::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("explosion", explosion);
}

void MineExplosion::registerMethods(eng::MethodTable<MineExplosion>& m)
{
    m.add("ApplyDamage", &MineExplosion::ApplyDamage);
}
