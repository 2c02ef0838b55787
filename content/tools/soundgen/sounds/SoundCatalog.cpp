/*
 * Builds the full list by passing one SoundList through each family in turn; call order sets list
 * order.
 */
#include "sounds/SoundCatalog.h"

namespace soundgen {

SoundList soundCatalog() {
    SoundList list;
    addFirearmSounds(list);
    addHandlingSounds(list);
    addImpactSounds(list);
    addCharacterSounds(list);
    addInterfaceSounds(list);
    addJingles(list);
    addMusic(list);
    addAmbience(list);
    return list;
}

} // namespace soundgen
