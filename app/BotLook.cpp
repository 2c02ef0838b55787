#include "app/BotLook.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/input/VirtualInput.h"
#include "engine/ui/VirtualJoystick.h"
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
// Look input per pixel of a finger on the look pad, where the scene has none of its own.
constexpr float kLookPadPerPixel = 0.1f;  // VirtualJoystick's default sensitivity
constexpr float kPitchLimit = 68.0f;
// Degrees a tracked point may move between frames and still be the same point in motion.
constexpr float kMaxPointStep = 0.5f;

void angles(const eng::Vec3& dir, float& yaw, float& pitch)
{
    yaw = glm::degrees(std::atan2(dir.x, dir.z));
    pitch = glm::degrees(std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z)));
}

} // namespace

eng::Vec3 BotLook::forward(const eng::Camera& camera) const
{
    return (camera.transform().rotation() * unsway_) * eng::Axes::Forward;
}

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

int BotLook::regimeOf(const eng::Camera& camera) { return camera.fieldOfView < 50.0f ? 1 : 0; }

float BotLook::gain(int axis, const eng::Camera& camera) const
{
    return axes_[size_t(axis)].perWidth[size_t(regimeOf(camera))] * std::max(camera.fieldOfView, 1.0f);
}

void BotLook::measure(const eng::Camera& camera, float injectX, float injectY, const float* errors)
{
    float yaw, pitch;
    angles(forward(camera), yaw, pitch);
    const int regime = regimeOf(camera);
    const float width = std::max(camera.fieldOfView, 1.0f);
    if (haveView_) {
        const float turned[2] = {eng::DeltaAngle(lastYaw_, yaw), pitch - lastPitch_};
        turnedYaw_ = turned[0];
        turnedPitch_ = turned[1];
        const float injected[2] = {pendingX_, pendingY_};
        const bool still = std::fabs(turned[0]) + std::fabs(turned[1]) < 0.003f;
        restFrames_ = still ? restFrames_ + 1 : 0;
        // A move that changes the view's width mixes two gains: not learned from.
        const bool sameView = regime == moveRegime_ && std::fabs(width - moveWidth_) < 2.0f;
        const bool nearLimit = std::fabs(pitch) > 62.0f;  // the look stops at its pitch limits
        for (int a = 0; a < 2; ++a) {
            Axis& axis = axes_[size_t(a)];
            axis.moveIn += injected[a];
            axis.moveOut += turned[a];
        }
        // A long rest while motion goes in also ends a move: the view did not
        // follow small corrections, so the gain is smaller than believed.
        if (restFrames_ == 4 || (restFrames_ > 4 && restFrames_ % 10 == 0) || !sameView) {
            // The move is over: the whole of it, lag and all, shows the gain.
            for (int a = 0; a < 2; ++a) {
                Axis& axis = axes_[size_t(a)];
                float& perWidth = axis.perWidth[size_t(moveRegime_)];
                const bool ignored = std::fabs(axis.moveOut) < 0.005f;
                // A view that stays put under small corrections for long (a gain
                // believed far too large asks for too little to be seen) also teaches.
                const bool stuck = ignored && restFrames_ >= 10 && std::fabs(axis.moveIn) > 0.5f;
                if (sameView && !nearLimit && (std::fabs(axis.moveIn) > 30.0f || stuck) &&
                    (axis.moveIn * axis.moveOut > 0.0f || ignored)) {
                    const float old = std::fabs(perWidth);
                    const float est =
                        ignored ? old / 2.0f
                                : eng::Clamp(std::fabs(axis.moveOut / axis.moveIn) / moveWidth_, old / 2.0f, old * 2.0f);
                    const float sign = ignored ? (perWidth < 0.0f ? -1.0f : 1.0f) : axis.moveOut / axis.moveIn;
                    perWidth = std::copysign(eng::Clamp(old * 0.5f + est * 0.5f, 0.00005f, 0.05f), sign);
                }
                axis.moveIn = axis.moveOut = 0.0f;
            }
            moveRegime_ = regime;
            moveWidth_ = width;
        }
        // A swing back and forth that never comes to rest: each correction
        // is too big, so the gain is larger than learned.
        for (int a = 0; a < 2; ++a) {
            Axis& axis = axes_[size_t(a)];
            axis.errors[size_t(errorSlot_)] = errors ? errors[a] : 0.0f;
            int flips = 0;
            float size = 0.0f;
            for (size_t i = 0; i + 1 < axis.errors.size(); ++i) {
                const float e0 = axis.errors[(size_t(errorSlot_) + 1 + i) % axis.errors.size()];
                const float e1 = axis.errors[(size_t(errorSlot_) + 2 + i) % axis.errors.size()];
                if (e0 * e1 < 0.0f) ++flips;
                size = std::max(size, std::fabs(e1));
            }
            if (flips >= 4 && size > 0.1f && restFrames_ == 0) {
                axis.perWidth[size_t(regime)] *= 1.5f;
                axis.errors.fill(0.0f);
            }
            // An error that keeps its side and does not shrink over the whole
            // history, while the view follows a moving point and never rests:
            // each correction is too small to tell, so the gain is smaller than learned.
            const float oldest = axis.errors[(size_t(errorSlot_) + 1) % axis.errors.size()];
            const float newest = axis.errors[size_t(errorSlot_)];
            if (flips == 0 && std::fabs(newest) > 0.05f && oldest * newest > 0.0f &&
                std::fabs(newest) > 0.7f * std::fabs(oldest)) {
                float& perWidth = axis.perWidth[size_t(regime)];
                perWidth = std::copysign(std::max(std::fabs(perWidth) * 0.7f, 0.00005f), perWidth);
                axis.errors.fill(0.0f);
            }
        }
        errorSlot_ = (errorSlot_ + 1) % kHistory;
    }
    lastYaw_ = yaw;
    lastPitch_ = pitch;
    haveView_ = true;
    pendingX_ = injectX;
    pendingY_ = injectY;
}

void BotLook::idle(const eng::Camera& camera) { measure(camera, 0.0f, 0.0f, nullptr); }

float BotLook::track(eng::Engine& engine, const eng::Camera& camera, const eng::Vec3& point)
{
    float yaw = 0, pitch = 0;
    const eng::Vec3 dir = point - camera.transform().position();
    if (glm::dot(dir, dir) < 1e-6f) {
        idle(camera);
        return 0.0f;
    }
    {
        float haveYaw, havePitch, wantYaw, wantPitch;
        angles(forward(camera), haveYaw, havePitch);
        angles(dir, wantYaw, wantPitch);
        yaw = eng::DeltaAngle(haveYaw, wantYaw);
        pitch = wantPitch - havePitch;
    }
    const float errors[2] = {yaw, pitch};
    measure(camera, 0.0f, 0.0f, errors);
    // The look stops at about 70 degrees up or down: never ask past it.
    float havePitch, haveYaw;
    angles(forward(camera), haveYaw, havePitch);
    const float wantPitch = eng::Clamp(havePitch + pitch, -kPitchLimit, kPitchLimit);
    // How fast the point itself moves across the view (a walking target):
    // the look is asked for that turn every frame on top of the correction,
    // else it trails a moving target by a few frames' worth of its motion.
    const int64_t frame = engine.time().frameCount();
    const float wantYaw = haveYaw + yaw;
    if (frame == lastTrackFrame_ + 1) {
        const float stepYaw = eng::DeltaAngle(lastWantYaw_, wantYaw), stepPitch = wantPitch - lastWantPitch_;
        const bool jump = std::fabs(stepYaw) + std::fabs(stepPitch) > kMaxPointStep;  // a new point, not motion
        pointYaw_ = jump ? 0.0f : pointYaw_ * 0.5f + stepYaw * 0.5f;
        pointPitch_ = jump ? 0.0f : pointPitch_ * 0.5f + stepPitch * 0.5f;
    } else {
        pointYaw_ = pointPitch_ = 0.0f;
    }
    lastTrackFrame_ = frame;
    lastWantYaw_ = wantYaw;
    lastWantPitch_ = wantPitch;
    // The error a few frames on, net of the turn in flight and of the point's own motion.
    const float netYaw = yaw + (pointYaw_ - turnedYaw_) * kLagFrames;
    const float netPitch = (wantPitch - havePitch) + (pointPitch_ - turnedPitch_) * kLagFrames;
    const float dx = eng::Clamp((kShare * netYaw + pointYaw_) / gain(0, camera), -kMaxPixels, kMaxPixels);
    const float dy = eng::Clamp((kShare * netPitch + pointPitch_) / gain(1, camera), -kMaxPixels, kMaxPixels);
    pendingX_ = dx;
    pendingY_ = dy;
    // The bot plays the touch game: it turns the view as a finger on the look pad does.
    if (auto* look = engine.system<eng::VirtualInput>(); look && (dx != 0.0f || dy != 0.0f)) {
        float perPixel = kLookPadPerPixel;
        for (const auto* pad : engine.findObjectsOfType<eng::VirtualJoystick>(true))
            if (pad->mode == eng::JoystickMode::LookPad) {
                perPixel = pad->sensitivity;
                break;
            }
        look->queueAxisDelta("Mouse X", dx * perPixel);
        look->queueAxisDelta("Mouse Y", dy * perPixel);
    }
    return std::sqrt(yaw * yaw + pitch * pitch);
}
