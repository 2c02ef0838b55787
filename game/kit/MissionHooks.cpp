/*
 * Exposes the mission and inventory bases' data by name and looks up weapons by slot. Mission-wide
 * values are static members, registered by address, so every instance shares them; per-object
 * values go through reflect() instead.
 */
#include "game/kit/MissionHooks.h"

#include "engine/core/Reflector.h"
#include "game/kit/KitWeapon.h"

void KitGameplay::registerMethods(eng::MethodTable<KitGameplay>& m)
{
    // Each last argument equals the static's initialiser in the header, so a change to one belongs
    // in both.
    m.addStatic("count", &count, 0)
        .addStatic("enemycount", &enemycount, 0)
        .addStatic("FailCount", &FailCount, 0)
        .addStatic("isgameover", &isgameover, false)
        .addStatic("isGameComplete", &isGameComplete, false)
        .addStatic("isGameStarted", &isGameStarted, false)
        .addStatic("isDie", &isDie, false)
        .addStatic("isHealing", &isHealing, false);
}

void KitGameplay::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("GameFailDialog", GameFailDialog);
}

void KitSceneManager::registerMethods(eng::MethodTable<KitSceneManager>& m)
{
    m.addStatic("TimeStart", &TimeStart, 0.0f).addStatic("playerDieAny", &playerDieAny, false);
}

void KitSceneManager::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("mission", mission);
    r.field("levelNo", levelNo);
    r.field("LevelEnemies", LevelEnemies);
    r.field("LevelPlayers", LevelPlayers);
}

// scopeNo and wind are listed here and not in reflect(), which keeps run-time values apart from
// the authored fields.
void KitSceneManager::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("scopeNo", scopeNo);
    r.field("wind", wind);
}

KitWeapon* KitPlayerWeapons::weaponAt(int index) const
{
    // The range test comes first because the slot test indexes the vector; an empty slot also
    // gives null.
    if (index < 0 || index >= static_cast<int>(weaponOrder.size()) || !weaponOrder[static_cast<size_t>(index)])
        return nullptr;
    return weaponOrder[static_cast<size_t>(index)]->getComponent<KitWeapon>();
}

void KitPlayerWeapons::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("weaponOrder", weaponOrder);
    r.field("currentWeapon", currentWeapon);
    r.field("backupWeapon", backupWeapon);
    r.field("totalWeapons", totalWeapons);
    r.field("maxWeapons", maxWeapons);
}
