#pragma once
// Paces a windowed loop to the display's refresh where the swap does not
// (vsync refused, or granted but not honoured, as under Xvfb): without it a
// menu renders as fast as the machine allows and burns whole cores.
// Pure arithmetic on a monotonic clock in seconds; the caller sleeps.
namespace eng {

class FramePacer {
public:
    static constexpr double kUnknownRefreshHz = 60.0;
    // Frames measured over this many swaps decide whether vsync is in effect.
    static constexpr int kMeasuredFrames = 30;
    // Frames averaging under this share of the refresh interval came faster than the display.
    static constexpr double kFastShare = 0.75;

    // hz <= 0: unknown, taken as 60 Hz.
    void setRefreshRate(int hz);
    double interval() const { return interval_; }
    // Whether the swap was granted a non-zero interval; pacing starts at once when not.
    void setVsyncGranted(bool granted);
    // Off: never sleeps (benchmarks that need every frame as fast as it comes).
    void setEnabled(bool on) { enabled_ = on; }
    bool pacing() const { return enabled_ && pacing_; }

    // Told after each swap at `now`; returns how long to sleep before the next
    // frame starts (0 for a frame that is already late: it is not slowed further).
    double afterFrame(double now);

private:
    double interval_ = 1.0 / kUnknownRefreshHz;
    bool enabled_ = true, pacing_ = false, started_ = false;
    double frameStart_ = 0, target_ = 0;
    double measured_ = 0;
    int measuredFrames_ = 0;
};

} // namespace eng
