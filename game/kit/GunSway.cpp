/*
 * Turns the weapon node by two independent motions that meet in the final rotation. The first
 * eases toward a target made from look input and slow sine waves, scaled by the current weapon;
 * the second is a roll that jumps with each new shot and decays. Without a weapon the scales fall
 * back to 1, and without input only the idle drift remains.
 */
#include "game/kit/GunSway.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/KitInput.h"
#include "game/kit/KitWeapon.h"

#include <cmath>

GunSway::GunSway() = default;
GunSway::~GunSway() = default;

void GunSway::awake()
{
    if (!FPSPlayerComponent) FPSPlayerComponent = gameObject().getComponentInParent<FPSPlayer>();
    if (!InputComponent && FPSPlayerComponent) InputComponent = FPSPlayerComponent->gameObject().getComponent<KitInput>();
}

void GunSway::update()
{
    const float dt = engine().time().deltaTime();
    clock_ += dt;
    const KitWeapon* w = FPSPlayerComponent ? FPSPlayerComponent->WeaponBehaviorComponent.get() : nullptr;
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    const float swayScale = w ? (zoomed ? w->swayAmountZoomed : w->swayAmountUnzoomed) : 1.0f;
    const float idleScale = w ? (zoomed ? w->zoomIdleSwayAmt : w->idleSwayAmt) : 1.0f;

    const float lookX = InputComponent ? InputComponent->lookX : 0.0f;
    const float lookY = InputComponent ? InputComponent->lookY : 0.0f;
    const float idle = idleSwayAmount * idleScale * (zoomed ? 0.3f : 1.0f);
    // The two waves differ in speed and phase, so the drift wanders instead of swinging along one
    // line.
    const eng::Vec3 want{lookY * swayAmount * swayScale + std::sin(clock_ * 0.9f) * idle,
                         -lookX * swayAmount * swayScale + std::sin(clock_ * 0.6f + 1.3f) * idle,
                         lookX * swayAmount * swayScale * 0.5f};
    // The clamp keeps frames longer than 0.125 s from overshooting the target.
    angles_ = glm::mix(angles_, want, eng::Clamp01(swaySmooth * dt));

    // Comparing start times counts each shot once, however many frames see it.
    if (w && w->shootStartTime > lastShot_ && w->shootStartTime >= 0.0f) {
        lastShot_ = w->shootStartTime;
        roll_ += w->randZkick;
    }
    // Decay is proportional for large rolls, 18 degrees per second at 3 degrees, but never below 2
    // per second, so the roll really reaches 0.
    roll_ = eng::MoveTowards(roll_, 0.0f, std::max(std::fabs(roll_) * 6.0f, 2.0f) * dt);
    transform().setLocalRotation(eng::Euler(angles_.x, angles_.y, angles_.z + roll_));
}

void GunSway::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("swayAmount", swayAmount);
    r.field("idleSwayAmount", idleSwayAmount);
    r.field("swaySmooth", swaySmooth);
}
