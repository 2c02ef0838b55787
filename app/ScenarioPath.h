#pragma once
// Objects and components as scripts name them. A path runs from a scene root
// by names with "/" between them (HUD/ObjectiveDialog/OkButton); the active
// scene is searched first, then the persistent one. A name may end in "#N"
// for the Nth object of that name among its siblings (Spawns/Point#2), and a
// path of one name that no root has names the first active object of that
// name anywhere in the scene ("Guards"; "Guards#2" the second). A name that
// is written with "#" itself is found as written first.
#include <string>
#include <string_view>

namespace eng {
class Component;
class Engine;
class GameObject;
}

class ScenarioPath {
public:
    static eng::GameObject* find(eng::Engine& engine, std::string_view path);
    // The first component of the type (or one derived from it) on the object at
    // the path; "Type#N" is the Nth of them (the second of three sound sources).
    static eng::Component* component(eng::Engine& engine, std::string_view path, std::string_view type);
    static eng::Component* component(eng::GameObject& object, std::string_view type);
    // The first active component of the type in the scene (active scene, then the
    // persistent one), else the first inactive one; "Type#N" is the Nth active one.
    static eng::Component* firstOfType(eng::Engine& engine, std::string_view type);
    // Active objects holding a component of the type when the word is a
    // registered type, else active objects with that name.
    static int count(eng::Engine& engine, std::string_view nameOrType);
    // Splits "Name#N" (N from 1); a name without a count is the first.
    static std::string_view split(std::string_view segment, int& nth);
};
