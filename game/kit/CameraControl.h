#pragma once
// The main camera's placement on the player: eye height by stance, lean,
// head bob. Third person is not used by this game and stays off.
//
// The rotation is the look's (SmoothMouseLook) with the lean's roll, and on
// top of that what others give the camera during the frame: a weapon's kick
// (a turn of the camera's rotation, taken as an offset that recovers by
// `kickRecovery` per second) and the camera clips of the camera's Animation
// (the Euler curves on the camera itself, read as a nod on top of the look),
// and last the scope's sway (ScopeSway), so the view the shot leaves along
// is the swayed one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class FPSRigidBodyWalker;
class HorizontalBob;
class KitInput;
class ScopeSway;
class SmoothMouseLook;

namespace eng {
class Animation;
}

class CameraControl : public eng::Behaviour {
    TM_COMPONENT(CameraControl, eng::Behaviour)
public:
    CameraControl();
    ~CameraControl() override;

    bool thirdPersonActive = false;
    bool rotating = false;
    float zoomDistance = 0.0f;
    float bobScale = 1.0f;      // share of the head bob the camera shows
    float kickRecovery = 8.0f;  // share of the camera kick recovered per second
    eng::Ref<eng::GameObject> playerObj;
    eng::Ref<eng::GameObject> weaponObj;  // the weapon holder
    eng::Ref<eng::GameObject> gun;        // the current weapon's object

    eng::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    eng::Ref<HorizontalBob> HorizontalBobComponent;
    eng::Ref<KitInput> InputComponent;

    // The kick still showing, as a rotation on top of the look.
    const eng::Quat& kickOffset() const { return kick_; }
    // The scope's sway as last drawn, on top of the rest: a shot leaves along
    // the view the player saw, though the look has set the camera afresh since.
    const eng::Quat& swayShown() const { return swayShown_; }

    void awake() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;

private:
    // The playing camera clips' nod, blended by weight; identity when none plays.
    eng::Quat clipNod(bool& playing) const;

    eng::Ref<SmoothMouseLook> look_;
    eng::Ref<ScopeSway> sway_;
    eng::Ref<eng::Animation> clips_;
    eng::Quat kick_{1, 0, 0, 0};
    eng::Quat written_{1, 0, 0, 0};  // what this set last
    eng::Quat swayShown_{1, 0, 0, 0};
    bool clipLastFrame_ = false;
};
