/*
 * Checks how an animation curve is evaluated and edited, using small curves whose results can be
 * worked out by hand. The first three tests cover values between keys, stepped segments and times
 * outside the keys. The last one runs a sequence of edits on a single curve, so each expectation
 * there depends on the calls before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"

namespace AnimationCurveTests {

using namespace Engine;

TEST(AnimationCurve, EvaluatesKeysAndHermiteBetweenThem) {
    // Keyframe takes time, value, incoming tangent and outgoing tangent. The segment from 0 to 2
    // uses the first key's outgoing 2 and the second key's incoming -1.
    const AnimationCurve curve{Keyframe(0.0f, 1.0f, 0.0f, 2.0f), Keyframe(2.0f, 3.0f, -1.0f, 0.0f),
                               Keyframe(3.0f, -1.0f, 0.0f, 0.0f)};
    EXPECT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), -1.0f);
    // s = 0.25 over dt = 2: h00 0.84375, h10 0.140625, h01 0.15625, h11 -0.046875, so
    // 0.84375*1 + 0.140625*2*2 + 0.15625*3 - 0.046875*2*(-1) = 1.96875.
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.96875f, 1e-6f);

    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-6f);
    // Flat tangents at both ends reduce the curve to s * s * (3 - 2s): 0.0625 * 2.5 * 10 = 1.5625.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 10.0f).Evaluate(0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 7.0f).Evaluate(0.3f), 7.0f);
    // An empty curve evaluates to 0, and a lone key gives its value at any time, even before it.
    EXPECT_EQ(AnimationCurve().Evaluate(5.0f), 0.0f);
    EXPECT_EQ(AnimationCurve{Keyframe(1.0f, 4.0f)}.Evaluate(-3.0f), 4.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const AnimationCurve step{Keyframe(0.0f, 1.0f, 0.0f, Mathf::Infinity), Keyframe(1.0f, 5.0f),
                              Keyframe(2.0f, 6.0f)};
    EXPECT_EQ(step.Evaluate(0.0f), 1.0f);
    // Holds right up to the next key, then jumps to 5 exactly at time 1.
    EXPECT_EQ(step.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_GT(step.Evaluate(1.5f), 5.0f);  // the next segment is smooth again
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);  // clamp by default
    EXPECT_EQ(curve.Evaluate(9.0f), 4.0f);

    struct Case { WrapMode mode; float time; float value; };
    // The keys span 0..2 with slope 2. Loop wraps -0.5 to 1.5, giving 3; PingPong mirrors it to
    // 0.5, giving 1, and folds 2.5 back to 1.5, giving 3.
    const Case cases[] = {
        {WrapMode::Loop, 3.0f, 2.0f},     {WrapMode::Loop, -0.5f, 3.0f},   {WrapMode::Loop, 4.5f, 1.0f},
        {WrapMode::PingPong, 3.0f, 2.0f}, {WrapMode::PingPong, 2.5f, 3.0f}, {WrapMode::PingPong, 4.5f, 1.0f},
        {WrapMode::PingPong, -0.5f, 1.0f}, {WrapMode::ClampForever, 7.0f, 4.0f}, {WrapMode::Default, -7.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Both ends get the mode because the cases include times before the first key and after
        // the last.
        curve.SetPreWrapMode(c.mode);
        curve.SetPostWrapMode(c.mode);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }
    EXPECT_TRUE(std::isnan(curve.Evaluate(NAN)));
}

TEST(AnimationCurve, EditingKeepsKeysSorted) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 1);
    // The return value is the sorted position, so time 2 lands between 1 and 3 at index 1.
    EXPECT_EQ(curve.AddKey(2.0f, 20.0f), 1);
    EXPECT_EQ(curve.AddKey(2.0f, 99.0f), -1);  // a key already sits there
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[1].value, 20.0f);

    // Moving the key from time 1 to 4 puts it after 2 and 3, so its index changes from 0 to 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(4.0f, 40.0f)), 2);
    EXPECT_EQ(curve.keys().front().time, 2.0f);
    EXPECT_EQ(curve.keys().back().value, 40.0f);
    // Moving onto an occupied time keeps the key's old time.
    EXPECT_EQ(curve.MoveKey(2, Keyframe(3.0f, 41.0f)), 2);
    EXPECT_EQ(curve[2].time, 4.0f);
    EXPECT_EQ(curve[2].value, 41.0f);

    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    // Two keys remain, so index 2 is one past the end.
    EXPECT_THROW(curve.RemoveKey(2), ArgumentOutOfRangeException);
    EXPECT_THROW(curve.MoveKey(-1, Keyframe()), ArgumentOutOfRangeException);

    // Unsorted input is sorted, and of two keys at time 5 the first one given, with value 1, is
    // kept.
    curve.SetKeys({Keyframe(5.0f, 1.0f), Keyframe(0.0f, 2.0f), Keyframe(5.0f, 3.0f)});
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].value, 1.0f);
}

} // namespace AnimationCurveTests
