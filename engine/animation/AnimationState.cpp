/*
 * Holds one clip's playback settings and derives values from them. Normalized time and the
 * effective wrap mode are worked out on demand from the clip, while setWeight, setEnabled and
 * startFade keep the weight and the fade fields consistent with each other.
 */
#include "engine/animation/AnimationState.h"

namespace eng {

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip))
{
}

float AnimationState::normalizedTime() const
{
    float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimationState::setWeight(float w)
{
    weight_ = w;
    fadeRate_ = 0.0f;  // an explicit weight ends a running fade
    stopWhenFaded_ = false;
}

WrapMode AnimationState::effectiveWrapMode() const
{
    if (wrapMode_ != WrapMode::Default) return wrapMode_;
    return clip_->wrapMode() == WrapMode::Default ? WrapMode::Once : clip_->wrapMode();
}

void AnimationState::setEnabled(bool on)
{
    if (on && !enabled_) justStarted_ = true;
    enabled_ = on;
    if (!on) {
        fadeRate_ = 0.0f;
        stopWhenFaded_ = false;
    }
}

void AnimationState::startFade(float target, float length, bool stopAtZero)
{
    if (length <= 0.0f) {
        weight_ = target;
        fadeRate_ = 0.0f;
    } else {
        fadeTarget_ = target;
        // The rate ignores the present weight: a length of 0.5 gives 2 per second, so a fade from
        // 0.5 to 1 needs 0.25 seconds.
        fadeRate_ = 1.0f / length;
    }
    stopWhenFaded_ = stopAtZero && target <= 0.0f;
}

} // namespace eng
