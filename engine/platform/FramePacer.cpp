#include "engine/platform/FramePacer.h"

namespace eng {

void FramePacer::setRefreshRate(int hz) { interval_ = 1.0 / (hz > 0 ? double(hz) : kUnknownRefreshHz); }

void FramePacer::setVsyncGranted(bool granted)
{
    pacing_ = !granted;
    measured_ = 0;
    measuredFrames_ = 0;
}

double FramePacer::afterFrame(double now)
{
    if (!started_) {
        started_ = true;
        frameStart_ = target_ = now;
        return 0.0;
    }
    if (!pacing_) {
        // A swap that waits for the display takes about an interval per frame.
        measured_ += now - frameStart_;
        if (++measuredFrames_ >= kMeasuredFrames) {
            pacing_ = measured_ < kFastShare * interval_ * double(measuredFrames_);
            measured_ = 0;
            measuredFrames_ = 0;
        }
        // Pacing starts from this frame's end, not from a schedule kept while unpaced.
        target_ = now;
    }
    if (!enabled_ || !pacing_) {
        frameStart_ = now;
        return 0.0;
    }
    // Frames keep to a schedule, so one sleep's overshoot does not add up; a
    // late frame moves the schedule to itself rather than rushing the next ones.
    double next = target_ + interval_;
    double sleep = next - now;
    if (sleep <= 0.0) {
        target_ = now;
        frameStart_ = now;
        return 0.0;
    }
    target_ = next;
    frameStart_ = next;
    return sleep;
}

} // namespace eng
