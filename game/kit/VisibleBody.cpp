/*
 * Shows the body's meshes while the camera is in third person and drives its walk animation from
 * the move input. The walk flag is updated even while the meshes are hidden.
 */
#include "game/kit/VisibleBody.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/kit/CameraControl.h"
#include "game/kit/KitInput.h"

#include <cmath>

VisibleBody::VisibleBody() = default;
VisibleBody::~VisibleBody() = default;

void VisibleBody::awake()
{
    if (!InputComponent) InputComponent = gameObject().getComponentInParent<KitInput>();
    if (!CameraControlComponent) CameraControlComponent = engine().findObjectOfType<CameraControl>();
}

void VisibleBody::update()
{
    const bool show = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    // shown_ starts true, so a first-person start hides the renderers on the first update; later
    // frames touch them on a change alone.
    if (show != shown_) {
        shown_ = show;
        for (eng::MeshRenderer* r : gameObject().getComponentsInChildren<eng::MeshRenderer>(true)) r->setEnabled(show);
    }
    if (auto* animator = gameObject().getComponentInChildren<eng::Animator>(true)) {
        const bool walking = InputComponent && std::fabs(InputComponent->moveX) + std::fabs(InputComponent->moveY) > 0.1f;
        if (animator->getBool("Walk") != walking) animator->setBool("Walk", walking);
    }
}

void VisibleBody::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("weaponMesh", weaponMesh);
}
