#pragma once
// The kit's developer menu: buttons (or the named buttons "Debug Give All"
// and "Debug Heal" on a desktop) that hand out every weapon with full
// ammunition and refill the player's health. Kept out of shipped scenes.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

class DebugMenu : public eng::Behaviour {
    TM_COMPONENT(DebugMenu, eng::Behaviour)
public:
    void GiveAllWeapons();
    void RefillHealth();

    void update() override;
    static void registerMethods(eng::MethodTable<DebugMenu>& m);
};
