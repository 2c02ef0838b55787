/*
 * Adds the collider types and Rigidbody to the given type registry in one call, with Collider
 * going in ahead of MeshCollider, which derives from it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void registerPhysicsTypes(TypeRegistry& types)
{
    types.add<Collider>();
    types.add<BoxCollider>();
    types.add<SphereCollider>();
    types.add<CapsuleCollider>();
    types.add<MeshCollider>();
    types.add<Rigidbody>();
}

} // namespace eng
