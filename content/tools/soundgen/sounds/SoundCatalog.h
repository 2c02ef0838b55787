#pragma once

#include "sounds/SoundSpec.h"

namespace soundgen {

// Every sound of the game, in the order the README lists them.
SoundList soundCatalog();

// Each family adds its own sounds.
void addFirearmSounds(SoundList& list);
void addHandlingSounds(SoundList& list);
void addImpactSounds(SoundList& list);
void addCharacterSounds(SoundList& list);
void addInterfaceSounds(SoundList& list);
void addJingles(SoundList& list);
void addMusic(SoundList& list);
void addAmbience(SoundList& list);

} // namespace soundgen
