/*
 * Drives EaseTypes through its two lookups, which turn an Ease number into a curve or into that
 * curve's derivative, both called as (start, end, t). The fixed tables compare curve results with
 * hand-worked numbers, exactly where single precision allows it and within a tolerance elsewhere.
 * Separate tests cover the edges: NaN outside the unit interval, exact elastic ends and the join
 * between two bounce arcs. The last test walks all 32 numbers and holds each derivative against a
 * numeric slope of its own curve, so a new or reordered ease has to keep both lookups in step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "packages/common/math/EaseTypes.h"

namespace EaseTypesTests {

using namespace Verrin::Common;
using Ease = EaseTypes::Ease;

// The numbers are spelled out next to the names because the lookup goes by the stored value: 21
// has to stay Linear and 31 EaseInOutElastic, or data holding those numbers would change its
// curve.
TEST(EaseTypes, LookUpByStoredNumber) {
    EXPECT_EQ(EaseTypes::GetEasingFunction(static_cast<Ease>(21)), &EaseTypes::Linear);
    EXPECT_EQ(EaseTypes::GetEasingFunction(Ease::EaseInQuad), &EaseTypes::EaseInQuad);
    EXPECT_EQ(EaseTypes::GetEasingFunction(static_cast<Ease>(31)), &EaseTypes::EaseInOutElastic);
    EXPECT_EQ(EaseTypes::GetEasingFunctionDerivative(static_cast<Ease>(21)), &EaseTypes::LinearD);
    EXPECT_EQ(EaseTypes::GetEasingFunctionDerivative(Ease::Spring), &EaseTypes::SpringD);
    EXPECT_EQ(EaseTypes::GetEasingFunctionDerivative(static_cast<Ease>(23)), &EaseTypes::EaseInBounceD);
    // One past the end, one before the start and one far off: both lookups must return nullptr
    // here, so callers have to test the pointer before calling through it.
    for (int32_t bad : {32, -1, 1000}) {
        EXPECT_EQ(EaseTypes::GetEasingFunction(static_cast<Ease>(bad)), nullptr) << bad;
        EXPECT_EQ(EaseTypes::GetEasingFunctionDerivative(static_cast<Ease>(bad)), nullptr) << bad;
    }
    // No number in 0..31 may be a gap in either lookup. DerivativesMatchTheirCurves calls both
    // results without a null check and relies on this.
    for (int32_t i = 0; i < 32; ++i) {
        EXPECT_NE(EaseTypes::GetEasingFunction(static_cast<Ease>(i)), nullptr) << i;
        EXPECT_NE(EaseTypes::GetEasingFunctionDerivative(static_cast<Ease>(i)), nullptr) << i;
    }
}

TEST(EaseTypes, CurveValues) {
    struct Case {
        Ease ease;
        float start, end, t, expected;
    };
    // Worked from the curve formulas; the inputs keep every step exact in single precision.
    const Case exact[] = {
        {Ease::EaseInQuad, 0, 1, 0.5f, 0.25f},
        {Ease::EaseInQuad, 1, 3, 2.0f, 9.0f}, // extrapolates: start + 4c
        {Ease::EaseOutQuad, 0, 1, 0.5f, 0.75f},
        {Ease::EaseInOutQuad, 0, 1, 0.25f, 0.125f},
        {Ease::EaseInOutQuad, 0, 1, 0.75f, 0.875f},
        {Ease::EaseInCubic, 0, 2, 0.5f, 0.25f},
        {Ease::EaseOutCubic, 0, 1, 0.5f, 0.875f},
        {Ease::EaseInOutCubic, 0, 1, 0.75f, 0.9375f},
        {Ease::EaseInQuart, 0, 1, 0.5f, 0.0625f},
        {Ease::EaseOutQuart, 0, 1, 0.5f, 0.9375f},
        {Ease::EaseInOutQuart, 0, 1, 0.25f, 0.03125f},
        {Ease::EaseInQuint, 0, 1, 0.5f, 0.03125f},
        {Ease::EaseOutQuint, 0, 1, 0.5f, 0.96875f},
        {Ease::EaseInOutQuint, 0, 1, 0.75f, 0.984375f},
        {Ease::EaseInExpo, 0, 1, 0.5f, 0.03125f},
        {Ease::EaseInExpo, 2, 4, 1.0f, 4.0f},
        {Ease::EaseOutExpo, 0, 1, 0.5f, 0.96875f},
        {Ease::EaseInOutExpo, 0, 1, 0.25f, 0.015625f},
        {Ease::EaseInOutExpo, 0, 1, 0.75f, 0.984375f},
        {Ease::Linear, 1, 3, 0.5f, 2.0f},
        {Ease::Linear, 1, 3, 2.0f, 3.0f}, // clamped: end
        {Ease::Linear, 1, 3, -1.0f, 1.0f},
        {Ease::Spring, 0, 1, 0.0f, 0.0f},
        {Ease::Spring, 0, 1, 1.0f, 1.0f},
        {Ease::Spring, 0, 1, 3.0f, 1.0f}, // clamped
        {Ease::EaseOutBounce, 0, 1, 0.2f, 7.5625f * 0.2f * 0.2f},
        {Ease::EaseOutBounce, 2, 5, 1.0f, 5.0f}, // the last arc's apex is exactly 1
        {Ease::EaseInBounce, 2, 5, 0.0f, 2.0f},
        {Ease::EaseInOutBounce, 0, 1, 0.5f, 0.5f},
        {Ease::EaseOutElastic, 0, 1, 0.075f, 1.0f}, // phase point: the sine is 0
    };
    // Compared with ==, so the formulas have to keep their exact steps. EaseInOutQuad at 0.75, for
    // example, is 1 - 2 * 0.25 * 0.25 = 0.875, with no rounding on the way.
    for (const Case& c : exact) {
        EXPECT_EQ(EaseTypes::GetEasingFunction(c.ease)(c.start, c.end, c.t), c.expected)
            << static_cast<int>(c.ease) << " at " << c.t;
    }

    // Through a sine, cosine or square root: correct to rounding.
    const Case approximate[] = {
        {Ease::EaseInSine, 0, 1, 1.0f, 1.0f},
        {Ease::EaseOutSine, 0, 1, 1.0f / 3.0f, 0.5f},
        {Ease::EaseInOutSine, 0, 1, 0.5f, 0.5f},
        {Ease::EaseInCirc, 0, 1, 0.6f, 0.2f},
        {Ease::EaseOutCirc, 0, 1, 0.4f, 0.8f},
        {Ease::EaseInOutCirc, 0, 1, 0.3f, 0.1f},
        {Ease::EaseInBack, 0, 1, 1.0f, 1.0f},
        {Ease::EaseInBack, 0, 1, 0.5f, -0.0876975f},
        {Ease::EaseOutBack, 0, 1, 1.0f, 1.0f},
        {Ease::EaseInOutBack, 0, 1, 0.5f, 0.5f},
        // 2^-5 times sin(-0.575 * 2pi / 0.3) = sin(pi/6 - 4pi) = 0.5.
        {Ease::EaseInElastic, 0, 1, 0.5f, -0.015625f},
        {Ease::EaseOutElastic, 0, 1, 0.5f, 1.015625f},
    };
    // The circular rows use the 0.6, 0.8, 1 triangle: EaseInCirc at 0.6 is 1 - sqrt(1 - 0.36) =
    // 0.2, and EaseInOutCirc at 0.3 is half of that, 0.1.
    for (const Case& c : approximate) {
        EXPECT_NEAR(EaseTypes::GetEasingFunction(c.ease)(c.start, c.end, c.t), c.expected, 2e-6f)
            << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_NEAR(EaseTypes::EaseOutBack(0, 1, 0.0f), 0.0f, 1e-6f);
}

// Unlike Linear and Spring, which clamp t, these take the square root of a negative number:
// EaseInCirc at 2 needs sqrt(1 - 4), and EaseOutCirc at -0.5 needs sqrt(1 - 2.25).
TEST(EaseTypes, CircularCurvesGiveNaNOutsideTheUnitInterval) {
    EXPECT_TRUE(std::isnan(EaseTypes::EaseInCirc(0, 1, 2.0f)));
    EXPECT_TRUE(std::isnan(EaseTypes::EaseOutCirc(0, 1, -0.5f)));
    EXPECT_TRUE(std::isnan(EaseTypes::EaseInOutCirc(0, 1, 1.75f)));
}

TEST(EaseTypes, ElasticEndsAreExactWithoutTheSine) {
    // (end - start) + start differs from end for these in single precision, so the test sees the form.
    const float s = 0.1f;
    const float e = 0.7f;
    for (auto f : {&EaseTypes::EaseInElastic, &EaseTypes::EaseOutElastic, &EaseTypes::EaseInOutElastic}) {
        EXPECT_EQ(f(s, e, 0.0f), s);
        EXPECT_EQ(f(s, e, 1.0f), (e - s) + s);
    }
}

TEST(EaseTypes, BounceThirdArcEndsAtTheDoublePrecisionBound) {
    // 2.5 / 2.75 lies between these two floats: the lower one is on the third arc (rising), the
    // upper one on the fourth (falling).
    const float below = std::nextafter(0.90909094f, 0.0f);
    // Checked first and fatally, because the slopes below hold only if the two neighbouring floats
    // really straddle the bound as computed in double.
    ASSERT_LT(static_cast<double>(below), 2.5 / 2.75);
    ASSERT_GT(static_cast<double>(0.90909094f), 2.5 / 2.75);
    // Each slope is 15.125 times the distance from the arc's centre: 15.125 * (2.5 - 2.25) / 2.75
    // = 1.375 on the third arc, and 15.125 * (2.5 - 2.625) / 2.75 = -0.6875 on the fourth. The
    // sign shows which arc was chosen.
    EXPECT_NEAR(EaseTypes::EaseOutBounceD(0, 1, below), 1.375f, 1e-5f);
    EXPECT_NEAR(EaseTypes::EaseOutBounceD(0, 1, 0.90909094f), -0.6875f, 1e-5f);
    EXPECT_NEAR(EaseTypes::EaseOutBounce(0, 1, below), 1.0f, 1e-6f);
}

// The span 7 - 2 = 5 comes back even at t = -5, where the clamped curve itself is flat.
TEST(EaseTypes, LinearDerivativeIsTheSpan) {
    EXPECT_EQ(EaseTypes::LinearD(2, 7, -5.0f), 5.0f);
    EXPECT_EQ(EaseTypes::LinearD(2, 7, 0.5f), 5.0f);
}

// Every derivative against a central difference of its curve. The in-out derivatives are taken
// with respect to 2t (half the rate per unit of t), except the sine one.
TEST(EaseTypes, DerivativesMatchTheirCurves) {
    const float start = 1.0f;
    const float end = 3.0f;
    // These points keep more than h away from t = 0.5 and from the bounce joins, where a
    // difference taken across a kink would match neither side's slope.
    const float ts[] = {0.1f, 0.3f, 0.45f, 0.6f, 0.8f, 0.93f};
    for (int32_t i = 0; i < 32; ++i) {
        const auto ease = static_cast<Ease>(i);
        const auto curve = EaseTypes::GetEasingFunction(ease);
        const auto derivative = EaseTypes::GetEasingFunctionDerivative(ease);
        // Positions in the enum, so renumbering the eases means changing this list too.
        const bool inOut = i == 2 || i == 5 || i == 8 || i == 11 || i == 17 || i == 20 || i == 25 || i == 28 || i == 31;
        for (float t : ts) {
            const float h = 1e-3f;
            double numeric = (static_cast<double>(curve(start, end, t + h)) - curve(start, end, t - h)) / (2.0 * h);
            // For EaseInOutQuad from 1 to 3 the first half is 1 + 4t^2. At t = 0.1 its slope per
            // unit of t is 0.8, while the derivative function gives 0.4.
            if (inOut) numeric /= 2.0;
            const double analytic = derivative(start, end, t);
            // The tolerance is one percent for slopes steeper than 1 and a fixed 0.01 below that,
            // so a slope near zero does not demand impossible precision.
            EXPECT_NEAR(analytic, numeric, 1e-2 * std::fmax(1.0, std::fabs(numeric)))
                << "ease " << i << " at t = " << t;
        }
    }
}

} // namespace EaseTypesTests
