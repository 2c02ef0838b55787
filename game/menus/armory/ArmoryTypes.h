#pragma once
// Registers the gun screen of the menu: rifle selection, its orbit camera and
// the rifles' stat bars (after registerMenuTypes, which has their bases).
namespace eng {
class TypeRegistry;
}

void registerArmoryTypes(eng::TypeRegistry& types);
