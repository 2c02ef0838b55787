/*
 * Gives a tester full weapons or full health by finding the live objects in the engine at the
 * moment of the call, so nothing is cached and a scene without weapons or a player does nothing.
 */
#include "game/kit/DebugMenu.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/MissionHooks.h"

void DebugMenu::GiveAllWeapons()
{
    if (auto* weapons = engine().findObjectOfType<KitPlayerWeapons>()) weapons->GiveAllWeaponsAndAmmo();
}

void DebugMenu::RefillHealth()
{
    if (auto* player = engine().findObjectOfType<FPSPlayer>()) player->HealPlayer(player->maximumHitPoints);
}

void DebugMenu::update()
{
    const eng::Input* input = engine().system<eng::Input>();
    if (!input) return;
    // hasAxis goes first so that getButtonDown is asked only about a name the input set-up
    // defines.
    if (input->hasAxis("Debug Give All") && input->getButtonDown("Debug Give All")) GiveAllWeapons();
    if (input->hasAxis("Debug Heal") && input->getButtonDown("Debug Heal")) RefillHealth();
}

void DebugMenu::registerMethods(eng::MethodTable<DebugMenu>& m)
{
    m.add("GiveAllWeapons", &DebugMenu::GiveAllWeapons);
    m.add("RefillHealth", &DebugMenu::RefillHealth);
}
