#pragma once
// Registers the physics component types (colliders and bodies).
namespace eng {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& types);

} // namespace eng
