#pragma once
// Places the current weapon in front of the camera: hip, scoped and sprint
// positions from the weapon's fields, lowered while it is put away or hidden,
// with strafe drift, bob and the backward kick of a shot.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

class KitWeapon;
class HorizontalBob;
class FPSPlayer;
class FPSRigidBodyWalker;
class KitInput;

class Ironsights : public eng::Behaviour {
    TM_COMPONENT(Ironsights, eng::Behaviour)
public:
    Ironsights();
    ~Ironsights() override;

    eng::Ref<KitWeapon> WeaponBehaviorComponent;  // the current weapon
    eng::Ref<eng::Transform> gun;                 // the node that carries the weapons
    eng::Ref<eng::GameObject> gunObj;             // the current weapon's object
    float switchMove = 0.0f;  // -2 (or -1.2 for vertical weapons) while putting away, 0 drawn
    float climbMove = 0.0f;   // below 0 while the weapon is hidden for climbing
    bool reloading = false;
    float side = 0.0f;        // smoothed strafe drift
    float switchDrop = 0.25f; // metres per unit of switchMove and climbMove
    float placementSmooth = 0.08f;
    eng::Ref<::HorizontalBob> HorizontalBob;

    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    eng::Ref<KitInput> InputComponent;

    // Where the weapon node goes this frame, before smoothing.
    eng::Vec3 targetPosition() const;

    void awake() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Vec3 vel_{0, 0, 0};
    float kick_ = 0.0f;
    float lastShot_ = -16.0f;
};
