// The dynamic resolution scale as frames of given lengths arrive.
#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>

namespace {

using eng::DynamicResolution;

float run(DynamicResolution& d, double seconds, int frames, float maxScale = 1.0f)
{
    for (int i = 0; i < frames; ++i) d.frameTook(seconds, maxScale);
    return d.scale(maxScale);
}

TEST(DynamicResolution, ShrinksWhenLateGrowsBackWithTimeToSpareAndKeepsItsBounds)
{
    DynamicResolution d;
    EXPECT_FLOAT_EQ(d.scale(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(d.scale(0.75f), 0.75f) << "never above the quality level's scale";

    // 30 fps: the picture shrinks, never below the floor.
    float s = run(d, 1.0 / 30.0, 30);
    EXPECT_LT(s, 0.95f);
    EXPECT_GE(s, DynamicResolution::kMinScale);
    EXPECT_FLOAT_EQ(run(d, 1.0 / 10.0, 300), DynamicResolution::kMinScale);

    // 200 fps: back up to the level's scale, not past it.
    EXPECT_FLOAT_EQ(run(d, 1.0 / 200.0, 300, 0.75f), 0.75f);

    // Long gaps (loading, a pause) are not frames and change nothing.
    DynamicResolution e;
    EXPECT_FLOAT_EQ(run(e, 2.0, 100), 1.0f);
}

TEST(DynamicResolution, HoldsAScaleThatMeetsTheTargetAndProbesUpwardUnderVsync)
{
    DynamicResolution d;
    float low = run(d, 1.0 / 25.0, 60);
    ASSERT_LT(low, 0.9f);
    // Exactly at the target (vsync): no spare time to see, yet after a while it tries a step up.
    float held = run(d, DynamicResolution::kTargetSeconds, 20);
    EXPECT_FLOAT_EQ(held, low);
    float tried = run(d, DynamicResolution::kTargetSeconds, 200);
    EXPECT_GT(tried, low);
    // The try made frames late: back down, and the next try waits longer than the first did.
    float back = run(d, 1.0 / 40.0, 20);
    EXPECT_LT(back, tried);
    float after = run(d, DynamicResolution::kTargetSeconds, 200);
    EXPECT_FLOAT_EQ(after, back) << "tried again as soon as before";
}

} // namespace
