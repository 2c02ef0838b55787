#pragma once
// Registers the player's controls: the input mapping and the on/off picture
// of the on-screen buttons (after registerKitTypes, which has KitInput).
namespace eng {
class TypeRegistry;
}

void registerControlsTypes(eng::TypeRegistry& types);
