#pragma once
// The gun screen's orbit camera on the menu camera: one finger (or the mouse
// held down) turns around the target, two fingers pinch (or the wheel) zoom,
// and the camera eases toward the wanted angle and distance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "game/menus/ArmoryHooks.h"

class MobilemaxCamera : public MenuShowroomCamera {
    TM_COMPONENT(MobilemaxCamera, MenuShowroomCamera)
public:
    eng::Ref<eng::Transform> target;  // none: "Cam Target" is made `distance` ahead
    float distance = 5.0f;
    float maxDistance = 10.0f;
    float minDistance = 4.0f;
    float xSpeed = 100.0f;
    float ySpeed = 100.0f;
    int yMinLimit = 0;
    int yMaxLimit = 80;
    float zoomRate = 10.0f;
    float panSpeed = 0.3f;
    float zoomDampening = 5.0f;

    // Run-time.
    float xDeg = 0.0f;
    float yDeg = 0.0f;
    float currentDistance = 0.0f;
    float desiredDistance = 0.0f;
    eng::Quat currentRotation = eng::kIdentity;
    eng::Quat desiredRotation = eng::kIdentity;
    eng::Quat rotation = eng::kIdentity;
    eng::Vec3 position{0, 0, 0};

    // Brings an angle into -360..360 by one turn, then into [min, max].
    static float ClampAngle(float angle, float min, float max);
    // Eases back to the angle the camera had when the orbit was switched on.
    void ReturnToRest();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void reflect(eng::Reflector& r) override;
    // xDeg, yDeg, currentDistance and desiredDistance, for scripts.
    void reflectState(eng::Reflector& r) override;

private:
    void Init();

    float restXDeg_ = 0.0f, restYDeg_ = 0.0f;
    eng::Vec3 restPosition_{0, 0, 0};
    eng::Quat restRotation_ = eng::kIdentity;
    bool hasRest_ = false;
};
