#pragma once
// Registers the animation component types with their methods.

namespace eng {

class TypeRegistry;

void registerAnimationTypes(TypeRegistry& types);

} // namespace eng
