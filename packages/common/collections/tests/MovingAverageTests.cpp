/*
 * Covers moving averages over a bounded queue, for floats and for vectors. The plain average
 * divides by the capacity rather than by the number of values held, and its result is cached
 * together with the extremes until the queue changes. The weighted average divides by the sum of
 * its weights and is worked out apart from that cache. A subclass that counts calculations makes
 * the caching visible, and weighted results serve to check the order of the queue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "packages/common/collections/MovingAverageFloat.h"
#include "packages/common/collections/MovingAverageVector3.h"

namespace {

using Engine::Vector3;
using Verrin::Common::MovingAverageFloat;
using Verrin::Common::MovingAverageVector3;

// Counts the plain-average calculations, to show when the cache is used.
class CountingAverage : public MovingAverageFloat {
public:
    using MovingAverageFloat::MovingAverageFloat;
    // Mutable because the override that increments it is const.
    mutable int calculations = 0;

protected:
    float CalculateAverage(float& maxValue, float& minValue) const override {
        ++calculations;
        return MovingAverageFloat::CalculateAverage(maxValue, minValue);
    }
};

void Push(MovingAverageFloat& average, std::initializer_list<float> values) {
    for (float v : values) average.AddValue(v);
}

TEST(MovingAverageFloat, DividesByTheCapacityAndKeepsTheLastValues) {
    MovingAverageFloat average(4);
    Push(average, {2, 4});
    // Two values in a capacity of four: (2 + 4) / 4, so the unfilled places count as zeros.
    EXPECT_FLOAT_EQ(average.GetAverage(), 1.5f);
    Push(average, {6, 8, 10});
    EXPECT_EQ(average.QueueCount(), 4);
    // Pushing 10 drove out the 2, leaving (4 + 6 + 8 + 10) / 4.
    EXPECT_FLOAT_EQ(average.GetAverage(), 7.0f);
    EXPECT_FLOAT_EQ(average.MaxValue(), 10.0f);
    // The smallest value held is 4, but the extremes start from zero, so the minimum cannot rise
    // above it.
    EXPECT_FLOAT_EQ(average.MinValue(), 0.0f);
    // This overload adds its argument before averaging, which drops the 4.
    EXPECT_FLOAT_EQ(average.GetAverage(12), 9.0f); // 6 + 8 + 10 + 12
}

TEST(MovingAverageFloat, ExtremesAlwaysIncludeZero) {
    MovingAverageFloat average(4);
    Push(average, {-3, -1});
    EXPECT_FLOAT_EQ(average.GetAverage(), -1.0f);
    EXPECT_FLOAT_EQ(average.MaxValue(), 0.0f);
    EXPECT_FLOAT_EQ(average.MinValue(), -3.0f);
}

TEST(MovingAverageFloat, CachesUntilTheQueueChanges) {
    CountingAverage average(3);
    EXPECT_FLOAT_EQ(average.GetAverage(), 0.0f);
    EXPECT_EQ(average.calculations, 0); // a fresh average is valid and zero

    average.AddValue(3);
    EXPECT_FLOAT_EQ(average.GetAverage(), 1.0f);
    EXPECT_FLOAT_EQ(average.GetAverage(), 1.0f);
    EXPECT_EQ(average.calculations, 1);

    average.ClearValues();
    EXPECT_FLOAT_EQ(average.GetAverage(), 0.0f);
    // Clearing invalidates the cache even though the new result is zero, so one more calculation
    // runs.
    EXPECT_EQ(average.calculations, 2);
}

TEST(MovingAverageFloat, LoweringTheCapacityWaitsForTheNextPush) {
    CountingAverage average(4);
    Push(average, {4, 8, 12, 16});
    EXPECT_FLOAT_EQ(average.GetAverage(), 10.0f);
    average.SetQueueCapacity(2);
    EXPECT_EQ(average.QueueCapacity(), 2);
    EXPECT_EQ(average.QueueCount(), 4);
    // Lowering the capacity neither trims the queue nor invalidates the cache. The old average
    // stays, with no second calculation, until a value is added.
    EXPECT_FLOAT_EQ(average.GetAverage(), 10.0f);
    EXPECT_EQ(average.calculations, 1);
    average.AddValue(20);
    EXPECT_EQ(average.QueueCount(), 2);
    EXPECT_FLOAT_EQ(average.GetAverage(), 18.0f); // (16 + 20) / 2
}

TEST(MovingAverageFloat, WeightedAverage) {
    MovingAverageFloat average(5);
    Push(average, {1, 2, 3});
    // A weight is the position, counted from 1, raised to pow; towardsEnd gives the newest value
    // the largest position. For pow 2 that is (1*1 + 2*4 + 3*9) / (1 + 4 + 9) = 36 / 14.
    const struct {
        float pow;
        bool towardsEnd;
        float expected;
    } cases[] = {
        {1, true, 14.0f / 6.0f},  // weights 1, 2, 3 oldest first
        {1, false, 10.0f / 6.0f}, // weights 3, 2, 1
        {0, true, 2.0f},          // all weights 1
        {2, true, 36.0f / 14.0f}, // weights 1, 4, 9
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(average.GetWeightedAverage(c.pow, c.towardsEnd), c.expected) << c.pow << " " << c.towardsEnd;
    // Not cached, and not the plain average's business.
    EXPECT_FLOAT_EQ(average.GetAverage(), 6.0f / 5.0f);

    MovingAverageFloat empty(3);
    // With no values both the sum and the total weight are zero, and 0 / 0 gives NaN rather than
    // an exception.
    EXPECT_TRUE(std::isnan(empty.GetWeightedAverage(1, true)));
}

// The order of the weights is oldest first however often the values have wrapped round, and raising
// the capacity keeps that order while the queue grows.
TEST(MovingAverageFloat, OrderSurvivesWrappingAndAGrowingCapacity) {
    MovingAverageFloat average(3);
    for (int i = 1; i <= 11; ++i) average.AddValue(static_cast<float>(i));
    EXPECT_EQ(average.QueueCount(), 3);
    // The last three of eleven pushes remain. Each has its own weight, so a wrong order changes
    // the result, which a plain average would not reveal.
    EXPECT_FLOAT_EQ(average.GetWeightedAverage(1, true), (9 * 1 + 10 * 2 + 11 * 3) / 6.0f);
    average.SetQueueCapacity(6);
    Push(average, {12, 13, 14});
    EXPECT_EQ(average.QueueCount(), 6);
    EXPECT_FLOAT_EQ(average.GetAverage(), (9 + 10 + 11 + 12 + 13 + 14) / 6.0f);
    EXPECT_FLOAT_EQ(average.GetWeightedAverage(1, true), (9 * 1 + 10 * 2 + 11 * 3 + 12 * 4 + 13 * 5 + 14 * 6) / 21.0f);
    average.SetQueueCapacity(2);
    average.AddValue(15);
    // One push after the capacity drops to 2 discards everything but 14 and 15.
    EXPECT_FLOAT_EQ(average.GetWeightedAverage(1, true), (14 * 1 + 15 * 2) / 3.0f);
    average.ClearValues();
    average.AddValue(4);
    EXPECT_EQ(average.QueueCount(), 1);
    EXPECT_FLOAT_EQ(average.GetAverage(), 2.0f);
}

TEST(MovingAverageFloat, CapacityZeroHoldsNothing) {
    MovingAverageFloat average(0);
    Push(average, {1, 2});
    EXPECT_EQ(average.QueueCount(), 0);
    // The plain average divides a zero sum by a capacity of zero, which is NaN for floats.
    EXPECT_TRUE(std::isnan(average.GetAverage()));
}

TEST(MovingAverageFloat, NegativeCapacityIsRejected) {
    EXPECT_THROW(MovingAverageFloat(-1), Engine::ArgumentOutOfRangeException);
    MovingAverageFloat average(2);
    EXPECT_THROW(average.SetQueueCapacity(-3), Engine::ArgumentOutOfRangeException);
    // The rejected call must leave the earlier capacity in place.
    EXPECT_EQ(average.QueueCapacity(), 2);
}

TEST(MovingAverageVector3, ComponentWiseWithExtremesBySquaredLength) {
    MovingAverageVector3 average(4);
    average.AddValue({1, 0, 0});
    average.AddValue({0, -3, 0});
    average.AddValue({0, 0, 2});
    const Vector3 result = average.GetAverage();
    EXPECT_TRUE(result.ExactlyEquals({0.25f, -0.75f, 0.5f}));
    // The squared lengths are 1, 9 and 4, so the vector with the negative component is the maximum
    // and is returned whole, not component by component.
    EXPECT_TRUE(average.MaxValue().ExactlyEquals({0, -3, 0}));
    // Nothing is shorter than the zero vector it starts from.
    EXPECT_TRUE(average.MinValue().ExactlyEquals(Vector3::zero()));

    const Vector3 weighted = average.GetWeightedAverage(1, true); // weights 1, 2, 3
    // The weights add up to 6. The second vector has weight 2, so y is -3 * 2 / 6, and the third
    // has weight 3, so z is 2 * 3 / 6.
    EXPECT_FLOAT_EQ(weighted.x, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(weighted.y, -6.0f / 6.0f);
    EXPECT_FLOAT_EQ(weighted.z, 6.0f / 6.0f);
}

} // namespace
