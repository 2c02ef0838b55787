#include "game/kit/CameraControl.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "game/kit/FPSPlayer.h"
#include "game/kit/FPSRigidBodyWalker.h"
#include "game/kit/HorizontalBob.h"
#include "game/kit/KitInput.h"
#include "game/kit/ScopeSway.h"
#include "game/kit/SmoothMouseLook.h"

#include <cmath>

namespace {

bool sameRotation(const eng::Quat& a, const eng::Quat& b) { return std::fabs(glm::dot(a, b)) > 1.0f - 1e-7f; }

} // namespace

CameraControl::CameraControl() = default;
CameraControl::~CameraControl() = default;

void CameraControl::awake()
{
    if (!playerObj)
        if (auto* p = gameObject().getComponentInParent<FPSPlayer>()) playerObj = &p->gameObject();
    if (playerObj) {
        if (!FPSWalkerComponent) FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        if (!HorizontalBobComponent) HorizontalBobComponent = playerObj->getComponentInChildren<HorizontalBob>(true);
        if (!InputComponent) InputComponent = playerObj->getComponent<KitInput>();
    }
    look_ = gameObject().getComponent<SmoothMouseLook>();
    sway_ = gameObject().getComponent<ScopeSway>();
    written_ = transform().localRotation();
}

void CameraControl::lateUpdate()
{
    if (!FPSWalkerComponent) return;
    const FPSRigidBodyWalker& w = *FPSWalkerComponent;
    eng::Vec3 pos{w.leanAmount() * w.leanDistance, w.camHeight(), 0.0f};
    if (HorizontalBobComponent) pos += HorizontalBobComponent->offset() * bobScale;
    transform().setLocalPosition(pos);

    const SmoothMouseLook* look = look_.get();
    if (!look) return;
    // The weapon gets its Animation after this woke; look for it until found.
    if (!clips_) clips_ = gameObject().getComponent<eng::Animation>();

    // Everything is set whole each frame from the look, so nothing piles up;
    // what others did to the camera since the last frame is read back first.
    // A camera clip writes its whole pose, over the look and any kick, up to
    // and including the frame it ends in; its nod is taken from the clip itself.
    bool playing = false;
    const eng::Quat nod = clipNod(playing);
    const eng::Quat now = transform().localRotation();
    if (!playing && !clipLastFrame_ && !sameRotation(now, written_)) {
        // The look set its view this frame; any turn beyond it is a kick.
        kick_ = glm::normalize(kick_ * (glm::inverse(look->viewRotation()) * now));
    }
    clipLastFrame_ = playing;
    const float dt = engine().time().deltaTime();
    if (dt > 0.0f) kick_ = eng::Slerp(kick_, eng::kIdentity, 1.0f - std::exp(-kickRecovery * dt));

    const eng::Quat lean = eng::Euler(0.0f, 0.0f, -w.leanAmount() * w.leanAngle);
    swayShown_ = sway_ ? sway_->offset() : eng::kIdentity;
    written_ = glm::normalize(look->viewRotation() * lean * kick_ * nod * swayShown_);
    transform().setLocalRotation(written_);
}

eng::Quat CameraControl::clipNod(bool& playing) const
{
    playing = false;
    eng::Animation* clips = clips_.get();
    if (!clips || !clips->isActiveAndEnabled()) return eng::kIdentity;
    eng::Vec3 sum{0, 0, 0};
    float weight = 0.0f;
    for (int i = 0; i < clips->stateCount(); ++i) {
        const eng::AnimationState& s = clips->stateAt(i);
        if (!s.enabled() || s.weight() <= 0.0f) continue;
        playing = true;
        eng::WrapMode mode = s.effectiveWrapMode();
        if (mode != eng::WrapMode::Loop && mode != eng::WrapMode::PingPong) mode = eng::WrapMode::ClampForever;
        const float t = eng::WrapTime(s.time(), s.length(), mode);
        const eng::AnimationClip& clip = s.clip();
        for (int target = 0; target < clip.targetCount(); ++target) {
            if (!clip.targetPath(target).empty()) continue;  // only the camera itself
            eng::Vec3 e{0, 0, 0};
            for (int axis = 0; axis < 3; ++axis)
                if (const eng::AnimationCurve* c = clip.curve(target, eng::ClipProperty(int(eng::ClipProperty::EulerX) + axis)))
                    e[axis] = c->evaluate(t);
            sum += e * s.weight();
            weight += s.weight();
        }
    }
    return weight > 0.0f ? eng::Euler(sum / weight) : eng::kIdentity;
}

void CameraControl::reflect(eng::Reflector& r)
{
    Base::reflect(r);
    r.field("bobScale", bobScale);
    r.field("kickRecovery", kickRecovery);
    r.field("playerObj", playerObj);
    r.field("weaponObj", weaponObj);
    r.field("gun", gun);
}
