// Three-dimensional gradient noise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/PerlinNoise3D.h"

TEST(PerlinNoise3D, ZeroOnTheLatticeBoundedAndSmooth) {
    EXPECT_EQ(Engine::PerlinNoise3D::Evaluate(3, -7, 12), 0.0f);
    float previous = Engine::PerlinNoise3D::Evaluate(0.5f, 0.25f, 0.125f);
    bool varies = false;
    for (int i = 1; i < 2000; ++i) {
        const float x = 0.5f + i * 0.01f;
        const float n = Engine::PerlinNoise3D::Evaluate(x, 0.25f, 0.125f);
        ASSERT_LE(std::abs(n), 1.01f);
        ASSERT_LT(std::abs(n - previous), 0.05f) << x;
        // Without this check, noise that returned a constant 0 would pass the bounds and
        // smoothness tests.
        varies = varies || std::abs(n) > 0.2f;
        previous = n;
    }
    EXPECT_TRUE(varies);
    // The pattern repeats after 256 units. The tolerance is loose because floats near 257 are
    // about 3e-5 apart, which shifts the sample point.
    EXPECT_NEAR(Engine::PerlinNoise3D::Evaluate(1.3f, 2.7f, 0.4f), Engine::PerlinNoise3D::Evaluate(1.3f + 256, 2.7f, 0.4f), 1e-4f);
    EXPECT_TRUE(std::isnan(Engine::PerlinNoise3D::Evaluate(NAN, 0, 0)));
}
