#pragma once
// Registers the player controls and the small scene scripts of game/player
// that this folder's kit-facing classes provide.
namespace eng {
class TypeRegistry;
}

void registerPlayerScriptTypes(eng::TypeRegistry& types);
