#pragma once
// Registers the small scene scripts of game/props: spinning and facing props,
// vehicle paint and speedometer, the menu's orbit and intro pictures, the
// dance switch, the edge-climb trigger and the hunger and thirst readouts.
namespace eng {
class TypeRegistry;
}

void registerPropTypes(eng::TypeRegistry& types);
