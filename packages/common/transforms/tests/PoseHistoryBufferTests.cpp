#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/transforms/PoseHistoryBuffer.h"
#include "packages/common/transforms/testing/TransformTestSupport.h"

namespace Verrin::Common {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// One step per velocity, oldest first; each step's angular velocity is its velocity times 10, so that the
// two averages can be told apart.
void Write(PoseHistoryBuffer& buffer, std::initializer_list<Vector3> velocities) {
    for (const Vector3& v : velocities) buffer.Update(Vector3(1, 2, 3), Quaternion::identity(), v, v * 10.0f);
}

bool IsNaN(Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

TEST(PoseHistoryBuffer, UpdateWritesTheNextSlotInPlace) {
    PoseHistoryBuffer buffer(3);
    EXPECT_FALSE(PoseHistoryBuffer::IsValid(buffer.GetAtAbsoluteIndex(0)));
    buffer.Update(Vector3(1, 2, 3), Quaternion(0, 1, 0, 0), Vector3(4, 5, 6), Vector3(7, 8, 9));
    const PoseHistoryStep& step = buffer.GetAtAbsoluteIndex(0);
    EXPECT_TRUE(PoseHistoryBuffer::IsValid(step));
    EXPECT_NE(step.TimeInTicks, 0);
    EXPECT_TRUE(step.Position.ExactlyEquals({1, 2, 3}));
    EXPECT_TRUE(step.Rotation.ExactlyEquals(Quaternion(0, 1, 0, 0)));
    EXPECT_TRUE(step.Velocity.ExactlyEquals({4, 5, 6}));
    EXPECT_TRUE(step.AngularVelocity.ExactlyEquals({7, 8, 9}));
    EXPECT_EQ(buffer.CurrentIndex(), 0);

    // Full: the oldest slot is overwritten.
    Write(buffer, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(buffer.CurrentIndex(), 0);
    EXPECT_TRUE(buffer.GetAtAbsoluteIndex(0).Velocity.ExactlyEquals({3, 0, 0}));
}

TEST(PoseHistoryBuffer, TopVelocityPrefersTheNewerOfEqualSpeeds) {
    // Speeds newest first 1, 9, 9, 4 in slots 3, 2, 1, 0.
    PoseHistoryBuffer buffer(4);
    Write(buffer, {{2, 0, 0}, {0, 3, 0}, {3, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(buffer.GetTopVelocity(4, 0), 2);
    EXPECT_EQ(buffer.GetTopVelocity(4, 1), 3);
    EXPECT_EQ(buffer.GetTopVelocity(1, 0), 3);    // only the newest step is looked at
    EXPECT_EQ(buffer.GetTopVelocity(1000, 0), 2); // more frames than slots: the same answer
}

TEST(PoseHistoryBuffer, TopVelocityWithoutACandidateIsTheNextIndex) {
    struct Case {
        int written;
        int forFrames;
        int addFrames;
        int expected;
    };
    // Capacity 4; every written step is at rest, so none is ever chosen.
    const std::vector<Case> cases = {
        {0, 4, 0, 0}, {0, 4, 1, 1}, {0, 4, 3, 3}, {0, 4, 4, 0}, {0, 4, 9, 5}, // wrapped once only
        {0, 0, 2, 2}, {2, 10, 0, 2}, {2, 10, 1, 3}, {4, 4, 1, 1}, {5, 4, 3, 0},
    };
    for (const Case& c : cases) {
        PoseHistoryBuffer buffer(4);
        for (int i = 0; i < c.written; ++i) Write(buffer, {Vector3::zero()});
        EXPECT_EQ(buffer.GetTopVelocity(c.forFrames, c.addFrames), c.expected)
            << c.written << " written, " << c.forFrames << ", " << c.addFrames;
    }
}

TEST(PoseHistoryBuffer, TopVelocityStopsAtANeverWrittenStep) {
    PoseHistoryBuffer buffer(5);
    Write(buffer, {{3, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(buffer.GetTopVelocity(30, 0), 0);
    EXPECT_EQ(buffer.GetTopVelocity(1, 0), 1);
}

TEST(PoseHistoryBuffer, PeakAndAverageGiveTheThrowVelocity) {
    // Slots 0..3 hold speeds 4, 9, 9, 1; the peak is slot 2 and the step before it slot 1.
    PoseHistoryBuffer buffer(4);
    Write(buffer, {{2, 0, 0}, {0, 3, 0}, {3, 0, 0}, {1, 0, 0}});
    const int32_t bound = buffer.GetTopVelocity(4, 1);
    Vector3 velocity, angular;
    buffer.GetAverageVelocities(velocity, angular, 2, bound);
    // ((3, 0, 0) + (0, 3, 0)) / 2, and ten times that.
    EXPECT_TRUE(velocity.ExactlyEquals({1.5f, 1.5f, 0})) << velocity.ToString();
    EXPECT_TRUE(angular.ExactlyEquals({15, 15, 0})) << angular.ToString();
}

TEST(PoseHistoryBuffer, PeakAverageWrapsRoundTheRing) {
    struct Case {
        const char* name;
        std::vector<Vector3> velocities; // oldest first
        int32_t expectedBound;
        Vector3 expectedVelocity;
    };
    const std::vector<Case> cases = {
        // Six steps in four slots: slot 0 holds the fifth (the peak), slot 3 the fourth.
        {"peak in slot 0", {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {6, 0, 0}, {1, 0, 0}}, 1, {4, 0, 0}},
        // The peak in the last slot: its bound wraps to 0.
        {"peak in the last slot", {{1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {5, 0, 0}}, 0, {4, 0, 0}},
        // The peak is the first step ever written: it is averaged alone.
        {"first step is the peak", {{4, 0, 0}, {1, 0, 0}}, 1, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        PoseHistoryBuffer buffer(4);
        for (const Vector3& v : c.velocities) Write(buffer, {v});
        const int32_t bound = buffer.GetTopVelocity(4, 1);
        EXPECT_EQ(bound, c.expectedBound) << c.name;
        Vector3 velocity, angular;
        buffer.GetAverageVelocities(velocity, angular, 2, bound);
        EXPECT_TRUE(velocity.ExactlyEquals(c.expectedVelocity)) << c.name << ": " << velocity.ToString();
        EXPECT_TRUE(angular.ExactlyEquals(c.expectedVelocity * 10.0f)) << c.name << ": " << angular.ToString();
    }
}

TEST(PoseHistoryBuffer, AverageExcludesItsStartFrame) {
    // Slots 0, 1, 2 written; slot 3 never.
    PoseHistoryBuffer buffer(4);
    Write(buffer, {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    struct Case {
        int32_t forFrames;
        int32_t startFrame;
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {2, 2, {1.5f, 0, 0}},  // slots 1 and 0
        {2, -1, {1.5f, 0, 0}}, // -1 is the newest slot, itself left out
        {1, 3, {4, 0, 0}},     // slot 2
        {3, 3, {7.0f / 3.0f, 0, 0}},
        {5, 3, {7.0f / 3.0f, 0, 0}}, // stops at the never-written slot 3
        {2, 1, {1, 0, 0}},           // slot 0, then slot 3 ends the walk
        {2, -2, {3, 0, 0}},          // any other negative start is the last slot: slots 2 and 1
        {2, 4, {0, 0, 0}},           // the first read is slot 3, never written
    };
    for (const Case& c : cases) {
        Vector3 velocity(9, 9, 9), angular(9, 9, 9);
        buffer.GetAverageVelocities(velocity, angular, c.forFrames, c.startFrame);
        EXPECT_TRUE(velocity.ExactlyEquals(c.expected)) << c.forFrames << ", " << c.startFrame << ": " << velocity.ToString();
        EXPECT_TRUE(TransformTest::Near(angular, c.expected * 10.0f, 1e-5f)) << c.forFrames << ", " << c.startFrame;
    }
}

TEST(PoseHistoryBuffer, AverageOfNoStepIsZeroNotNaN) {
    // A grab released at once: one step at rest. The peak search finds nothing and points past the step,
    // so the average reads no step at all.
    PoseHistoryBuffer buffer(10);
    buffer.Update(Vector3(1, 2, 3), Quaternion::identity(), Vector3::zero(), Vector3::zero());
    const int32_t bound = buffer.GetTopVelocity(10, 1);
    Vector3 velocity(5, 5, 5), angular(5, 5, 5);
    buffer.GetAverageVelocities(velocity, angular, 2, bound);
    EXPECT_FALSE(IsNaN(velocity) || IsNaN(angular));
    EXPECT_TRUE(velocity.ExactlyEquals(Vector3::zero()));
    EXPECT_TRUE(angular.ExactlyEquals(Vector3::zero()));

    PoseHistoryBuffer fresh(4);
    fresh.GetAverageVelocities(velocity, angular, 2, -1);
    EXPECT_TRUE(velocity.ExactlyEquals(Vector3::zero()));
    buffer.GetAverageVelocities(velocity, angular, 0, 1);
    EXPECT_TRUE(velocity.ExactlyEquals(Vector3::zero()));
}

TEST(PoseHistoryBuffer, VelocityTrend) {
    PoseHistoryBuffer single(4);
    Write(single, {{3, 0, 0}});
    EXPECT_FLOAT_EQ(single.GetVelocityMagnitudeTrend(-1, -1), 0.0f); // nothing before the only step
    EXPECT_FLOAT_EQ(single.GetVelocityMagnitudeTrend(0, 0), 0.0f);

    // Speeds 1, 4, 16 in slots 0, 1, 2.
    PoseHistoryBuffer buffer(4);
    Write(buffer, {{1, 0, 0}, {2, 0, 0}, {0, 0, 4}});
    struct Case {
        int32_t to;
        int32_t from;
        float expected;
    };
    const std::vector<Case> cases = {
        {-1, -1, 12.0f}, // newest against the one before it
        {1, -1, 3.0f},   {1, 2, -12.0f}, {2, 0, 15.0f},
        {-3, -4, 3.0f},  // negative indices have the length added: slots 1 and 0
        {0, -1, 0.0f},   // from wraps to slot 3, never written
        {3, 2, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(buffer.GetVelocityMagnitudeTrend(c.to, c.from), c.expected) << c.to << ", " << c.from;
    }
}

TEST(PoseHistoryBuffer, IndicesOutsideTheRingThrow) {
    PoseHistoryBuffer buffer(4);
    Write(buffer, {{1, 0, 0}, {2, 0, 0}});
    Vector3 velocity, angular;
    EXPECT_THROW(buffer.GetVelocityMagnitudeTrend(4, 0), Engine::IndexOutOfRangeException);
    EXPECT_THROW(buffer.GetVelocityMagnitudeTrend(-5, 0), Engine::IndexOutOfRangeException);
    EXPECT_THROW(buffer.GetVelocityMagnitudeTrend(1, 7), Engine::IndexOutOfRangeException);
    EXPECT_THROW(buffer.GetAverageVelocities(velocity, angular, 2, 6), Engine::IndexOutOfRangeException);
    EXPECT_NO_THROW(buffer.GetAverageVelocities(velocity, angular, 2, 4));

    PoseHistoryBuffer empty(0);
    EXPECT_THROW(empty.Update(Vector3::zero(), Quaternion::identity(), Vector3::zero(), Vector3::zero()),
                 Engine::IndexOutOfRangeException);
    EXPECT_THROW(empty.GetTopVelocity(1, 0), Engine::IndexOutOfRangeException);
    EXPECT_THROW(empty.GetAverageVelocities(velocity, angular, 1, -1), Engine::IndexOutOfRangeException);
    EXPECT_THROW(PoseHistoryBuffer(-1), Engine::ArgumentOutOfRangeException);
}

TEST(PoseHistoryBuffer, TryTopVelocityReportsWhenNothingMoves) {
    // The last four steps are at rest while the oldest slot (the next write slot) still moves.
    PoseHistoryBuffer buffer(5);
    Write(buffer, {{8, 0, 0}, Vector3::zero(), Vector3::zero(), Vector3::zero(), Vector3::zero()});
    int32_t index = -1;
    EXPECT_FALSE(buffer.TryGetTopVelocity(4, index));
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(buffer.TryGetTopVelocity(5, index));
    EXPECT_EQ(index, 0);
}

} // namespace
} // namespace Verrin::Common
