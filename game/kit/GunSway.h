#pragma once
// Sways the weapon model with the look and a slow idle drift (smaller while
// scoped), and rolls it with the random roll kick of each shot.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class FPSPlayer;
class KitInput;

class GunSway : public eng::Behaviour {
    TM_COMPONENT(GunSway, eng::Behaviour)
public:
    GunSway();
    ~GunSway() override;

    float swayAmount = 1.2f;     // degrees per unit of look input
    float idleSwayAmount = 0.4f; // degrees of the idle drift
    float swaySmooth = 8.0f;

    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<KitInput> InputComponent;

    eng::Vec3 swayAngles() const { return angles_; }

    void awake() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Vec3 angles_{0, 0, 0};
    float roll_ = 0.0f;
    float lastShot_ = -16.0f;
    float clock_ = 0.0f;
};
