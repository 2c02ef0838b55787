#include "app/BotLook.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace {

// Share of the remaining error corrected per frame: the look's smoothing adds
// about three frames of lag, and a larger share would overshoot.
constexpr float kShare = 0.5f;
// Frames of the view's own motion still to come: the smoothing's lag. The
// error is taken net of it, so a turn in flight is not asked for twice.
constexpr float kLagFrames = 2.5f;
constexpr float kMaxPixels = 80.0f;

void angles(const eng::Vec3& dir, float& yaw, float& pitch)
{
    yaw = glm::degrees(std::atan2(dir.x, dir.z));
    pitch = glm::degrees(std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z)));
}

} // namespace

bool BotLook::errorTo(const eng::Camera& camera, const eng::Vec3& point, float& yaw, float& pitch)
{
    const eng::Vec3 dir = point - camera.transform().position();
    if (glm::dot(dir, dir) < 1e-6f) return false;
    float haveYaw, havePitch, wantYaw, wantPitch;
    angles(camera.transform().forward(), haveYaw, havePitch);
    angles(dir, wantYaw, wantPitch);
    yaw = eng::DeltaAngle(haveYaw, wantYaw);
    pitch = wantPitch - havePitch;
    return true;
}

void BotLook::measure(const eng::Camera& camera, float injectX, float injectY)
{
    float yaw, pitch;
    angles(camera.transform().forward(), yaw, pitch);
    if (haveView_) {
        const float turned[2] = {eng::DeltaAngle(lastYaw_, yaw), pitch - lastPitch_};
        turnedYaw_ = turned[0];
        turnedPitch_ = turned[1];
        const float injected[2] = {pendingX_, pendingY_};
        for (int a = 0; a < 2; ++a) {
            Axis& axis = axes_[size_t(a)];
            axis.injected[size_t(slot_)] = quiet_ > 0 ? 0.0f : injected[a];
            axis.turned[size_t(slot_)] = quiet_ > 0 ? 0.0f : turned[a];
            float in = 0.0f, out = 0.0f;
            for (size_t i = 0; i < axis.injected.size(); ++i) {
                in += axis.injected[i];
                out += axis.turned[i];
            }
            // Over half a second the smoothing's lag hardly matters.
            if (std::fabs(in) > 40.0f && in * out > 0.0f) {
                const float est = eng::Clamp(std::fabs(out / in), 0.0005f, 3.0f);
                axis.gain = std::copysign(std::fabs(axis.gain) * 0.6f + est * 0.4f, out / in);
            }
        }
        slot_ = (slot_ + 1) % int(axes_[0].injected.size());
    }
    if (quiet_ > 0) --quiet_;
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveView_ = true;
    pendingX_ = injectX;
    pendingY_ = injectY;
}

void BotLook::idle(const eng::Camera& camera) { measure(camera, 0.0f, 0.0f); }

float BotLook::track(eng::Engine& engine, const eng::Camera& camera, const eng::Vec3& point)
{
    float yaw = 0, pitch = 0;
    if (!errorTo(camera, point, yaw, pitch)) {
        idle(camera);
        return 0.0f;
    }
    measure(camera, 0.0f, 0.0f);
    const float netYaw = yaw - turnedYaw_ * kLagFrames;
    const float netPitch = pitch - turnedPitch_ * kLagFrames;
    const float dx = eng::Clamp(kShare * netYaw / axes_[0].gain, -kMaxPixels, kMaxPixels);
    const float dy = eng::Clamp(kShare * netPitch / axes_[1].gain, -kMaxPixels, kMaxPixels);
    pendingX_ = dx;
    pendingY_ = dy;
    if (auto* input = engine.system<eng::Input>(); input && (dx != 0.0f || dy != 0.0f))
        input->mouseMotion(input->mousePosition(), {dx, dy});
    return std::sqrt(yaw * yaw + pitch * pitch);
}
