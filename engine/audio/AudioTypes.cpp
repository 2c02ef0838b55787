/*
 * Adds the source and listener components to the type registry it is given.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void registerAudioTypes(TypeRegistry& types)
{
    types.add<AudioSource>();
    types.add<AudioListener>();
}

} // namespace eng
