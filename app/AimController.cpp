#include "app/AimController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"

#include <cmath>

namespace {
// Frames the view must stay on the point: the look's smoothing can carry a
// view that just crossed the tolerance on past it.
constexpr int kSettleFrames = 3;
}

bool AimController::aimPoint(const eng::GameObject& target, bool head, eng::Vec3& out)
{
    const char* tag = head ? "headshot" : "Flesh";
    const eng::GameObject* found = nullptr;
    auto search = [&](auto&& self, const eng::GameObject& o) -> void {
        if (found) return;
        if (&o != &target && o.compareTag(tag) && o.activeInHierarchy()) { found = &o; return; }
        for (auto& c : o.children()) self(self, *c);
    };
    search(search, target);
    if (found) {
        // The shape's middle: a zone's node sits at its bone's joint, the edge of the shape.
        const eng::Collider* shape = found->getComponent<eng::Collider>();
        out = shape ? found->transform().transformPoint(shape->center()) : found->transform().position();
        return true;
    }
    // A prop (a barrel, a window, a van): the middle of its own collider, else
    // the first one below it; a root can stand on the ground far from its shape.
    const eng::Collider* own = target.getComponent<eng::Collider>();
    if (!own) own = target.getComponentInChildren<eng::Collider>();
    if (own) {
        out = own->gameObject().transform().transformPoint(own->center());
        return false;
    }
    out = target.transform().position() + eng::Vec3(0, 1.2f, 0);
    return false;
}

bool AimController::angleError(eng::Engine& engine, const eng::Vec3& point, float& yawError, float& pitchError)
{
    const eng::Camera* cam = eng::Camera::main(engine);
    if (!cam) return false;
    // BotLook measures pitch up as positive; the look's pitch grows downward.
    if (!BotLook::errorTo(*cam, point, yawError, pitchError)) return false;
    pitchError = -pitchError;
    return true;
}

void AimController::reset()
{
    look_ = BotLook();
    framesWithin_ = 0;
}

bool AimController::step(eng::Engine& engine, const eng::Vec3& point, float toleranceDegrees)
{
    const eng::Camera* cam = eng::Camera::main(engine);
    if (!cam) return false;
    float yaw = 0, pitch = 0;
    if (!BotLook::errorTo(*cam, point, yaw, pitch)) return false;
    const bool within = std::fabs(yaw) < toleranceDegrees && std::fabs(pitch) < toleranceDegrees;
    framesWithin_ = within ? framesWithin_ + 1 : 0;
    if (framesWithin_ >= kSettleFrames) return true;
    // On the point: let the view come to rest rather than nudge it again.
    if (within) look_.idle(*cam);
    else look_.track(engine, *cam, point);
    return false;
}
