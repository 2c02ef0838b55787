/*
 * Turns the weapon's node each frame by a lag opposed to the look input plus a walking pitch, with
 * both dropping out while zoomed. awake() fills in the references that were not authored, and
 * update() reads input, zoom state and bob through them, treating a missing one as no
 * contribution. The same update flips the dead-zone aiming flag kept on the mouse look.
 */
#include "game/kit/WeaponPivot.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/KitInput.h"
#include "game/kit/KitWeapon.h"
#include "game/kit/SmoothMouseLook.h"

#include <cmath>

WeaponPivot::WeaponPivot() = default;
WeaponPivot::~WeaponPivot() = default;

void WeaponPivot::awake()
{
    if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().getComponentInParent<FPSPlayer>();
    if (FPSPlayerComponent) {
        if (!InputComponent) InputComponent = FPSPlayerComponent->gameObject().getComponent<KitInput>();
        if (!HorizontalBobComponent)
            HorizontalBobComponent = FPSPlayerComponent->gameObject().getComponentInChildren<HorizontalBob>(true);
    }
    if (!MouseLookComponent) MouseLookComponent = gameObject().getComponentInParent<SmoothMouseLook>();
}

void WeaponPivot::update()
{
    const float dt = engine().time().deltaTime();
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // Flipped before deadzoneZooming is computed, so a press while zoomed shows in that flag in
    // the same frame.
    if (InputComponent && InputComponent->deadzonePress && MouseLookComponent)
        MouseLookComponent->dzAiming = !MouseLookComponent->dzAiming;
    deadzoneZooming = zoomed && MouseLookComponent && MouseLookComponent->dzAiming;

    eng::Vec2 look{0, 0};
    if (InputComponent) look = {InputComponent->lookX, InputComponent->lookY};
    // With the default lagAmount 0.6 and lagLimit 4, a look input of 10 asks for -6 degrees and
    // gets -4.
    const eng::Vec2 want = glm::clamp(-look * lagAmount, eng::Vec2(-lagLimit), eng::Vec2(lagLimit));
    // Clamp01 keeps a frame longer than 0.1 s from overshooting the target.
    lag_ = glm::mix(lag_, zoomed ? eng::Vec2(0, 0) : want, eng::Clamp01(10.0f * dt));

    float bobPitch = 0.0f;
    const KitWeapon* weapon = FPSPlayerComponent ? FPSPlayerComponent->WeaponBehaviorComponent.get() : nullptr;
    if (HorizontalBobComponent && weapon && !zoomed)
        bobPitch = std::sin(HorizontalBobComponent->waveslice * 2.0f * weapon->pivotBobSpeed) * weapon->pivotBob *
                   HorizontalBobComponent->dampOrg * 0.5f;
    transform().setLocalRotation(eng::Euler(lag_.y + bobPitch, lag_.x, 0.0f));
}

void WeaponPivot::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("lagAmount", lagAmount);
    r.field("lagLimit", lagLimit);
}
