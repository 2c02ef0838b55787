/*
 * Adds both animation component types, Animation and Animator, to the registry it is given.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void registerAnimationTypes(TypeRegistry& types)
{
    types.add<Animation>();
    types.add<Animator>();
}

} // namespace eng
