#pragma once
// Registers the menu scene's screen controllers (game/menus). The gun screen
// (game/menus/armory) and the settings panels (game/settings) register
// themselves.
namespace eng {
class TypeRegistry;
}

void registerMenuTypes(eng::TypeRegistry& types);
