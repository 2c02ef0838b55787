#include "game/kit/CameraControl.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/SmoothMouseLook.h"
#include "game/player/InputControl.h"

CameraControl::CameraControl() = default;
CameraControl::~CameraControl() = default;

void CameraControl::awake()
{
    if (!playerObj)
        if (auto* p = gameObject().getComponentInParent<FPSPlayer>()) playerObj = &p->gameObject();
    if (playerObj) {
        if (!FPSWalkerComponent) FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        if (!HorizontalBobComponent) HorizontalBobComponent = playerObj->getComponentInChildren<HorizontalBob>(true);
        if (!InputComponent) InputComponent = playerObj->getComponent<InputControl>();
    }
}

void CameraControl::lateUpdate()
{
    if (!FPSWalkerComponent) return;
    const FPSRigidBodyWalker& w = *FPSWalkerComponent;
    eng::Vec3 pos{w.leanAmount() * w.leanDistance, w.camHeight(), 0.0f};
    if (HorizontalBobComponent) pos += HorizontalBobComponent->offset() * bobScale;
    transform().setLocalPosition(pos);
    // Lean rolls the view on top of the look's pitch; set whole, so nothing piles up.
    if (auto* look = gameObject().getComponent<SmoothMouseLook>()) {
        const float pitch = eng::Clamp(look->inputY + look->recoilY, look->minimumY, look->maximumY);
        transform().setLocalRotation(eng::Euler(-pitch, 0.0f, -w.leanAmount() * w.leanAngle));
    }
}

void CameraControl::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("bobScale", bobScale);
    r.field("playerObj", playerObj);
    r.field("weaponObj", weaponObj);
    r.field("gun", gun);
}
