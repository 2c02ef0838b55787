/*
 * Turns the first damage call into a one-time fall, whatever the amount: the prop plays its sound,
 * leaves its parent and is handed to physics.
 */
#include "game/kit/AppleFall.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/kit/KitSound.h"

void AppleFall::ApplyDamage(float)
{
    if (fallen_) return;
    fallen_ = true;
    playSoundAt(engine(), hitSound, transform().position());
    transform().setParent(nullptr, true);
    eng::Rigidbody* body = gameObject().getComponent<eng::Rigidbody>();
    // A prop set up without a body gets one now, so both kinds can fall.
    if (!body) body = &gameObject().addComponent<eng::Rigidbody>();
    body->setIsKinematic(false);
    body->setUseGravity(true);
    body->wakeUp();
}

void AppleFall::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("hitSound", hitSound);
}

void AppleFall::registerMethods(eng::MethodTable<AppleFall>& m) { m.add("ApplyDamage", &AppleFall::ApplyDamage); }
