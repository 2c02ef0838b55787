/*
 * Turns look input into a yaw on the player's body and a pitch on the camera. Input moves a
 * target, the shown angles are damped towards it, and recoil is added last, so a kick does not
 * shift the target. awake() finds the links and start() takes the opening heading, which the yaw
 * limits are measured from.
 */
#include "game/kit/SmoothMouseLook.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/math/MathUtil.h"
#include "game/kit/KitInput.h"

#include <cmath>

SmoothMouseLook::SmoothMouseLook() = default;
SmoothMouseLook::~SmoothMouseLook() = default;

void SmoothMouseLook::awake()
{
    if (!cam) cam = gameObject().getComponent<eng::Camera>();
    if (!playerObj)
        if (eng::Transform* parent = transform().parent()) playerObj = &parent->gameObject();
    if (!InputComponent && playerObj) InputComponent = playerObj->getComponent<KitInput>();
}

void SmoothMouseLook::start()
{
    const float yaw = playerObj ? playerObj->transform().eulerAngles().y : transform().eulerAngles().y;
    setLook(yaw, inputY);
    startYaw_ = yaw;
}

void SmoothMouseLook::setLook(float yaw, float pitch)
{
    inputX = targetX_ = yaw;
    inputY = targetY_ = pitch;
    velX_ = velY_ = 0.0f;
}

void SmoothMouseLook::update()
{
    if (engine().time().timeScale() <= 0.0f) return;  // paused
    // Unscaled time keeps the look equally quick in slow motion; the recoil below recovers in
    // scaled time.
    const float dt = engine().time().unscaledDeltaTime();
    if (InputComponent) {
        // A field of view of 15 against 60 gives 0.25; a view wider than the reference does not
        // speed the look up.
        const float narrow = cam && referenceFov > 0.0f ? cam->fieldOfView / referenceFov : 1.0f;
        const float k = sensitivityScale * std::min(narrow, 1.0f);
        const KitInput& in = *InputComponent;
        // lookX already includes the mouse's share, so that is taken out before the other
        // sensitivity applies.
        targetX_ += ((in.lookX - in.mouseLookX) * sensitivity + in.mouseLookX * mouseSensitivity) * k;
        targetY_ += ((in.lookY - in.mouseLookY) * sensitivity + in.mouseLookY * mouseSensitivity) * k;
    }
    targetY_ = eng::Clamp(targetY_, minimumY, maximumY);
    // The default range spans exactly 720, which leaves the yaw free to wind on past 360.
    if (maximumX - minimumX < 720.0f) targetX_ = eng::Clamp(targetX_, startYaw_ + minimumX, startYaw_ + maximumX);

    inputX = eng::SmoothDamp(inputX, targetX_, velX_, smoothTime, dt);
    inputY = eng::SmoothDamp(inputY, targetY_, velY_, smoothTime, dt);

    // Exponential decay follows elapsed time, not frame count; at a rate of 3 about 5 percent is
    // left after a second.
    const float keep = std::exp(-recoilRecovery * engine().time().deltaTime());
    recoilX *= keep;
    recoilY *= keep;

    const float yaw = inputX + recoilX;
    const float pitch = eng::Clamp(inputY + recoilY, minimumY, maximumY);
    if (playerObj) playerObj->transform().setRotation(eng::Euler(0.0f, yaw, 0.0f));
    // The body already carries the yaw; adding it here would turn the view twice.
    view_ = eng::Euler(-pitch, playerObj ? 0.0f : yaw, 0.0f);
    transform().setLocalRotation(view_);
}

void SmoothMouseLook::reflectState(eng::Reflector& r)
{
    Base::reflectState(r);
    r.field("inputX", inputX);
    r.field("recoilX", recoilX);
    r.field("recoilY", recoilY);
}

void SmoothMouseLook::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("sensitivity", sensitivity);
    r.field("mouseSensitivity", mouseSensitivity);
    r.field("sensitivityScale", sensitivityScale);
    r.field("referenceFov", referenceFov);
    r.field("minimumX", minimumX);
    r.field("maximumX", maximumX);
    r.field("minimumY", minimumY);
    r.field("maximumY", maximumY);
    r.field("smoothTime", smoothTime);
    r.field("recoilRecovery", recoilRecovery);
    r.field("inputY", inputY);
    r.field("playerObj", playerObj);
    r.field("InputComponent", InputComponent);
    r.field("cam", cam);
}
