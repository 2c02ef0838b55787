/*
 * Advances the clocks once per frame and turns scaled time into fixed steps. beginFrame() must
 * come before takeFixedSteps(), which draws on the time it adds.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {

void Time::beginFrame(double unscaledDelta)
{
    unscaledDelta = std::clamp(unscaledDelta, 0.0, 10.0);
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    unscaledTime_ += unscaledDelta;
    // The cap applies before scaling: a 0.5 s frame at scale 2 gives 2/3 s.
    delta_ = std::min(unscaledDelta, kMaxDelta) * timeScale_;
    smoothDelta_ = frameCount_ == 1 ? delta_ : smoothDelta_ + (delta_ - smoothDelta_) * 0.2;
    time_ += delta_;
    frameStartTime_ = time_;
    accumulator_ += delta_;
}

int Time::takeFixedSteps()
{
    int steps = 0;
    while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    // A long stall drops the steps it could not catch up on instead of spiralling.
    if (steps == kMaxFixedStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedStep);
    return steps;
}

void Time::setInFixedStep(bool on, int stepIndex)
{
    inFixedStep_ = on;
    if (on) fixedTime_ += kFixedStep;
    (void)stepIndex;
}

} // namespace eng
