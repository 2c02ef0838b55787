/*
 * Pins down number formatting, rounding, angle arithmetic, smoothing and rotation conventions with
 * small worked values.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Math, FloatTextIsShortestRoundTrip)
{
    struct Case { float v; const char* text; };
    // 0.1f prints as "0.1", not as the longer decimal value it is stored as. Negative zero loses
    // its sign, and 1e7 is written without an exponent.
    for (auto c : {Case{500, "500"}, Case{0.1f, "0.1"}, Case{0.12f, "0.12"}, Case{0.125f, "0.125"},
                   Case{-3, "-3"}, Case{0, "0"}, Case{-0.0f, "0"}, Case{1e7f, "10000000"}, Case{12.5f, "12.5"}})
        EXPECT_EQ(FormatFloat(c.v), c.text) << c.v;
}

TEST(Math, RoundHalfEvenAndAngles)
{
    EXPECT_EQ(RoundHalfEven(2.5f), 2);
    EXPECT_EQ(RoundHalfEven(3.5f), 4);
    EXPECT_EQ(RoundHalfEven(-2.5f), -2);
    EXPECT_EQ(RoundHalfEven(66.67f), 67);
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // The step is half of +20 added to 350; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Repeat(-1, 360), 359);
}

TEST(Math, SmoothDampConvergesWithoutOvershoot)
{
    float v = 0, vel = 0;
    float prev = 0;
    for (int i = 0; i < 300; ++i) {
        // The velocity is carried from call to call, so it must persist across the loop.
        v = SmoothDamp(v, 10, vel, 0.3f, 1.0f / 60);
        EXPECT_LE(v, 10.0f);
        EXPECT_GE(v, prev);
        prev = v;
    }
    EXPECT_NEAR(v, 10, 1e-3);
    float a = 350, avel = 0;
    for (int i = 0; i < 300; ++i) a = SmoothDampAngle(a, 10, avel, 0.2f, 1.0f / 60);
    // The angle may end near 370 instead of 10, so the difference is compared and not the raw
    // value.
    EXPECT_NEAR(DeltaAngle(a, 10), 0, 1e-2) << "takes the short way round";
}

TEST(Math, LookRotationAndEulerAgree)
{
    Quat q = LookRotation({1, 0, 0});
    Vec3 e = ToEuler(q);
    EXPECT_NEAR(e.y, 90, 1e-3);
    // Roll is zero because a direction alone cannot carry it; pitch and yaw can be recovered in
    // full.
    Vec3 f = Euler(20, 45, 0) * Vec3(0, 0, 1);
    Quat back = LookRotation(f);
    Vec3 e2 = ToEuler(back);
    EXPECT_NEAR(e2.x, 20, 1e-3);
    EXPECT_NEAR(e2.y, 45, 1e-3);
}
