// The bodies of the weapon holder's loose objects: shells, thrown grenades
// and dropped-rifle pick-ups. Kept apart from the model building so this code
// sees only the physics types.
#include "game/weapons/WeaponModels.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

void WeaponModels::addShellBody(eng::GameObject& shell, float length)
{
    auto& body = shell.addComponent<eng::Rigidbody>();
    body.setMass(0.02f);
    body.setAngularDrag(0.5f);
    // Sizes are in the shell's own (scaled) space.
    shell.addComponent<eng::BoxCollider>().setSize({0.012f, 0.012f, length / shell.transform().localScale().z});
}

void WeaponModels::addGrenadeBody(eng::GameObject& grenade)
{
    auto& body = grenade.addComponent<eng::Rigidbody>();
    body.setMass(0.4f);
    body.setAngularDrag(0.3f);
    grenade.addComponent<eng::SphereCollider>().setRadius(0.04f);
}

void WeaponModels::addPickupBody(eng::GameObject& pickup, float length)
{
    auto& body = pickup.addComponent<eng::Rigidbody>();
    body.setMass(4.0f);
    body.setDrag(0.2f);
    auto& box = pickup.addComponent<eng::BoxCollider>();
    box.setSize({0.08f, 0.16f, length});
    box.setCenter({0.0f, -0.02f, length * 0.5f - 0.55f});
}
