#pragma once
// The node the weapon turns about: it lags a little behind the look and bobs
// about its pivot while walking. The dead-zone aiming toggle lives here too.
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class FPSPlayer;
class KitInput;
class SmoothMouseLook;
class HorizontalBob;

class WeaponPivot : public eng::Behaviour {
    TM_COMPONENT(WeaponPivot, eng::Behaviour)
public:
    WeaponPivot();
    ~WeaponPivot() override;

    bool deadzoneZooming = false;  // dead-zone aiming is on while scoped
    float lagAmount = 0.6f;        // degrees of lag per unit of look input
    float lagLimit = 4.0f;

    eng::Ref<FPSPlayer> FPSPlayerComponent;
    eng::Ref<KitInput> InputComponent;
    eng::Ref<SmoothMouseLook> MouseLookComponent;
    eng::Ref<HorizontalBob> HorizontalBobComponent;

    void awake() override;
    void update() override;
    void reflect(eng::Reflector& r) override;

private:
    eng::Vec2 lag_{0, 0};
};
