/*
 * Resolves the hit's references afresh at each call; the transform comes from the body first, then
 * the collider, and is nullptr without either.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

GameObject* RaycastHit::gameObject() const
{
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const
{
    if (Rigidbody* b = rigidbody.get()) return &b->transform();
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

} // namespace eng
