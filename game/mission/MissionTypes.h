#pragma once
// Registers the mission scene's component types (after the kit's).
namespace eng {
class TypeRegistry;
}

void registerMissionTypes(eng::TypeRegistry& types);
