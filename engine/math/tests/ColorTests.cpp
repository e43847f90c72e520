/*
 * Pins down how colours convert between RGB, HSV, linear, gamma and byte form, and how the order-2
 * spherical harmonics light probe sums light. Expected values are constants, compared through
 * ColorNear, which includes alpha. The tests hold no shared state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/SphericalHarmonicsL2.h"

namespace ColorTests {

using namespace Engine;

namespace {
::testing::AssertionResult ColorNear(Color a, Color b, float tol = 1e-5f) {
    // Compares with an absolute tolerance per channel. A NaN makes its comparison false, so it
    // ends in the failure branch.
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString();
}
} // namespace

TEST(Color, HsvRoundTripsAndKnownHues) {
    struct Case { Color rgb; float h, s, v; };
    // Hue is stored as a fraction of a full turn. For {0.2, 0.4, 0.3} the largest channel is green
    // and the spread is 0.2, so h = (2 + (0.3 - 0.2) / 0.2) / 6 = 5/12, s = 0.2 / 0.4 and v = 0.4.
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
        {{0.2f, 0.4f, 0.3f}, 5.0f / 12.0f, 0.5f, 0.4f},
        {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},  // grey has hue 0
        {Color::black(), 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Starting at -1 exposes an output that RGBToHSV leaves unwritten, notably for grey and
        // black, where 0 is expected.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << c.rgb.ToString();
        EXPECT_NEAR(s, c.s, 1e-6f) << c.rgb.ToString();
        EXPECT_NEAR(v, c.v, 1e-6f) << c.rgb.ToString();
        EXPECT_TRUE(ColorNear(Color::HSVToRGB(h, s, v), c.rgb));
    }
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red()));  // hue wraps
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f), {2.0f, 2.0f, 2.0f, 1.0f}));
    // The last argument set to false limits the result to 1; by default a value above 1 passes
    // through.
    EXPECT_TRUE(ColorNear(Color::HSVToRGB(0.0f, 0.0f, 2.0f, false), Color::white()));
}

TEST(Color, LinearGammaGrayscaleAndBytes) {
    const Color c(0.5f, 1.0f, 0.0f, 0.5f);
    // Alpha is not gamma-encoded, so 0.5 stays 0.5 while red drops to 0.214.
    EXPECT_TRUE(ColorNear(c.linear(), {0.2140411f, 1.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(ColorNear(c.linear().gamma(), c));
    EXPECT_FLOAT_EQ(Color(1.0f, 1.0f, 1.0f).grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.0f, 1.0f, 0.0f).grayscale(), 0.587f);
    EXPECT_TRUE(ColorNear(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white()));

    const Color32 bytes = Color(0.5f, 1.5f, -1.0f, 1.0f);
    EXPECT_EQ(bytes, Color32(128, 255, 0, 255));  // 127.5 rounds to even, channels clamp
    EXPECT_TRUE(ColorNear(Color(Color32(51, 0, 255, 255)), {0.2f, 0.0f, 1.0f, 1.0f}));
    // The byte blend drops the fraction, unlike the conversion from Color: 255 * 0.5 = 127.5 gives
    // 127 here, not 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(200, 100, 10, 255), 0.5f), Color32(100, 50, 5, 127));
}

TEST(SphericalHarmonicsL2, AmbientAndDirectionalLight) {
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight({0.2f, 0.4f, 0.6f});
    // Ambient light is the same from each direction, so even the non-unit normal must return the
    // plain colour.
    for (Vector3 n : {Vector3::up(), Vector3::left(), Vector3(1.0f, -2.0f, 3.0f)}) {
        EXPECT_TRUE(ColorNear(sh.Evaluate(n), {0.2f, 0.4f, 0.6f, 1.0f}));
    }

    // The order-2 fit of the clamped cosine is the same whichever way the light comes from.
    for (Vector3 d : {Vector3::forward(), Vector3::up(), Vector3(1.0f, 2.0f, -3.0f).normalized()}) {
        SphericalHarmonicsL2 light;
        light.AddDirectionalLight(d, Color(1.0f, 0.5f, 0.0f), 2.0f);
        // At order 2 the clamped cosine is 1/4 + 1/2 + 5/16 = 1.0625 facing the light, not 1, and
        // intensity 2 doubles it to 2.125.
        EXPECT_TRUE(ColorNear(light.Evaluate(d), Color(2.125f, 1.0625f, 0.0f, 1.0f), 1e-5f)) << d.ToString();
        // Facing away, the fit leaves 1/4 - 1/2 + 5/16 = 0.0625 rather than 0, hence 0.125 in red.
        EXPECT_TRUE(ColorNear(light.Evaluate(-d), Color(0.125f, 0.0625f, 0.0f, 1.0f), 1e-5f)) << d.ToString();
    }

    SphericalHarmonicsL2 sum = sh + sh * 2.0f;
    // Indices are channel, then coefficient. Blue's constant term is the ambient value itself, so
    // 0.6 + 2 * 0.6 = 1.8.
    EXPECT_NEAR(sum(2, 0), 1.8f, 1e-6f);
    EXPECT_TRUE(sum - sh * 3.0f == SphericalHarmonicsL2());
    EXPECT_THROW(sum(3, 0), IndexOutOfRangeException);
}

} // namespace ColorTests
