#pragma once
// Look: yaw turns the player's body, pitch tilts the camera. The look input is
// scaled by the sensitivity (the player's setting, or the weapon's zoom
// sensitivity while scoped) and by how narrow the view is, so the same swipe
// moves the scope picture by a similar share of the screen at any zoom. The
// captured mouse's share of the input (KitInput::mouseLookX/Y) is scaled by
// the mouse's own sensitivity instead, zoomed or not. Shots
// add view climb (recoilX, recoilY) that recovers on its own.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class KitInput;

namespace eng {
class Camera;
}

class SmoothMouseLook : public eng::Behaviour {
    TM_COMPONENT(SmoothMouseLook, eng::Behaviour)
public:
    SmoothMouseLook();
    ~SmoothMouseLook() override;

    float sensitivity = 0.1f;        // the player's setting ("Camra")
    float mouseSensitivity = 0.1f;   // the player's mouse setting ("MouseSensitivity")
    float sensitivityScale = 12.0f;  // degrees per unit of look input at sensitivity 1
    float referenceFov = 60.0f;      // the unzoomed view the scale is tuned for
    float minimumX = -360.0f, maximumX = 360.0f;  // yaw limits from the start heading; +-360: free
    float minimumY = -70.0f, maximumY = 70.0f;    // pitch limits
    float smoothTime = 0.04f;
    float recoilRecovery = 3.0f;     // share of the view climb recovered per second
    bool dzAiming = false;           // dead-zone aiming
    float inputX = 0.0f;             // yaw, degrees
    float inputY = 0.0f;             // pitch, degrees (up positive)
    float recoilX = 0.0f, recoilY = 0.0f;  // view climb, degrees

    eng::Ref<eng::GameObject> playerObj;  // turned by the yaw
    eng::Ref<KitInput> InputComponent;
    eng::Ref<eng::Camera> cam;            // whose field of view scales the look

    // Sets the view direction at once (spawn, restart).
    void setLook(float yaw, float pitch);
    // The camera's local rotation the look set last: CameraControl builds on it.
    const eng::Quat& viewRotation() const { return view_; }

    void awake() override;
    void start() override;
    void update() override;
    void reflect(eng::Reflector& r) override;
    // inputX (the yaw), recoilX and recoilY, for scripts.
    void reflectState(eng::Reflector& r) override;

private:
    float targetX_ = 0.0f, targetY_ = 0.0f;
    float velX_ = 0.0f, velY_ = 0.0f;
    float startYaw_ = 0.0f;
    eng::Quat view_{1, 0, 0, 0};
};
