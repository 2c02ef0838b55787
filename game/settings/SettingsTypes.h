#pragma once
// Registers the settings panels of the menu and the mission.
namespace eng {
class TypeRegistry;
}

void registerSettingsTypes(eng::TypeRegistry& types);
