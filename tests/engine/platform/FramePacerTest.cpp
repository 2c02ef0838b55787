#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kTick = 1.0 / 60.0;

// Each case: the refresh SDL reports, whether the swap was granted an
// interval, how long each frame's own work took, and the sleeps expected after them.
TEST(FramePacerTest, SleepsTheRestOfTheRefreshAndNeverDelaysALateFrame)
{
    const struct {
        const char* what;
        int hz;
        std::vector<double> work, sleeps;
    } cases[] = {
        {"early frames sleep to the 60 Hz schedule", 60, {0.0, 0.004, 0.010}, {0.0, kTick - 0.004, kTick - 0.010}},
        {"a late frame goes on at once, the next gets a whole interval", 60, {0.0, 0.020, 0.005},
         {0.0, 0.0, kTick - 0.005}},
        {"a very late frame does not make the next ones rush", 60, {0.0, 0.200, 0.001, 0.001},
         {0.0, 0.0, kTick - 0.001, kTick - 0.001}},
        {"refresh unknown: 60 Hz", 0, {0.0, 0.002}, {0.0, kTick - 0.002}},
        {"a 144 Hz display", 144, {0.0, 0.001}, {0.0, 1.0 / 144.0 - 0.001}},
    };
    for (const auto& c : cases) {
        eng::FramePacer pacer;
        pacer.setRefreshRate(c.hz);
        pacer.setVsyncGranted(false);
        double now = 100.0;
        for (size_t i = 0; i < c.work.size(); ++i) {
            now += c.work[i];
            const double sleep = pacer.afterFrame(now);
            EXPECT_NEAR(sleep, c.sleeps[i], 1e-9) << c.what << ", frame " << i;
            now += sleep;
        }
        EXPECT_TRUE(pacer.pacing()) << c.what;
    }
}

// A swap granted an interval but returning at once (Xvfb) is found out by the
// frames' rate; one that does wait for the display is left alone.
TEST(FramePacerTest, PacesWhereGrantedVsyncDoesNotHoldTheFrames)
{
    for (const auto [frameTime, expectPacing] : {std::pair{0.002, true}, {kTick, false}}) {
        eng::FramePacer pacer;
        pacer.setRefreshRate(60);
        pacer.setVsyncGranted(true);
        double now = 5.0, slept = 0.0;
        for (int i = 0; i <= eng::FramePacer::kMeasuredFrames + 3; ++i) {
            now += frameTime;
            const double sleep = pacer.afterFrame(now);
            now += sleep;
            slept += sleep;
        }
        EXPECT_EQ(pacer.pacing(), expectPacing) << frameTime;
        EXPECT_EQ(slept > 0.0, expectPacing) << frameTime;
    }

    eng::FramePacer off;
    off.setVsyncGranted(false);
    off.setEnabled(false);
    EXPECT_EQ(off.afterFrame(1.0), 0.0);
    EXPECT_EQ(off.afterFrame(1.001), 0.0);
    EXPECT_FALSE(off.pacing());
}

} // namespace
