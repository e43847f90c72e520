/*
 * Pins down how points, displacements and rays behave as values, mostly through tables of inputs
 * with expected results. Static assertions fix the result types of the operators at compile time;
 * the tests then cover arithmetic, normalising, angles, distances, views, copies, equality,
 * hashing and text. Several tests also run the engine's own vector function on the same extreme
 * input, to show where the two give different answers. The tests share no state, so they can run
 * alone or in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/math/Extensions.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/DirectionExtensions.h"
#include "packages/common/transforms/Position.h"
#include "packages/common/transforms/PositionExtensions.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using TransformTest::Near;
using TransformTest::Turn;

using EngineTesting::kNaN;

// The conversion to the engine vector happens in the return, so results of either type fit the one
// Vector3 field of a table row. Position and Direction also convert to each other, and the exact
// overload keeps that extra step out.
Vector3 V(Position p) { return p; }
Vector3 V(Direction d) { return d; }

// The result types keep points and displacements apart.
static_assert(std::is_same_v<decltype(Position() - Position()), Position>);
static_assert(std::is_same_v<decltype(Position() + Direction()), Position>);
static_assert(std::is_same_v<decltype(Position() - Direction()), Position>);
static_assert(std::is_same_v<decltype(Direction() - Direction()), Direction>);
static_assert(std::is_same_v<decltype(Quaternion() * Position()), Position>);
static_assert(std::is_same_v<decltype(Quaternion() * Direction()), Direction>);
static_assert(std::is_same_v<decltype(Position().normalized()), Direction>);
static_assert(std::is_same_v<decltype(Direction::Between(Position(), Position())), Direction>);
// A point is moved by a displacement only from the left.
template <class A, class B>
concept Addable = requires(A a, B b) { a + b; };
// Both operands convert to Vector3, which has its own +, so this order could easily start to
// compile by accident. The concept turns a missing or ambiguous operator into false instead of a
// build error.
static_assert(!Addable<Direction, Position>);
// Views share storage: one layout for all three.
static_assert(std::is_standard_layout_v<Position> && std::is_standard_layout_v<Direction>);

// All rows go through a single EXPECT line, so the name is what tells a reader which row failed.
struct OperatorCase {
    const char* name;
    Vector3 actual;
    Vector3 expected;
};

// The two lerp rows use factors outside 0 to 1: a factor of 2 from (0, 0, 0) to (1, 2, 3) must
// overshoot to (2, 4, 6), where a clamped lerp would stop at (1, 2, 3).
TEST(SpatialValueTypes, OperatorsWorkPerComponent) {
    const Position p(1, 2, 3);
    const Direction d(1, 2, 3);
    const std::vector<OperatorCase> cases = {
        {"point minus point", V(p - Position(1, 1, 1)), {0, 1, 2}},
        {"point plus point", V(p + Position(1, 1, 1)), {2, 3, 4}},
        {"point plus displacement", V(p + Direction(0, 0, 1)), {1, 2, 4}},
        {"point minus displacement", V(p - Direction(0, 0, 1)), {1, 2, 2}},
        {"between", V(Direction::Between(Position(1, 1, 1), Position(1, 2, 3))), {0, 1, 2}},
        {"float minus direction", V(2.0f - d), {1, 0, -1}},
        {"direction minus float", V(d - 2.0f), {-1, 0, 1}},
        {"float plus position", V(1.0f + p), {2, 3, 4}},
        {"float minus position", V(10.0f - p), {9, 8, 7}},
        {"position times float", V(p * 2.0f), {2, 4, 6}},
        {"float times direction", V(2.0f * d), {2, 4, 6}},
        {"direction over float", V(d / 2.0f), {0.5f, 1, 1.5f}},
        {"component product", V(d * Direction(2, 3, 4)), {2, 6, 12}},
        {"component quotient", V(p / Position(2, 4, 6)), {0.5f, 0.5f, 0.5f}},
        {"negation", V(-p), {-1, -2, -3}},
        {"position lerp unclamped", V(Position::Lerp(Position(0, 0, 0), Position(1, 2, 3), 2.0f)), {2, 4, 6}},
        {"direction lerp unclamped", V(Direction::Lerp(Direction(0, 0, 0), Direction(1, 0, 0), -1.0f)), {-1, 0, 0}},
        {"between normalized", V(Direction::BetweenNormalized(Position(1, 1, 1), Position(1, 1, 5))), {0, 0, 1}},
    };
    // Exact comparison works because the expected components are whole numbers or halves, which a
    // float holds without rounding.
    for (const OperatorCase& c : cases) EXPECT_TRUE(c.actual.ExactlyEquals(c.expected)) << c.name << ": " << c.actual.ToString();
}

// A vector is divided by its length however short it is, so (0, 0, 1e-10) becomes (0, 0, 1). The
// zero vector has no direction and must stay zero rather than turn into NaN.
TEST(SpatialValueTypes, NormalizedHasNoLengthThreshold) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 1e-10f}, {0, 0, 1}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -1e-6f, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Position(c.input).normalized(), c.expected, 1e-6f)) << c.input.ToString();
        EXPECT_TRUE(Near(Direction(c.input).normalized(), c.expected, 1e-6f)) << c.input.ToString();
    }
    // The engine's rule would have given zero for the tiny vector.
    EXPECT_TRUE(Vector3(0, 0, 1e-10f).normalized().ExactlyEquals(Vector3::zero()));
    // The root of 9 + 16 is 5; the squared form skips the root and gives 25.
    EXPECT_FLOAT_EQ(Direction(3, 0, 4).magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Position(3, 0, 4).sqrMagnitude(), 25.0f);
}

// The vertical part goes first and the rest is then normalised: (3, 5, 4) becomes (3, 0, 4), and
// divided by its length 5 that is (0.6, 0, 0.8). A straight-up direction has nothing left and
// gives zero.
TEST(SpatialValueTypes, FlattenedDropsTheVerticalAndNormalises) {
    EXPECT_TRUE(V(Flattened(Direction(0, 1, 0))).ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(Near(Flattened(Direction(3, 5, 4)), {0.6f, 0, 0.8f}, 1e-6f));
    // A tiny horizontal part still gives a unit direction, unlike the vector form.
    EXPECT_TRUE(Near(Flattened(Direction(1e-7f, 1, 0)), {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(Flattened(Vector3(1e-7f, 1, 0)).ExactlyEquals(Vector3::zero()));
}

// The result lies between 0 and 180 and does not depend on the lengths or on which side the second
// direction lies. A zero direction reads as 0 degrees instead of NaN from a division by zero.
TEST(SpatialValueTypes, AngleIsUnsignedDegrees) {
    struct Case {
        Direction from;
        Direction to;
        float expected;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0}, {2, 0, 0}, 0.0f},
        {{1, 0, 0}, {0, 0, 3}, 90.0f},
        {{1, 0, 0}, {-1, 0, 0}, 180.0f},
        {{1, 1, 0}, {1, 0, 0}, 45.0f},
        {{0, 0, 0}, {1, 0, 0}, 0.0f},
        // The product of the squared lengths (1e40) only fits in double; in float it would be infinite and
        // the parallel vectors would read 90 degrees.
        {{1e15f, 0, 0}, {1e5f, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Direction::Angle(c.from, c.to), c.expected, 1e-3f) << c.from.ToString() << " " << c.to.ToString();
    }
    // The float version divides the dot product 1e20 by infinity and gets 0, whose arc cosine is
    // 90 degrees.
    EXPECT_NEAR(Vector3::Angle({1e15f, 0, 0}, {1e5f, 0, 0}), 90.0f, 1e-3f);
}

// The intermediate 1e40 needs a double, but its root 1e20 fits a float again, so the returned
// distance is finite.
TEST(SpatialValueTypes, DistanceRunsInDouble) {
    EXPECT_FLOAT_EQ(Position::Distance(Position(0, 0, 0), Position(3, 4, 0)), 5.0f);
    // Squaring 1e20 overflows a float.
    EXPECT_FLOAT_EQ(Position::Distance(Position(1e20f, 0, 0), Position(0, 0, 0)), 1e20f);
    EXPECT_TRUE(std::isinf(Vector3::Distance({1e20f, 0, 0}, {0, 0, 0})));
}

// The last quaternion is not of unit length (its squares add up to 0.7), so the operators must
// match the engine without normalising it first.
TEST(SpatialValueTypes, RotationMatchesTheEngineBitForBit) {
    const std::vector<Quaternion> rotations = {Quaternion::identity(), Turn(90, Vector3::up()),
                                               Turn(33.3f, Vector3(1, 2, 3)), Quaternion(0.1f, 0.7f, -0.2f, 0.4f)};
    const Vector3 v(0.3f, -1.7f, 12.5f);
    for (const Quaternion& q : rotations) {
        EXPECT_TRUE(V(q * Position(v)).ExactlyEquals(q * v)) << q.ToString();
        EXPECT_TRUE(V(q * Direction(v)).ExactlyEquals(q * v)) << q.ToString();
    }
    // A quarter turn about up carries right to back, which fixes the sense of rotation as well as
    // the agreement with the engine.
    EXPECT_TRUE(Near(Turn(90, Vector3::up()) * Direction::right(), {0, 0, -1}, 1e-6f));
}

// Each view is a reference into the same three floats, so a write through it must show in the
// original. A view that returned a copy would leave the old numbers in place.
TEST(SpatialValueTypes, ViewsWriteThroughToTheViewedValue) {
    Position p(1, 2, 3);
    p.AsDirection().x = 10;
    p.AsVector3().y = 20;
    EXPECT_TRUE(p == Position(10, 20, 3));

    Direction d(1, 2, 3);
    d.AsPosition() = Position(4, 5, 6);
    EXPECT_TRUE(d == Direction(4, 5, 6));
    d.AsVector3() += Vector3(1, 1, 1);
    EXPECT_TRUE(d == Direction(5, 6, 7));

    Vector3 v(1, 2, 3);
    AsDirection(v).z = 30;
    AsPosition(v).x = 10;
    Position::FromVector3(v).y = 20;
    EXPECT_TRUE(v.ExactlyEquals({10, 20, 30}));
    Direction::FromVector3(v) *= 2.0f;
    EXPECT_TRUE(v.ExactlyEquals({20, 40, 60}));
    // Equal addresses prove that the view is the vector's own storage and not a copy with equal
    // contents.
    EXPECT_EQ(&AsPosition(v).x, &v.x);
}

// Conversion by value is the opposite of a view: d is changed after p and back exist, and both
// must keep (1, 2, 3).
TEST(SpatialValueTypes, ConversionsCopy) {
    const Vector3 v(1, 2, 3);
    Position p = v;
    Direction d = p;
    Position back = d;
    d.x = 9;
    EXPECT_TRUE(p == v);
    EXPECT_TRUE(back == v);
    const Vector3 fromDirection = d;
    EXPECT_TRUE(fromDirection.ExactlyEquals({9, 2, 3}));
}

// Components compare as floats do: NaN differs from itself, +0 equals -0, and 1.0000001f, the next
// float above 1, already counts as different.
TEST(SpatialValueTypes, EqualityIsExact) {
    EXPECT_FALSE(Position(kNaN, 0, 0) == Position(kNaN, 0, 0));
    EXPECT_FALSE(Direction(0, kNaN, 0).Equals(Direction(0, kNaN, 0)));
    EXPECT_FALSE(Position(0, 0, 1) == Position(0, 0, 1.0000001f));
    EXPECT_TRUE(Position(0, 0, 0) == Position(-0.0f, 0, 0));
    // Equal values must hash alike, so the sign of a zero must not reach the hash; otherwise a set
    // could hold the same point twice.
    EXPECT_EQ(Position(0, 0, 0).GetHashCode(), Position(-0.0f, 0, 0).GetHashCode());
    // Against a vector by value; against any other kind of value never.
    EXPECT_TRUE(Position(1, 2, 3) == Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3(1, 2, 3) == Direction(1, 2, 3));
    EXPECT_TRUE(Position(1, 2, 3).Equals(Vector3(1, 2, 3)));
    // Equals looks at the type of its argument before the numbers, so a point never equals a
    // displacement even with the same components.
    EXPECT_FALSE(Position(1, 2, 3).Equals(Direction(1, 2, 3)));
    EXPECT_FALSE(Direction(1, 2, 3).Equals(Position(1, 2, 3)));
    EXPECT_FALSE(Direction(1, 2, 3).Equals(std::string("(1.00, 2.00, 3.00)")));

    std::unordered_set<Position> points = {Position(1, 2, 3), Position(1, 2, 3), Position(3, 2, 1)};
    EXPECT_EQ(points.size(), 2u);
}

TEST(SpatialValueTypes, TextHasTwoDecimals) {
    EXPECT_EQ(Position(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
    EXPECT_EQ(Direction(0.126f, 0, 1234.5f).ToString(), "(0.13, 0.00, 1234.50)");
    EXPECT_EQ(RayData(Position(1, 2, 3), Direction::forward()).ToString(),
              "Origin: (1.00, 2.00, 3.00), Direction: (0.00, 0.00, 1.00)");
}

TEST(RayData, EqualityAndHash) {
    // The direction is kept as given, not normalised, so (0, 0, 2) and (0, 0, 1) make different
    // rays although they point the same way.
    const RayData a(Position(1, 2, 3), Direction(0, 0, 2));
    EXPECT_TRUE(a == RayData(Position(1, 2, 3), Direction(0, 0, 2)));
    EXPECT_FALSE(a == RayData(Position(1, 2, 3), Direction(0, 0, 1)));
    EXPECT_FALSE(a == RayData(Position(1, 2, 4), Direction(0, 0, 2)));
    // The product is taken in unsigned arithmetic, where overflow wraps; in signed integers it
    // would be undefined.
    const uint32_t expected =
        (static_cast<uint32_t>(a.Origin.GetHashCode()) * 397u) ^ static_cast<uint32_t>(a.Direction.GetHashCode());
    EXPECT_EQ(static_cast<uint32_t>(a.GetHashCode()), expected);
}

// The engine ray normalises by the engine's rule, so a direction of length 1e-6 becomes zero here,
// while Direction's own normalized would make it a unit vector.
TEST(RayData, ConvertsToAnEngineRayWithAUnitDirection) {
    struct Case {
        Vector3 direction;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 2}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 1e-6f}, {0, 0, 0}},
        {{3, 4, 0}, {0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        const Engine::Ray ray = RayData(Position(1, 2, 3), c.direction);
        EXPECT_TRUE(ray.origin().ExactlyEquals({1, 2, 3}));
        EXPECT_TRUE(Near(ray.direction(), c.expected, 1e-6f)) << c.direction.ToString();
    }
}

// Halfway between (0, 0, 4) and (0, 0, -4) the directions cancel, so the result is the zero
// direction and not NaN.
TEST(RayData, LerpNormalisesTheDirection) {
    const RayData a(Position(0, 0, 0), Direction(0, 0, 4));
    const RayData b(Position(2, 0, 0), Direction(0, 0, -4));
    const RayData mid = RayData::Lerp(a, b, 0.5f);
    EXPECT_TRUE(mid.Origin == Position(1, 0, 0));
    EXPECT_TRUE(mid.Direction == Direction::zero());

    // Two directions of equal length at right angles meet halfway along (1, 0, 1), which
    // normalises to about (0.707, 0, 0.707).
    const RayData quarter = RayData::Lerp(a, RayData(Position(0, 4, 0), Direction(4, 0, 0)), 0.5f);
    EXPECT_TRUE(Near(quarter.Direction, Vector3(1, 0, 1).normalized(), 1e-6f));
    EXPECT_TRUE(quarter.Origin == Position(0, 2, 0));
}

} // namespace
} // namespace Verrin::Common
