#pragma once
// Registers the menu scene's components (game/menus) and the loadout screens
// of game/player that belong with them: settings, the gun screen and its
// orbit camera.
namespace eng {
class TypeRegistry;
}

void registerMenuTypes(eng::TypeRegistry& types);
