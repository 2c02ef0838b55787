#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Frames a change is given to show its effect before the next one.
constexpr int kSettleFrames = 12;
constexpr double kSlow = 1.06;      // of the target: too slow
constexpr double kFast = 0.8;       // of the target: time to spare
constexpr float kProbeStep = 0.06f;
constexpr int kLongestProbeWait = 1200;

} // namespace

float DynamicResolution::scale(float maxScale) const
{
    return std::min(scale_, maxScale);
}

void DynamicResolution::reset()
{
    *this = DynamicResolution();
}

void DynamicResolution::frameTook(double seconds, float maxScale)
{
    float top = std::max(maxScale, kMinScale);
    scale_ = std::min(scale_, top);
    if (!(seconds > 0.0) || seconds > kIgnoredSeconds) {
        frames_ = 0;
        average_ = 0.0;
        return;
    }
    average_ = frames_ == 0 ? seconds : average_ + (seconds - average_) * 0.15;
    if (++frames_ < kSettleFrames) return;

    // Drawing time goes with the pixels, the square of the scale.
    double load = average_ / kTargetSeconds;
    float next = scale_;
    if (load > kSlow) {
        next = scale_ * float(std::max(0.8, std::sqrt(0.95 / load)));
        // A try that missed the target: wait longer before the next one.
        if (probing_) probeWait_ = std::min(probeWait_ * 2, kLongestProbeWait);
        steadyFrames_ = 0;
    } else if (load < kFast) {
        next = scale_ * float(std::min(1.1, std::sqrt(0.9 / load)));
        steadyFrames_ = 0;
    } else if (scale_ < top && ++steadyFrames_ >= probeWait_) {
        next = scale_ + kProbeStep;
        steadyFrames_ = 0;
    }
    next = std::clamp(next, std::min(kMinScale, top), top);
    if (std::abs(next - scale_) < 1e-4f) return;
    probing_ = next > scale_ && load >= kFast;
    if (!probing_ && next > scale_) probeWait_ = 120;
    scale_ = next;
    frames_ = 0;
}

} // namespace eng
