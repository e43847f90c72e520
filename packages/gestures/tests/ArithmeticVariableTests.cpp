// Arithmetic, conversions and vector measures: their values and edge cases as tables, plain values
// as constants, the order the inputs are read in and that each is copied before the next is read
// (over a recorded history, where a later input may look back), one computation per frame, views
// that compute nothing, and missing inputs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "engine/testing/FloatValues.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/tests/RuleTestSupport.h"
#include "packages/gestures/variables/arithmetic/AbsoluteFloatVariable.h"
#include "packages/gestures/variables/arithmetic/AddVariableExtensions.h"
#include "packages/gestures/variables/vectors/AngleBetweenVariable.h"
#include "packages/gestures/variables/vectors/AsVector3VariableExtensions.h"
#include "packages/gestures/variables/windows/DelayVariable.h"
#include "packages/gestures/variables/vectors/DirectionBetweenVariable.h"
#include "packages/gestures/variables/vectors/DirectionSimilarityVariable.h"
#include "packages/gestures/variables/vectors/DirectionToVariable.h"
#include "packages/gestures/variables/arithmetic/DivideVariableExtensions.h"
#include "packages/gestures/variables/ExtractVariableExtensions.h"
#include "packages/gestures/variables/arithmetic/MaxFloatVariable.h"
#include "packages/gestures/variables/arithmetic/MinFloatVariable.h"
#include "packages/gestures/variables/arithmetic/MultiplyVariableExtensions.h"
#include "packages/gestures/variables/vectors/NormalizedVariableExtensions.h"
#include "packages/gestures/variables/vectors/PositionDistanceVariable.h"
#include "packages/gestures/variables/vectors/SignedAngleBetweenVariable.h"
#include "packages/gestures/variables/arithmetic/SubtractVariableExtensions.h"
#include "packages/gestures/variables/vectors/Vector3ComponentVariable.h"
#include "packages/gestures/variables/vectors/Vector3MagnitudeVariable.h"

namespace ArithmeticVariableTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Vector3;
using RuleTest::At;
using Verrin::Common::Direction;
using Verrin::Common::Position;

using EngineTesting::kNaN;
using EngineTesting::kInfinity;

// T is deduced from the argument, so Const(Vector3(1, 1, 1)) is a VariablePtr<Vector3>. Returning
// the general pointer type lets one helper feed table fields, overloaded builders and variable
// constructors alike.
template <class T>
VariablePtr<T> Const(T value) {
    return Variable::ToConstantVariable(value);
}

// The same float bit for bit (so -0 is not +0), or both NaN.
bool Same(float a, float b) {
    // The NaN test comes first because a NaN's sign and payload bits may differ: the result of 0 /
    // 0 need not carry the same bits as kNaN. For the rest, comparing bits is stricter than ==,
    // which would accept -0 where +0 is expected.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
// Component by component, so a vector of three NaNs can match its expected value and a zero of the
// wrong sign in one component fails the whole vector.
bool Same(Vector3 a, Vector3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

using FloatBinary = std::function<VariablePtr<float>(VariablePtr<float>, VariablePtr<float>)>;

// The builders are overloaded by value type, and each returns its own class. Wrapping them in
// lambdas with one signature picks the float overload and converts the result to the general
// pointer, so that the value table and the look-back test can keep all operations in one array.
const FloatBinary Plus = [](VariablePtr<float> a, VariablePtr<float> b) -> VariablePtr<float> {
    return AddVariableExtensions::Plus(a, b);
};
const FloatBinary Minus = [](VariablePtr<float> a, VariablePtr<float> b) -> VariablePtr<float> {
    return SubtractVariableExtensions::Minus(a, b);
};
const FloatBinary Times = [](VariablePtr<float> a, VariablePtr<float> b) -> VariablePtr<float> {
    return MultiplyVariableExtensions::MultipliedBy(a, b);
};
const FloatBinary Over = [](VariablePtr<float> a, VariablePtr<float> b) -> VariablePtr<float> {
    return DivideVariableExtensions::DividedBy(a, b);
};
// Max and Min build their variable class directly; a stays the first input and b the second, which
// matters because the value table expects b on a tie.
const FloatBinary Max = [](VariablePtr<float> a, VariablePtr<float> b) -> VariablePtr<float> {
    return std::make_shared<MaxFloatVariable>(a, b);
};
const FloatBinary Min = [](VariablePtr<float> a, VariablePtr<float> b) -> VariablePtr<float> {
    return std::make_shared<MinFloatVariable>(a, b);
};
// Takes a second input only to fit the common signature and ignores it, so the b column of the
// absolute rows is filler.
const FloatBinary Absolute = [](VariablePtr<float> a, VariablePtr<float>) -> VariablePtr<float> {
    return AbsoluteFloatVariableExtensions::Absolute(a);
};

// Each row builds a fresh variable over two constants and evaluates it once. The max rows agree
// with a > b ? a : b and the min rows with a < b ? a : b: a tie or a NaN makes the comparison
// false, so b comes out. For example max(NaN, 1) is 1 but max(1, NaN) is NaN, where std::fmax
// would give 1 both times.
TEST(FloatArithmetic, ValuesAndEdgeCases) {
    struct Case {
        const char* name;
        FloatBinary make;
        float a, b, expected;
    };
    // Rows with a signed zero depend on the bitwise comparison. Absolute of -0 must be +0, which
    // an implementation written as a < 0 ? -a : a would miss, since -0 < 0 is false and -0 would
    // pass through.
    const Case cases[] = {
        {"plus", Plus, 1.5f, 2.0f, 3.5f},
        {"minus", Minus, 1.5f, 2.0f, -0.5f},
        {"times", Times, 1.5f, -2.0f, -3.0f},
        {"over", Over, 3.0f, 2.0f, 1.5f},
        // A zero divisor is not guarded.
        {"over +0", Over, 1.0f, 0.0f, kInfinity},
        {"over -0", Over, 1.0f, -0.0f, -kInfinity},
        {"0 over 0", Over, 0.0f, 0.0f, kNaN},
        {"max", Max, 1.0f, 2.0f, 2.0f},
        {"max first", Max, 2.0f, 1.0f, 2.0f},
        {"max equal is b", Max, 0.0f, -0.0f, -0.0f},
        {"max NaN a is b", Max, kNaN, 1.0f, 1.0f},
        {"max NaN b is b", Max, 1.0f, kNaN, kNaN},
        {"min", Min, 1.0f, 2.0f, 1.0f},
        {"min second", Min, 2.0f, 1.0f, 1.0f},
        {"min equal is b", Min, 0.0f, -0.0f, -0.0f},
        {"min NaN a is b", Min, kNaN, 1.0f, 1.0f},
        {"absolute", Absolute, -2.5f, 0.0f, 2.5f},
        {"absolute -0", Absolute, -0.0f, 0.0f, 0.0f},
        {"absolute -inf", Absolute, -kInfinity, 0.0f, kInfinity},
    };
    for (const Case& c : cases) {
        // The variable is a temporary that dies at the end of this statement, so the result is
        // copied into a float and not held by reference.
        const float value = c.make(Const(c.a), Const(c.b))->GetValue(At(1));
        EXPECT_TRUE(Same(value, c.expected)) << c.name << ": " << value;
    }
}

// Vectors are compared bit for bit too, so each 0 expected here is +0: in the plus row z is 3 +
// -3, which gives +0. Dividing by zero works per component: (1, -2, 3) over 0 is (inf, -inf, inf),
// while a zero vector over 0 is NaN throughout.
TEST(VectorArithmetic, ValuesPerComponentAndEdgeCases) {
    const UserFrame frame = At(1);
    // One constant is the first input of several rows; sharing it is harmless because its value
    // does not depend on the frame or on who reads it.
    const auto a = Const(Vector3(1, -2, 3));
    struct Case {
        const char* name;
        VariablePtr<Vector3> variable;
        Vector3 expected;
    };
    // The two short rows bracket the length below which a Vector3 normalizes to zero: 0.000005
    // gives zero and 0.000011 gives a unit vector. The near row shows the same cut-off in
    // DirectionBetweenVariable: 1.000005 and 1 are still different floats, but their difference is
    // too short to have a direction.
    const Case cases[] = {
        {"plus", AddVariableExtensions::Plus(a, Const(Vector3(0.5f, 0.5f, -3))), {1.5f, -1.5f, 0}},
        {"minus", SubtractVariableExtensions::Minus(a, Const(Vector3(1, 1, 1))), {0, -3, 2}},
        {"times", MultiplyVariableExtensions::MultipliedBy(a, Const(-2.0f)), {-2, 4, -6}},
        {"over", DivideVariableExtensions::DividedBy(a, Const(2.0f)), {0.5f, -1, 1.5f}},
        {"over 0", DivideVariableExtensions::DividedBy(a, Const(0.0f)), {kInfinity, -kInfinity, kInfinity}},
        {"zero over 0", DivideVariableExtensions::DividedBy(Const(Vector3::zero()), Const(0.0f)), {kNaN, kNaN, kNaN}},
        {"normalized", NormalizedVariableExtensions::Normalized(Const(Vector3(0, 3, 4))), {0, 0.6f, 0.8f}},
        {"normalized short", NormalizedVariableExtensions::Normalized(Const(Vector3(0.000005f, 0, 0))), {0, 0, 0}},
        {"normalized just long enough",
         NormalizedVariableExtensions::Normalized(Const(Vector3(0.000011f, 0, 0))),
         {1, 0, 0}},
        {"between",
         std::make_shared<DirectionBetweenVariable>(Const(Vector3(0, 0, 0)), Const(Vector3(0, 0, 2))),
         {0, 0, 1}},
        {"between near",
         std::make_shared<DirectionBetweenVariable>(Const(Vector3(1, 1, 1)), Const(Vector3(1, 1.000005f, 1))),
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A copy is enough for the check and its message; the variable itself stays alive in the
        // table.
        const Vector3 value = c.variable->GetValue(frame);
        EXPECT_TRUE(Same(value, c.expected)) << c.name << ": " << value.ToString();
    }
}

// Components keep their sign, and the length of (0, 3, -4) is the root of 9 + 16, exactly 5, so
// these checks need no tolerance.
TEST(VectorMeasures, ComponentsLengthsAndDirectionNormalization) {
    const UserFrame frame = At(1);
    const auto v = Const(Vector3(1, -2, 3));
    EXPECT_EQ(Vector3ComponentExtensions::X(v)->GetValue(frame), 1.0f);
    EXPECT_EQ(Vector3ComponentExtensions::Y(v)->GetValue(frame), -2.0f);
    EXPECT_EQ(Vector3ComponentExtensions::Z(v)->GetValue(frame), 3.0f);
    EXPECT_EQ(Vector3MagnitudeVariableExtensions::Magnitude(Const(Vector3(0, 3, -4)))->GetValue(frame), 5.0f);
    EXPECT_EQ(Vector3MagnitudeVariableExtensions::Magnitude(Const(Vector3::zero()))->GetValue(frame), 0.0f);

    // A direction has no small-length threshold: only exactly zero stays zero.
    struct Case {
        Direction direction;
        Direction expected;
    };
    // The second row has the length 0.000005 that a Vector3 normalizes to zero in the vector
    // table. As a Direction it must become (1, 0, 0), so the two Normalized overloads cannot share
    // one implementation with a threshold.
    const Case cases[] = {
        {{0, 3, 4}, {0, 0.6f, 0.8f}},
        {{0.000005f, 0, 0}, {1, 0, 0}},
        {{0, 0, -0.000005f}, {0, 0, -1}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizedVariableExtensions::Normalized(Const(c.direction))->GetValue(frame), c.expected)
            << c.direction.ToString();
}

TEST(VectorMeasures, AComponentIndexOutsideZeroToTwoFailsAfterTheVectorIsRead) {
    // -1 and 3 are the nearest indices outside the valid 0 to 2, and 100 lies far beyond them.
    for (int32_t index : {-1, 3, 100}) {
        // Declared inside the loop, so that each index starts with an empty log, and before the
        // variables whose lambdas hold a reference to it, so that it outlives them.
        std::vector<std::string> reads;
        auto vector = Variable::Create([&reads](const UserFrame&) {
            reads.push_back("vector");
            return Vector3(1, 2, 3);
        });
        auto component = Variable::Create([&reads, index](const UserFrame&) {
            reads.push_back("index");
            return index;
        });
        // Built from the class itself because the X, Y and Z builders choose the index themselves;
        // only the constructor takes it as an input that can be out of range.
        Vector3ComponentVariable variable(vector, component);
        try {
            // A call that returns normally reaches ADD_FAILURE, which records the failure and goes
            // on, so the order of the reads is still checked. An exception of another type is not
            // caught here and fails the test.
            variable.GetValue(At(1));
            ADD_FAILURE() << index;
        } catch (const Engine::IndexOutOfRangeException& e) {
            EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
        }
        // Both entries must be present: the range check happens only after both inputs have been
        // read, so a bad index does not save the evaluation of the vector.
        EXPECT_EQ(reads, (std::vector<std::string>{"vector", "index"})) << index;
    }
}

TEST(VectorMeasures, AnglesSimilaritiesAndDistances) {
    const UserFrame frame = At(1);
    struct Angle {
        Direction a, b;
        float angle, similarity;
    };
    // Similarity is 1 - angle / 180, so 45 degrees gives 0.75, 90 gives 0.5 and 180 gives 0. A
    // zero direction has the angle 0 to anything, which by the same formula makes the similarity
    // 1.
    const Angle angles[] = {
        {{1, 0, 0}, {1, 0, 0}, 0, 1},    {{2, 0, 0}, {0, 0, 5}, 90, 0.5f}, // lengths do not matter
        {{0, 1, 0}, {0, -1, 0}, 180, 0}, {{1, 1, 0}, {1, 0, 0}, 45, 0.75f},
        {{0, 0, 0}, {0, 1, 0}, 0, 1}, // the zero direction is alike every direction
        {{0, 1, 0}, {0, 0, 0}, 0, 1},
    };
    // The angle goes through the variable class with two variables, the similarity through the
    // builder with a plain value as the second input. The tolerances differ because one is in
    // degrees up to 180 and the other lies between 0 and 1.
    for (const Angle& c : angles) {
        EXPECT_NEAR(std::make_shared<AngleBetweenVariable>(Const(c.a), Const(c.b))->GetValue(frame), c.angle, 1e-4f)
            << c.a.ToString() << c.b.ToString();
        EXPECT_NEAR(Vector3SimilarityVariableExtensions::SimilarityTo(Const(c.a), c.b)->GetValue(frame), c.similarity,
                    1e-6f)
            << c.a.ToString() << c.b.ToString();
    }

    struct Signed {
        Vector3 from, to, axis;
        float expected;
    };
    // The sign is that of the cross product of from and to, measured along the axis. For (1, 0, 0)
    // and (1, -1, 0) the cross product is (0, 0, -1); against the axis (0, 0, 2) that is -2, hence
    // -45. The axis length scales the product but never the angle. With a zero from vector the
    // angle is 0, whatever the axis.
    const Signed signedAngles[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90},    {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, -90},
        {{1, 0, 0}, {3, 0, 0}, {0, 0, 1}, 0},     // parallel
        {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, 180}, // opposite: no turn sense, the sign stays positive
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 90},    // an axis in their plane: a dot product of 0 is positive
        {{1, 0, 0}, {1, -1, 0}, {0, 0, 2}, -45},  {{0, 0, 0}, {0, 1, 0}, {0, 0, -1}, 0},
    };
    for (const Signed& c : signedAngles) {
        const float value =
            std::make_shared<SignedAngleBetweenVariable>(Const(c.from), Const(c.to), Const(c.axis))->GetValue(frame);
        EXPECT_NEAR(value, c.expected, 1e-4f) << c.from.ToString() << c.to.ToString() << c.axis.ToString();
    }

    // DirectionTo keeps the length; DirectionBetween (in the vector table) is the unit vector.
    EXPECT_EQ(
        Vector3DirectionToVariableExtensions::DirectionTo(Const(Position(0, 0, 0)), Position(0, 0, 2))->GetValue(frame),
        Direction(0, 0, 2));
    // Coinciding points give the zero direction and not NaN, since nothing is divided by the
    // length. Here the target is a variable, while the check before passes it as a plain value, so
    // both overloads are covered.
    EXPECT_EQ(Vector3DirectionToVariableExtensions::DirectionTo(Const(Position(1, 2, 3)), Const(Position(1, 2, 3)))
                  ->GetValue(frame),
              Direction(0, 0, 0));
    // The difference is (3, 4, 0), so the distance is exactly 5.
    EXPECT_EQ(
        Vector3DistanceVariableExtensions::DistanceFrom(Const(Position(1, 1, 1)), Position(4, 5, 1))->GetValue(frame),
        5.0f);
    EXPECT_EQ(Vector3DistanceVariableExtensions::DistanceFrom(Const(Position(1, 1, 1)), Const(Position(1, 1, 1)))
                  ->GetValue(frame),
              0.0f);
}

// Each builder that accepts a plain value is evaluated on two frames with different hand heights:
// the variable side must follow the frame while the plain side stays put.
TEST(VariableBuilders, APlainValueIsAConstantOnEveryFrame) {
    auto leftY = Variable::Create([](const UserFrame& frame) { return frame.LocalLeft.Position.y; });
    // The explicit reference return type makes this a variable that refers into the frame. Without
    // it the lambda would return a copy, and the variable would keep a computed value of its own.
    auto left = Variable::Create([](const UserFrame& frame) -> const Position& { return frame.LocalLeft.Position; });
    auto leftVector = AsVector3VariableExtensions::AsVector3(left);
    auto leftDirection = AsVector3VariableExtensions::AsDirection(leftVector);

    const auto plus = AddVariableExtensions::Plus(leftY, 2.5f);
    const auto minus = SubtractVariableExtensions::Minus(leftY, 2.5f);
    const auto times = MultiplyVariableExtensions::MultipliedBy(leftY, 2.0f);
    const auto over = DivideVariableExtensions::DividedBy(leftY, 2.0f);
    const auto plusVector = AddVariableExtensions::Plus(leftVector, Vector3(1, 0, 0));
    const auto minusVector = SubtractVariableExtensions::Minus(leftVector, Vector3(1, 0, 0));
    const auto timesVector = MultiplyVariableExtensions::MultipliedBy(leftVector, 2.0f);
    const auto overVector = DivideVariableExtensions::DividedBy(leftVector, 2.0f);
    const auto towards = Vector3DirectionToVariableExtensions::DirectionTo(left, Position(0, 0, 0));
    const auto distance = Vector3DistanceVariableExtensions::DistanceFrom(left, Position(0, 0, 0));
    const auto similarity = Vector3SimilarityVariableExtensions::SimilarityTo(leftDirection, Direction::down());

    // The height doubles as the timestamp. Computed values are cached by timestamp, so two frames
    // with the same time and different heights would give the first round's results again in the
    // second.
    for (float y : {1.0f, 4.0f}) {
        const UserFrame frame = At(y, y);
        EXPECT_EQ(plus->GetValue(frame), y + 2.5f);
        EXPECT_EQ(minus->GetValue(frame), y - 2.5f);
        EXPECT_EQ(times->GetValue(frame), y * 2.0f);
        EXPECT_EQ(over->GetValue(frame), y / 2.0f);
        EXPECT_TRUE(Same(plusVector->GetValue(frame), Vector3(1, y, 0)));
        EXPECT_TRUE(Same(minusVector->GetValue(frame), Vector3(-1, y, 0)));
        EXPECT_TRUE(Same(timesVector->GetValue(frame), Vector3(0, 2 * y, 0)));
        EXPECT_TRUE(Same(overVector->GetValue(frame), Vector3(0, y / 2, 0)));
        // Target minus source: (0, 0, 0) - (0, y, 0).
        EXPECT_EQ(towards->GetValue(frame), Direction(0, -y, 0));
        EXPECT_EQ(distance->GetValue(frame), y);
        // The hand is at (0, y, 0) with y above zero, so its direction is straight up, 180 degrees
        // from down, and the similarity is 0. A height of 0 in the loop would make the direction
        // zero and the similarity 1.
        EXPECT_EQ(similarity->GetValue(frame), 0.0f);
    }
    // The frame is ignored by the constant: on Identity, plus is the constant alone.
    EXPECT_EQ(plus->GetValue(UserFrame::Identity()), 2.5f);
    // One variable may be both inputs.
    EXPECT_EQ(AddVariableExtensions::Plus(leftY, leftY)->GetValue(At(9, 3)), 6.0f);
}

// All checks happen at compile time: if a return type changes, the file no longer builds. The
// variables serve only to give decltype its argument types, so no builder is called.
TEST(VariableBuilders, BuildersAreTypedAsTheirClassAndViewsAsTheGeneralVariable) {
    const VariablePtr<float> f = Const(1.0f);
    const VariablePtr<Vector3> v = Const(Vector3());
    const VariablePtr<Position> p = Const(Position());
    const VariablePtr<Direction> d = Const(Direction());
    // Builders return their concrete class, so a caller can keep the specific type and still pass
    // it on as a general variable.
    static_assert(std::is_same_v<decltype(AddVariableExtensions::Plus(f, f)), std::shared_ptr<AddFloatVariable>>);
    static_assert(std::is_same_v<decltype(AddVariableExtensions::Plus(v, v)), std::shared_ptr<AddVector3Variable>>);
    static_assert(std::is_same_v<decltype(SubtractVariableExtensions::Minus(v, Vector3())),
                                 std::shared_ptr<SubtractVector3Variable>>);
    static_assert(std::is_same_v<decltype(MultiplyVariableExtensions::MultipliedBy(v, 2.0f)),
                                 std::shared_ptr<MultiplyVector3Variable>>);
    static_assert(
        std::is_same_v<decltype(DivideVariableExtensions::DividedBy(f, 2.0f)), std::shared_ptr<DivideFloatVariable>>);
    static_assert(std::is_same_v<decltype(NormalizedVariableExtensions::Normalized(d)),
                                 std::shared_ptr<DirectionNormalizedVariable>>);
    static_assert(
        std::is_same_v<decltype(Vector3ComponentExtensions::Y(v)), std::shared_ptr<Vector3ComponentVariable>>);
    // Views promise only the general variable type, so callers cannot come to depend on the class
    // that implements a view.
    static_assert(std::is_same_v<decltype(AsVector3VariableExtensions::AsVector3(p)), VariablePtr<Vector3>>);
    static_assert(std::is_same_v<decltype(AsVector3VariableExtensions::AsVector3(d)), VariablePtr<Vector3>>);
    static_assert(std::is_same_v<decltype(AsVector3VariableExtensions::AsPosition(v)), VariablePtr<Position>>);
    static_assert(std::is_same_v<decltype(AsVector3VariableExtensions::AsDirection(v)), VariablePtr<Direction>>);
    // A variable of a derived class picks the overload of its value type.
    static_assert(std::is_same_v<decltype(AddVariableExtensions::Plus(AddVariableExtensions::Plus(f, f), 1.0f)),
                                 std::shared_ptr<AddFloatVariable>>);
}

TEST(VariableViews, AViewIsItsInputsOwnValueAndComputesNothing) {
    int calls = 0;
    // Returns a reference into the frame itself, so the address checks below can tell a true view
    // from a copy that merely compares equal.
    auto head = Variable::Create([&calls](const UserFrame& frame) -> const Position& {
        ++calls;
        return frame.LocalHead.Position;
    });
    // Not const, because the test changes the frame later to see the change through the view.
    UserFrame frame = At(1);
    frame.LocalHead.Position = {1, 2, 3};

    auto roundTrip = AsVector3VariableExtensions::AsPosition(AsVector3VariableExtensions::AsVector3(head));
    // Compares addresses, not values: after two conversions the result must still be the very
    // object in the frame.
    EXPECT_EQ(&roundTrip->GetValue(frame), &frame.LocalHead.Position);
    EXPECT_EQ(&roundTrip->GetValue(frame), &frame.LocalHead.Position);
    // Nothing in between caches: every evaluation calls through to the input once.
    EXPECT_EQ(calls, 2);

    auto asDirection = AsVector3VariableExtensions::AsDirection(AsVector3VariableExtensions::AsVector3(head));
    const Direction& direction = asDirection->GetValue(frame);
    // The view presents the Position's storage as a Direction. The two pointer types are unrelated
    // and cannot be compared directly, hence the casts to const void*.
    EXPECT_EQ(static_cast<const void*>(&direction), static_cast<const void*>(&frame.LocalHead.Position));
    EXPECT_EQ(direction, Direction(1, 2, 3));
    // The view follows its source: a change to the frame shows through it.
    frame.LocalHead.Position.y = 7;
    // Reads through the reference obtained before the change, without a new GetValue, so it passes
    // only if that reference points into the frame.
    EXPECT_EQ(direction.y, 7.0f);

    // Over a computed input the view is a view of that input's cached value.
    auto computed = Variable::Create([](const UserFrame& f) { return Direction(f.Timestamp, 0, 0); });
    auto vector = AsVector3VariableExtensions::AsVector3(computed);
    // The computed variable returns by value and so owns the storage of its result. Either side
    // may be evaluated first: the second evaluation falls on the same frame, finds the cached
    // value and yields the same address.
    EXPECT_EQ(static_cast<const void*>(&vector->GetValue(frame)), static_cast<const void*>(&computed->GetValue(frame)));
}

// An input of each value type that counts its evaluations. Reference variables cache nothing, so a
// measure that computed twice on a frame would read its inputs twice.
struct CountedInputs {
    // One counter for all four inputs, so a measure that reads several of them, or one of them
    // twice, shows the total of its reads.
    int calls = 0;
    // Storage for the values the lambdas return by reference. A local in the lambda would be gone
    // by the time the caller reads it.
    float fValue = 0;
    Vector3 vValue;
    Position pValue;
    Direction dValue;
    // The assignment yields fValue itself, so the returned reference points to the member. Taking
    // the value from the timestamp makes the input differ from one frame to the next.
    std::shared_ptr<DynamicVariableRef<float>> f = Variable::Create([this](const UserFrame& frame) -> const float& {
        ++calls;
        return fValue = frame.Timestamp;
    });
    std::shared_ptr<DynamicVariableRef<Vector3>> v = Variable::Create([this](const UserFrame& frame) -> const Vector3& {
        ++calls;
        return vValue = Vector3(frame.Timestamp, 1, 0);
    });
    std::shared_ptr<DynamicVariableRef<Position>> p =
        Variable::Create([this](const UserFrame& frame) -> const Position& {
            ++calls;
            return pValue = Position(frame.Timestamp, 0, 1);
        });
    std::shared_ptr<DynamicVariableRef<Direction>> d =
        Variable::Create([this](const UserFrame& frame) -> const Direction& {
            ++calls;
            return dValue = Direction(0, frame.Timestamp, 1);
        });
    CountedInputs() = default;
    // The lambdas capture this, so the variables of a copy would go on counting and storing in the
    // original object.
    CountedInputs(const CountedInputs&) = delete;
    CountedInputs& operator=(const CountedInputs&) = delete;
};

// Hides the value type, so that measures returning floats, vectors and directions fit in one
// table. The shared pointer is captured by value: the same variable, and with it its cache, must
// survive from one evaluation to the next for the count to mean anything.
template <class V>
std::function<void(const UserFrame&)> Evaluation(std::shared_ptr<V> variable) {
    return [variable](const UserFrame& frame) { variable->GetValue(frame); };
}

TEST(VariableCache, EveryComputingMeasureComputesOncePerFrame) {
    using Build = std::function<std::function<void(const UserFrame&)>(CountedInputs&)>;
    // The rows hold functions that build a measure, not finished measures, because each is built
    // over the fresh inputs of its own round.
    const std::pair<const char*, Build> rows[] = {
        {"absolute", [](CountedInputs& in) { return Evaluation(AbsoluteFloatVariableExtensions::Absolute(in.f)); }},
        {"plus", [](CountedInputs& in) { return Evaluation(AddVariableExtensions::Plus(in.f, in.f)); }},
        {"plus vector", [](CountedInputs& in) { return Evaluation(AddVariableExtensions::Plus(in.v, in.v)); }},
        {"minus", [](CountedInputs& in) { return Evaluation(SubtractVariableExtensions::Minus(in.f, 1.0f)); }},
        {"minus vector", [](CountedInputs& in) { return Evaluation(SubtractVariableExtensions::Minus(in.v, in.v)); }},
        {"times", [](CountedInputs& in) { return Evaluation(MultiplyVariableExtensions::MultipliedBy(in.f, in.f)); }},
        {"times vector",
         [](CountedInputs& in) { return Evaluation(MultiplyVariableExtensions::MultipliedBy(in.v, in.f)); }},
        {"over", [](CountedInputs& in) { return Evaluation(DivideVariableExtensions::DividedBy(in.f, 2.0f)); }},
        {"over vector", [](CountedInputs& in) { return Evaluation(DivideVariableExtensions::DividedBy(in.v, in.f)); }},
        {"max", [](CountedInputs& in) { return Evaluation(std::make_shared<MaxFloatVariable>(in.f, in.f)); }},
        {"min", [](CountedInputs& in) { return Evaluation(std::make_shared<MinFloatVariable>(in.f, in.f)); }},
        {"x", [](CountedInputs& in) { return Evaluation(Vector3ComponentExtensions::X(in.v)); }},
        {"magnitude",
         [](CountedInputs& in) { return Evaluation(Vector3MagnitudeVariableExtensions::Magnitude(in.v)); }},
        {"normalized", [](CountedInputs& in) { return Evaluation(NormalizedVariableExtensions::Normalized(in.v)); }},
        {"normalized direction",
         [](CountedInputs& in) { return Evaluation(NormalizedVariableExtensions::Normalized(in.d)); }},
        {"angle", [](CountedInputs& in) { return Evaluation(std::make_shared<AngleBetweenVariable>(in.d, in.d)); }},
        {"signed angle",
         [](CountedInputs& in) { return Evaluation(std::make_shared<SignedAngleBetweenVariable>(in.v, in.v, in.v)); }},
        {"between",
         [](CountedInputs& in) { return Evaluation(std::make_shared<DirectionBetweenVariable>(in.v, in.v)); }},
        {"direction to",
         [](CountedInputs& in) { return Evaluation(Vector3DirectionToVariableExtensions::DirectionTo(in.p, in.p)); }},
        {"similarity",
         [](CountedInputs& in) { return Evaluation(Vector3SimilarityVariableExtensions::SimilarityTo(in.d, in.d)); }},
        {"distance",
         [](CountedInputs& in) { return Evaluation(Vector3DistanceVariableExtensions::DistanceFrom(in.p, in.p)); }},
    };
    for (const auto& [name, build] : rows) {
        // New inputs for each row, so that the count starts at zero. They are declared before the
        // measure built on them and therefore outlive it, which the captured this pointers need.
        CountedInputs inputs;
        const auto evaluate = build(inputs);
        evaluate(At(1));
        // The count differs by row, so it is measured and not written down: minus with a constant
        // reads once, plus reads the same input twice, and the signed angle reads three times. For
        // plus the counter goes 2, stays 2 through the repeats, and is 4 after the second frame.
        const int first = inputs.calls;
        // Without this, a measure that never read its inputs would pass, as 0 equals both 0 and 2
        // * 0. It is an ASSERT because the checks after it say nothing in that case.
        ASSERT_GT(first, 0) << name;
        // Each At(1) makes a separate frame object with the same timestamp, so the cache has to
        // recognise the moment and not the object.
        evaluate(At(1));
        evaluate(At(1));
        EXPECT_EQ(inputs.calls, first) << name;
        evaluate(At(2));
        EXPECT_EQ(inputs.calls, 2 * first) << name << ": another frame computes again";
    }
}

// The order needs a test because C++ leaves the evaluation order of function arguments open: an
// implementation that reads its inputs inside one call's argument list could differ between
// compilers.
TEST(VariableOrder, InputsAreReadInTheirOrderOnTheSameFrame) {
    std::vector<std::string> reads;
    auto reader = [&reads](const char* name) {
        return Variable::Create([&reads, name](const UserFrame& frame) -> const Vector3& {
            // Logs the input's name and the frame's time, such as "from@3", so that one comparison
            // checks both the order and that each input sees the frame passed to the measure. The
            // cast to int keeps the decimals of std::to_string out of the text.
            reads.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(frame.Timestamp)));
            return frame.LocalLeft.Position.AsVector3();
        });
    };
    // The three readers may be created in any order here, too; that does not disturb the log,
    // which is written only when they are evaluated.
    std::make_shared<SignedAngleBetweenVariable>(reader("from"), reader("to"), reader("axis"))->GetValue(At(3));
    EXPECT_EQ(reads, (std::vector<std::string>{"from@3", "to@3", "axis@3"}));
    reads.clear();
    std::make_shared<DirectionBetweenVariable>(reader("from"), reader("to"))->GetValue(At(4));
    EXPECT_EQ(reads, (std::vector<std::string>{"from@4", "to@4"}));
    reads.clear();
    SubtractVariableExtensions::Minus(reader("a"), reader("b"))->GetValue(At(5));
    EXPECT_EQ(reads, (std::vector<std::string>{"a@5", "b@5"}));
}

// Frames at 1/16 s steps, the left hand at (k, 10 - k, 0) in the k-th: 0.1 s before the tenth is the
// eighth, at (8, 2, 0).
class MeasuresOverHistory : public RuleTest::RecordedHistory {
protected:
    // The base class sets up the rig and the history that the loop uses, so it has to run first.
    void SetUp() override {
        RuleTest::RecordedHistory::SetUp();
        for (int k = 1; k <= 10; ++k) {
            // The order within a step matters: the clock moves, then the hand, then Tick stores
            // both as a frame. With Tick before the move, each frame would hold the hand of the
            // step before. A step of 1/16 s is exact in binary, so the frame times gather no
            // rounding error. The eighth frame is 0.125 s before the tenth and the ninth 0.0625 s,
            // so a look back by 0.1 s lies nearer the eighth, which is also the last one at or
            // before that time.
            Engine::FrameLoop::Step(1.0f / 16.0f);
            rig.left->transform().SetLocalPosition({static_cast<float>(k), static_cast<float>(10 - k), 0.0f});
            history.Tick();
        }
    }
    // Returns by value on purpose: the variable then has a cache of its own, which a look-back
    // overwrites. A variable returning a reference would point into the stored frames, and the
    // test could not catch a missing copy.
    std::shared_ptr<DynamicVariable<Position>> left =
        Variable::Create([](const UserFrame& frame) { return frame.LocalLeft.Position; });
};

TEST_F(MeasuresOverHistory, EachInputIsCopiedBeforeALaterOneLooksBack) {
    const UserFrame& newest = history.GetFrame(0);
    // `now` views left's own cached value; `before` evaluates left again 0.1 s back, which moves that
    // cache under the view. Each check builds both afresh, so that no cache of a previous check hides
    // the look-back.
    auto now = [this] {
        // The selector returns its argument by reference, so the result is a view of the cache
        // inside left and not a second cache that would shield the value.
        return ExtractVariableExtensions::Extract(left, [](const Position& p) -> const Position& { return p; });
    };
    auto before = [this]() -> VariablePtr<Position> { return DelayVariableExtensions::Delay(left, 0.1f); };
    auto vector = [](VariablePtr<Position> p) { return AsVector3VariableExtensions::AsVector3(std::move(p)); };
    auto direction = [&](VariablePtr<Position> p) { return AsVector3VariableExtensions::AsDirection(vector(p)); };
    auto nowX = [this] {
        return ExtractVariableExtensions::Extract(left, [](const Position& p) -> const float& { return p.x; });
    };
    auto beforeX = [&] { return Vector3ComponentExtensions::X(vector(before())); };
    // Confirms that the look-back lands on the eighth frame before any expected value relies on
    // it. If it does not, the numbers below mean nothing, so the test stops.
    ASSERT_EQ(beforeX()->GetValue(newest), 8.0f);

    // x is 10 now and 8 before.
    const std::pair<FloatBinary, float> floats[] = {{Plus, 18.0f}, {Minus, 2.0f}, {Times, 80.0f},
                                                    {Over, 1.25f}, {Max, 10.0f},  {Min, 8.0f}};
    // A measure that kept a reference to its first input would find 8 in it after the second was
    // read, and would give 16, 0, 64, 1 and 8 for plus, minus, times, over and max. Min is 8
    // either way, so it cannot show the difference.
    for (const auto& [make, expected] : floats) EXPECT_EQ(make(nowX(), beforeX())->GetValue(newest), expected);

    // The hand is at (10, 0, 0) now and (8, 2, 0) before.
    EXPECT_TRUE(
        Same(SubtractVariableExtensions::Minus(vector(now()), vector(before()))->GetValue(newest), Vector3(2, -2, 0)));
    // Without the copy this would be (8, 2, 0) twice, that is (16, 4, 0), and the subtraction
    // before it would give zero.
    EXPECT_TRUE(
        Same(AddVariableExtensions::Plus(vector(now()), vector(before()))->GetValue(newest), Vector3(18, 2, 0)));
    // Here the vector is the input at risk: the scalar's look-back would turn (10, 0, 0) into (8,
    // 2, 0), and the product into (64, 16, 0).
    EXPECT_TRUE(
        Same(MultiplyVariableExtensions::MultipliedBy(vector(now()), beforeX())->GetValue(newest), Vector3(80, 0, 0)));
    EXPECT_TRUE(
        Same(DivideVariableExtensions::DividedBy(vector(now()), beforeX())->GetValue(newest), Vector3(1.25f, 0, 0)));
    // Target minus source, (8, 2, 0) - (10, 0, 0). Two reads of the same cache would give zero.
    EXPECT_EQ(Vector3DirectionToVariableExtensions::DirectionTo(now(), before())->GetValue(newest),
              Direction(-2, 2, 0));
    EXPECT_FLOAT_EQ(Vector3DistanceVariableExtensions::DistanceFrom(now(), before())->GetValue(newest),
                    std::sqrt(8.0f));
    // The expected value comes from the engine's own normalized(), because the comparison is bit
    // for bit and a rounded literal could differ in the last bit.
    EXPECT_TRUE(Same(std::make_shared<DirectionBetweenVariable>(vector(now()), vector(before()))->GetValue(newest),
                     Vector3(-2, 2, 0).normalized()));

    // A turn of atan(2 / 8) to the left about +z.
    const float angle = std::atan2(2.0f, 8.0f) * 57.29578f;
    // About 14.04 degrees, with the factor above turning radians into degrees. If both inputs
    // showed the same cached position, the angle would be 0.
    EXPECT_NEAR(std::make_shared<AngleBetweenVariable>(direction(now()), direction(before()))->GetValue(newest), angle,
                1e-4f);
    EXPECT_NEAR(
        Vector3SimilarityVariableExtensions::SimilarityTo(direction(now()), direction(before()))->GetValue(newest),
        1.0f - angle / 180.0f, 1e-6f);
    // The cross product of (10, 0, 0) and (8, 2, 0) is (0, 0, 20), which points along the axis, so
    // the angle is positive.
    EXPECT_NEAR(std::make_shared<SignedAngleBetweenVariable>(vector(now()), vector(before()), Const(Vector3(0, 0, 1)))
                    ->GetValue(newest),
                angle, 1e-4f);
}

TEST(Variables, AMissingMeasureInputFailsWhereItIsFirstEvaluated) {
    // Default-constructed pointers are null. One of each value type is needed because the type of
    // the missing input still selects the builder's overload.
    const VariablePtr<float> f;
    const VariablePtr<Vector3> v;
    const VariablePtr<Position> p;
    const VariablePtr<Direction> d;
    const auto one = Const(1.0f);
    const auto vector = Const(Vector3(1, 0, 0));
    const auto point = Const(Position());
    const auto direction = Const(Direction(1, 0, 0));
    // Each row builds and evaluates its measure inside a lambda, so nothing runs while the table
    // is filled. Where the second or third input is the missing one, those before it are valid, so
    // the exception has to come from the read of the missing input.
    const std::pair<const char*, std::function<void()>> evaluations[] = {
        {"absolute", [&] { AbsoluteFloatVariableExtensions::Absolute(f)->GetValue(At(1)); }},
        {"plus a", [&] { AddVariableExtensions::Plus(f, 1.0f)->GetValue(At(1)); }},
        {"plus b", [&] { AddVariableExtensions::Plus(one, f)->GetValue(At(1)); }},
        {"plus vector b", [&] { AddVariableExtensions::Plus(vector, v)->GetValue(At(1)); }},
        {"minus", [&] { SubtractVariableExtensions::Minus(v, Vector3())->GetValue(At(1)); }},
        {"times", [&] { MultiplyVariableExtensions::MultipliedBy(vector, f)->GetValue(At(1)); }},
        {"over", [&] { DivideVariableExtensions::DividedBy(f, 2.0f)->GetValue(At(1)); }},
        {"max", [&] { std::make_shared<MaxFloatVariable>(one, f)->GetValue(At(1)); }},
        {"min", [&] { std::make_shared<MinFloatVariable>(f, one)->GetValue(At(1)); }},
        {"x", [&] { Vector3ComponentExtensions::X(v)->GetValue(At(1)); }},
        {"component index", [&] { std::make_shared<Vector3ComponentVariable>(vector, nullptr)->GetValue(At(1)); }},
        {"magnitude", [&] { Vector3MagnitudeVariableExtensions::Magnitude(v)->GetValue(At(1)); }},
        {"normalized", [&] { NormalizedVariableExtensions::Normalized(v)->GetValue(At(1)); }},
        {"normalized direction", [&] { NormalizedVariableExtensions::Normalized(d)->GetValue(At(1)); }},
        {"as vector", [&] { AsVector3VariableExtensions::AsVector3(p)->GetValue(At(1)); }},
        {"as vector of direction", [&] { AsVector3VariableExtensions::AsVector3(d)->GetValue(At(1)); }},
        {"as position", [&] { AsVector3VariableExtensions::AsPosition(v)->GetValue(At(1)); }},
        {"as direction", [&] { AsVector3VariableExtensions::AsDirection(v)->GetValue(At(1)); }},
        {"angle", [&] { std::make_shared<AngleBetweenVariable>(direction, d)->GetValue(At(1)); }},
        {"signed angle axis",
         [&] { std::make_shared<SignedAngleBetweenVariable>(vector, vector, v)->GetValue(At(1)); }},
        {"between", [&] { std::make_shared<DirectionBetweenVariable>(v, vector)->GetValue(At(1)); }},
        {"direction to", [&] { Vector3DirectionToVariableExtensions::DirectionTo(point, p)->GetValue(At(1)); }},
        {"similarity", [&] { Vector3SimilarityVariableExtensions::SimilarityTo(d, Direction())->GetValue(At(1)); }},
        {"distance", [&] { Vector3DistanceVariableExtensions::DistanceFrom(p, Position())->GetValue(At(1)); }},
    };
    // Requires the engine's own exception type, so the missing input has to be detected before it
    // is used: dereferencing a null shared_ptr is undefined behaviour and throws nothing by
    // itself. EXPECT_THROW carries on after a failure, so one run reports every failing row by
    // name.
    for (const auto& [name, evaluate] : evaluations) EXPECT_THROW(evaluate(), Engine::NullReferenceException) << name;
}

} // namespace

} // namespace ArithmeticVariableTests
