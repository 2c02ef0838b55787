/*
 * Stamps the time on each enable, so a reused grenade starts a fresh fuse, then detonates at its
 * current position and deactivates once the fuse has run.
 */
#include "game/kit/GrenadeObject.h"

#include "engine/core/Engine.h"

void GrenadeObject::onEnable() { thrownAt_ = engine().time().time(); }

void GrenadeObject::update()
{
    if (engine().time().time() - thrownAt_ < fuseTimeAmt) return;
    explosion.detonate(engine(), transform().position(), &gameObject());
    gameObject().setActive(false);  // back to the pool
}

void GrenadeObject::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("fuseTimeAmt", fuseTimeAmt);
    r.field("explosion", explosion);
}
