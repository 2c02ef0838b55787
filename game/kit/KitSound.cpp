/*
 * Looks the audio system up on each call, so no pointer to it is kept between sounds.
 */
#include "game/kit/KitSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

void playSoundAt(eng::Engine& engine, const eng::AssetPath& clip, const eng::Vec3& position, float volume)
{
    if (clip.empty()) return;
    if (auto* audio = engine.system<eng::AudioSystem>()) audio->playClipAtPoint(clip, position, volume);
}
