#pragma once
// Builds the mission's on-screen controls on a canvas and binds them to the
// player's InputControl: the move stick and the look pad (VirtualJoystick,
// writing the VirtualInput axes), hold controls for fire, zoom, reload,
// crouch, jump, prone, grenade, drop and pick-up, the sprint toggle and the
// scope's hold-breath button.
// With the weapon holder given, a switch-weapon button calls its
// "secondaryWeapon" (rifle and backup weapon). Content generators and tests
// use it; the mission HUD adds its own buttons (scanner, heal, pause).
#include "engine/math/MathTypes.h"

#include <string>

namespace eng {
class GameObject;
class Scene;
}

struct TouchControls {
    eng::GameObject* root = nullptr;  // the group, shown and hidden as a whole
    eng::GameObject* moveStick = nullptr;
    eng::GameObject* lookPad = nullptr;
    eng::GameObject* fire = nullptr;
    eng::GameObject* zoom = nullptr;
    eng::GameObject* reload = nullptr;
    eng::GameObject* crouch = nullptr;
    eng::GameObject* jump = nullptr;
    eng::GameObject* prone = nullptr;
    eng::GameObject* sprint = nullptr;
    eng::GameObject* grenade = nullptr;
    eng::GameObject* drop = nullptr;
    eng::GameObject* pickUp = nullptr;
    eng::GameObject* switchWeapon = nullptr;
    // The scope's hold-breath button, hidden; the mission shows it while a
    // realistic scope is up. It sits in a slot of its own (breathSlot, a child
    // of the group) so the layout's side can be chosen apart from it.
    eng::GameObject* breathSlot = nullptr;
    eng::GameObject* breath = nullptr;
};

// `canvas` is an object with a Canvas (or a group on one); `player` carries the
// InputControl; `weapons` (may be null) carries the inventory. With leftHanded
// the fire and zoom controls sit on the left. `name` names the group.
TouchControls buildTouchControls(eng::Scene& scene, eng::GameObject& canvas, eng::GameObject& player,
                                 eng::GameObject* weapons = nullptr, bool leftHanded = false,
                                 const std::string& name = "TouchControls");
