/*
 * Keeps the listener registered with the AudioSystem while it is enabled, and does nothing when
 * the engine has no such system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

void AudioListener::onEnable()
{
    if (auto* system = engine().system<AudioSystem>()) system->add(*this);
}

void AudioListener::onDisable()
{
    if (auto* system = engine().system<AudioSystem>()) system->remove(*this);
}

} // namespace eng
