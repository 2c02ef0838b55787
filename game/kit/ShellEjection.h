#pragma once
// An ejected shell from the object pool: it tumbles away with the player's
// motion, clinks once when it lands and goes back to the pool after the
// weapon's shellDuration.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

class KitWeapon;
class FPSPlayer;

namespace eng {
class Rigidbody;
}

class ShellEjection : public eng::Behaviour {
    TM_COMPONENT(ShellEjection, eng::Behaviour)
public:
    ShellEjection();
    ~ShellEjection() override;

    eng::Ref<eng::GameObject> playerObj;
    bool dzAiming = false;
    eng::Ref<eng::Rigidbody> PlayerRigidbodyComponent;
    eng::Ref<KitWeapon> WeaponBehaviorComponent;
    eng::Ref<eng::Rigidbody> RigidbodyComponent;
    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<eng::GameObject> gunObj;
    int RBPoolIndex = 0;
    eng::AssetPath landSound{"audio/shell_drop1.ogg"};

    // Called by the weapon right after it takes the shell from the pool.
    void InitializeShell();

    void update() override;
    void reflect(eng::Reflector& r) override;
    static void registerMethods(eng::MethodTable<ShellEjection>& m);

private:
    float spawnTime_ = 0.0f;
    float duration_ = 5.0f;
    bool landed_ = false;
};
