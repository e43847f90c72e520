/*
 * Checks that a gradient samples its colour keys and alpha keys as two independent tracks, in
 * blend and fixed mode.
 */
#include <gtest/gtest.h>

#include "engine/math/Gradient.h"

namespace GradientTests {

using namespace Engine;

TEST(Gradient, BlendsBetweenNeighbouringKeysAndHoldsTheEnds) {
    // Keys given out of order are sorted.
    const Gradient g({{Color::blue(), 1.0f}, {Color::red(), 0.25f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
    // Colour is halfway, (0.625 - 0.25) / 0.75 = 0.5, while alpha is already past its last key at
    // 0.5 and holds 0.
    EXPECT_EQ(g.Evaluate(0.625f), Color(0.5f, 0, 0.5f, 0));
    EXPECT_EQ(g.Evaluate(0.25f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0)); // time clamped to 1
    EXPECT_EQ(g.Evaluate(-1.0f), Color(1, 0, 0, 1));
}

TEST(Gradient, FixedModeTakesTheNextKeyAndNoKeysGiveWhite) {
    Gradient g({{Color::red(), 0.0f}, {Color::green(), 0.5f}, {Color::blue(), 1.0f}}, {});
    g.SetMode(GradientMode::Fixed);
    // With no alpha keys, alpha is 1.
    EXPECT_EQ(g.Evaluate(0.1f), Color::green());
    EXPECT_EQ(g.Evaluate(0.5f), Color::green());
    EXPECT_EQ(g.Evaluate(0.51f), Color::blue());
    EXPECT_EQ(g.Evaluate(0.0f), Color::red());
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

} // namespace GradientTests
