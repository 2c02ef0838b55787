#pragma once
// One named clip inside an Animation component: where it is, how fast it
// runs, how much it counts and whether it plays.
#include "engine/animation/AnimationClip.h"
#include "engine/animation/WrapMode.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length(); }

    // Play time in seconds. It keeps counting past the end for looping and
    // clamped states, so normalizedTime can exceed 1 (or drop below 0).
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    float normalizedTime() const;
    void setNormalizedTime(float t) { time_ = t * length(); }

    // Negative plays backwards; a Once state then stops at its start.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    float weight() const { return weight_; }
    void setWeight(float w);
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    // Default takes the clip's own mode.
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
    WrapMode effectiveWrapMode() const;

    // Enabled means playing.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

private:
    friend class Animation;
    void startFade(float target, float length, bool stopAtZero);

    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    float weight_ = 1.0f;
    int layer_ = 0;
    WrapMode wrapMode_ = WrapMode::Default;
    bool enabled_ = false;
    bool justStarted_ = false;  // events at the start time fire on the first step
    // Weight fade towards fadeTarget_ at fadeRate_ per second (0: none).
    float fadeTarget_ = 1.0f;
    float fadeRate_ = 0.0f;
    bool stopWhenFaded_ = false;
    std::vector<int> bindings_;  // mixer binding per clip target
};

} // namespace eng
