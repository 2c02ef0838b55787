/*
 * Checks how a curve turns a time into a value and how a play time is folded into a clip, with no
 * engine or scene running. Curves are built from keys, from the ready-made shapes or through
 * addKey(), then sampled with evaluate() and compared with values worked out by hand. The last
 * test calls the free function eng::WrapTime directly, so an error in the folding can be told from
 * one in the interpolation.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

using eng::AnimationCurve;
using eng::KeyInterpolation;
using eng::Keyframe;
using eng::WrapMode;

namespace {

// One sample of one curve. The curve is held by value, so a case can be built in place from a
// temporary, and `what` is printed on failure to name the row.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

AnimationCurve wrapped(WrapMode pre, WrapMode post)
{
    AnimationCurve c = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 2.0f);  // 1 per second from t = 1 to 3
    c.setPreWrapMode(pre);
    c.setPostWrapMode(post);
    return c;
}

TEST(AnimationCurve, EvaluatesKeysInterpolationAndWrapModes)
{
    AnimationCurve steps({Keyframe{0, 1, 0, 0, KeyInterpolation::Constant}, Keyframe{1, 5, 0, 0, KeyInterpolation::Constant}});
    // Tangents equal to the chord slope make a Hermite segment a straight line.
    AnimationCurve tangents({Keyframe{0, 0, 0, 2, KeyInterpolation::Smooth}, Keyframe{1, 2, 2, 0, KeyInterpolation::Smooth}});
    // No interpolation is passed here, so addKey() has to work out the tangents. The keys mirror
    // each other around t = 1, which is why the value at 1.5 can be compared with the one at 0.5
    // without knowing the exact shape.
    AnimationCurve autoKeys;
    autoKeys.addKey(0, 0);
    autoKeys.addKey(1, 1);
    autoKeys.addKey(2, 0);

    // With flat ends the ease curve is 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    const CurveCase cases[] = {
        {"empty curve", AnimationCurve(), 3.0f, 0.0f},
        {"single key", AnimationCurve::Constant(7.0f), -2.0f, 7.0f},
        {"linear inside", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"ease in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in-out starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"constant holds until the next key", steps, 0.99f, 1.0f},
        {"constant takes the next key on it", steps, 1.0f, 5.0f},
        {"authored tangents", tangents, 0.3f, 0.6f},
        {"auto tangents are flat at a peak", autoKeys, 1.0f, 1.0f},
        {"auto tangents are symmetric", autoKeys, 1.5f, autoKeys.evaluate(0.5f)},
        {"clamp before", wrapped(WrapMode::ClampForever, WrapMode::ClampForever), 0.0f, 0.0f},
        {"clamp after", wrapped(WrapMode::ClampForever, WrapMode::ClampForever), 9.0f, 2.0f},
        {"loop after", wrapped(WrapMode::ClampForever, WrapMode::Loop), 3.5f, 0.5f},
        {"loop before", wrapped(WrapMode::Loop, WrapMode::ClampForever), 0.5f, 1.5f},
        {"ping-pong after", wrapped(WrapMode::ClampForever, WrapMode::PingPong), 3.5f, 1.5f},
        {"ping-pong second lap", wrapped(WrapMode::ClampForever, WrapMode::PingPong), 5.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndReplacesEqualTimes)
{
    // Keys arrive as 2, 0, 1 and must end up sorted. The second key at time 1 replaces the value 5
    // with 10, so three keys remain and the middle of the last segment is (10 + 20) / 2 = 15.
    AnimationCurve c;
    c.addKey(2, 20, KeyInterpolation::Linear);
    c.addKey(0, 0, KeyInterpolation::Linear);
    c.addKey(1, 5, KeyInterpolation::Linear);
    c.addKey(1, 10, KeyInterpolation::Linear);
    ASSERT_EQ(c.keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.keys()[1].value, 10.0f);
    EXPECT_FLOAT_EQ(c.evaluate(1.5f), 15.0f);
}

TEST(WrapTime, MapsPlayTimeIntoTheClip)
{
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    // The clip is 1 s long. A negative loop time counts back from the end, so -0.25 becomes 0.75,
    // and ping-pong at 2.25 is 0.25 into its second forward lap.
    const Case cases[] = {
        {WrapMode::Once, 1.5f, 1.0f},        {WrapMode::ClampForever, -0.5f, 0.0f},
        {WrapMode::Loop, 2.25f, 0.25f},      {WrapMode::Loop, -0.25f, 0.75f},
        {WrapMode::PingPong, 1.25f, 0.75f},  {WrapMode::PingPong, 2.25f, 0.25f},
    };
    for (const auto& c : cases) EXPECT_NEAR(eng::WrapTime(c.time, 1.0f, c.mode), c.expected, 1e-5f) << int(c.mode);
    // A clip of zero length has no lap to fold into; the result must be exactly 0, not the NaN a
    // modulo by zero would give.
    EXPECT_EQ(eng::WrapTime(5.0f, 0.0f, WrapMode::Loop), 0.0f);
}

} // namespace
