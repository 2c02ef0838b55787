/*
 * Holds a scaled clock, an unscaled clock and a fixed-step clock, which move only when the frame
 * loop calls in. Totals are kept as doubles and mostly handed out as floats, so long-running
 * comparisons should use the double getters.
 */
#pragma once
// The engine's clocks. The frame loop advances them; everything else reads.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxDelta = 1.0 / 3.0;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    // Inside a fixed step this gives the step length, so the same movement code works in both
    // kinds of update.
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDelta() : delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float smoothDeltaTime() const { return static_cast<float>(smoothDelta_); }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    // Sampled at the start of the frame, so it does not change within one.
    float realtimeSinceStartup() const { return static_cast<float>(unscaledTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float timeSinceLevelLoad() const { return static_cast<float>(time_ - levelLoadTime_); }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    // Zero stops scaled time and with it the fixed steps; unscaled time goes on.
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    // Frame loop side.
    void beginFrame(double unscaledDelta);
    // Returns how many fixed steps this frame owes and consumes them.
    int takeFixedSteps();
    // Each call with true moves the fixed clock on by one step, so call it once per step.
    void setInFixedStep(bool on, int stepIndex = 0);
    void markLevelLoaded() { levelLoadTime_ = time_; }

private:
    double fixedDelta() const { return kFixedStep; }

    double time_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double smoothDelta_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    // Scaled time not yet used up by fixed steps; a remainder carries over to the next frame.
    double accumulator_ = 0.0;
    double levelLoadTime_ = 0.0;
    double frameStartTime_ = 0.0;
    float timeScale_ = 1.0f;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace eng
