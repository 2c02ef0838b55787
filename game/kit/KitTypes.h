#pragma once
// Registers the first-person kit's component types, with the bases the
// controls, mission and weapon classes derive from.
namespace eng {
class TypeRegistry;
}

void registerKitTypes(eng::TypeRegistry& types);
