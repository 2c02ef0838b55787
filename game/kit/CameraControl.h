#pragma once
// The main camera's placement on the player: eye height by stance, lean,
// head bob. Third person is not used by this game and stays off.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"

class FPSRigidBodyWalker;
class HorizontalBob;
class InputControl;

class CameraControl : public eng::Behaviour {
    TM_COMPONENT(CameraControl, eng::Behaviour)
public:
    CameraControl();
    ~CameraControl() override;

    bool thirdPersonActive = false;
    bool rotating = false;
    float zoomDistance = 0.0f;
    float bobScale = 1.0f;  // share of the head bob the camera shows
    eng::Ref<eng::GameObject> playerObj;
    eng::Ref<eng::GameObject> weaponObj;  // the weapon holder
    eng::Ref<eng::GameObject> gun;        // the current weapon's object

    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    eng::Ref<HorizontalBob> HorizontalBobComponent;
    eng::Ref<InputControl> InputComponent;

    void awake() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
};
