/*
 * Enables the referenced box collider on any trigger entry, whichever collider came in. Nothing
 * here disables it again, and an unset reference makes the entry do nothing.
 */
#include "game/props/EdgeClimbTriggerActivate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/physics/BoxCollider.h"

EdgeClimbTriggerActivate::EdgeClimbTriggerActivate() = default;
EdgeClimbTriggerActivate::~EdgeClimbTriggerActivate() = default;

void EdgeClimbTriggerActivate::onTriggerEnter(eng::Collider&)
{
    if (triggerToActivate) triggerToActivate->setEnabled(true);
}

void EdgeClimbTriggerActivate::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("triggerToActivate", triggerToActivate);
}
