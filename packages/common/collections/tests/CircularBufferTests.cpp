/*
 * Pins down a ring of fixed size whose slots can be reached in two ways: by absolute position, and
 * by an index relative to the oldest slot. Add writes at NextIndex and moves it on, so the
 * relative view shifts with each add while the absolute one stays put. Emptiness is a flag tied to
 * Clear, not a count of the values held. The expected numbers therefore depend on the order of the
 * Add, StepForward and Clear calls before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "packages/common/collections/CircularBuffer.h"

namespace CircularBufferTests {

using namespace Verrin::Common;

static_assert(std::is_base_of_v<CircularBuffer<>, CircularBuffer<int>>);

TEST(CircularBuffer, FourAddsIntoThreeSlotsOverwriteTheOldest) {
    CircularBuffer<std::string> ring(3);
    for (const char* s : {"a", "b", "c", "d"}) ring.Add(s);

    EXPECT_EQ(ring.GetAtAbsoluteIndex(0), "d");
    EXPECT_EQ(ring.GetAtAbsoluteIndex(1), "b");
    EXPECT_EQ(ring.GetAtAbsoluteIndex(2), "c");
    EXPECT_EQ(ring.NextIndex(), 1);
    EXPECT_EQ(ring.CurrentIndex(), 0);
    EXPECT_EQ(ring.GetLastIndex(), 0);
    // Relative index i maps to slot (NextIndex + i) mod 3. NextIndex is 1 here, so ring[0] is slot
    // 1 and ring[2] wraps to slot 0, as does ring[-1].
    EXPECT_EQ(ring[0], "b");
    EXPECT_EQ(ring[1], "c");
    EXPECT_EQ(ring[2], "d");
    EXPECT_EQ(ring[-1], "d");
    EXPECT_EQ(ring.GetOldest(), "b");
    EXPECT_EQ(ring.GetNewest(), "d");
    EXPECT_EQ(ring.Length(), 3);
}

TEST(CircularBuffer, SlotsNeverWrittenHoldDefaults) {
    CircularBuffer<std::string> ring(3);
    ring.Add("a");
    EXPECT_EQ(ring.CurrentIndex(), 0);
    EXPECT_EQ(ring.NextIndex(), 1);
    EXPECT_EQ(ring[0], "");
    EXPECT_EQ(ring[2], "a");
    CircularBuffer<int> fresh(2);
    EXPECT_EQ(fresh.CurrentIndex(), 1); // before any add the newest is the last slot
}

TEST(CircularBuffer, AddHandsOutTheSlotByReference) {
    CircularBuffer<int> ring(2);
    ring.Add() = 5;
    ring.Add() = 6;
    int& reused = ring.Add(); // the oldest slot, still holding its old value
    EXPECT_EQ(reused, 5);
    reused = 7;
    EXPECT_EQ(ring.GetAtAbsoluteIndex(0), 7);
    ring[0] = 9; // the oldest is now slot 1
    EXPECT_EQ(ring.GetAtAbsoluteIndex(1), 9);
}

TEST(CircularBuffer, AbsoluteIndexWrapsBothWays) {
    CircularBuffer<int> ring(4);
    // Writing through an absolute index does not move NextIndex, so relative and absolute indices
    // still coincide below. Index -6 wraps to slot 2, and INT32_MAX leaves remainder 3.
    for (int i = 0; i < 4; ++i) ring.GetAtAbsoluteIndex(i) = i * 10;
    EXPECT_EQ(ring.GetAtAbsoluteIndex(-1), 30);
    EXPECT_EQ(ring.GetAtAbsoluteIndex(9), 10);
    EXPECT_EQ(ring.GetAtAbsoluteIndex(-6), 20);
    EXPECT_EQ(ring[INT32_MAX], ring.GetAtAbsoluteIndex(3)); // no overflow on large relative indices
}

TEST(CircularBuffer, StepForwardMovesWithoutWriting) {
    CircularBuffer<int> ring(2);
    ring.Add(4);
    ring.StepForward();
    EXPECT_EQ(ring.NextIndex(), 0);
    // The step made slot 1 the newest although nothing was stored there, so it reads as the
    // default 0.
    EXPECT_EQ(ring.GetNewest(), 0);
    EXPECT_EQ(ring.GetOldest(), 4);
}

TEST(CircularBuffer, ClearResetsOnceAndIsEmptyOnlyUntilTheNextAdd) {
    CircularBuffer<int> ring(3);
    // A new ring does not report itself empty; the flag is set by Clear alone.
    EXPECT_FALSE(ring.IsEmpty());
    ring.Add(1);
    ring.Add(2);
    ring.Clear();
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(ring.NextIndex(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ring.GetAtAbsoluteIndex(i), 0);

    // A second clear is skipped: a slot written directly meanwhile survives it.
    ring.GetAtAbsoluteIndex(2) = 8;
    ring.Clear();
    EXPECT_EQ(ring.GetAtAbsoluteIndex(2), 8);

    ring.Add(3);
    EXPECT_FALSE(ring.IsEmpty());
    // The add ended the cleared state, so this clear does its work and wipes the 8 that survived
    // the skipped one.
    ring.Clear();
    EXPECT_EQ(ring.GetAtAbsoluteIndex(2), 0);
    ring.StepForward();
    EXPECT_FALSE(ring.IsEmpty());
}

TEST(CircularBuffer, SizeZeroFailsOnEverySlotAccess) {
    CircularBuffer<int> ring(0);
    EXPECT_EQ(ring.Length(), 0);
    EXPECT_THROW(ring.Add(), Engine::IndexOutOfRangeException);
    EXPECT_THROW(ring.Add(1), Engine::IndexOutOfRangeException);
    EXPECT_THROW(ring[0], Engine::IndexOutOfRangeException);
    EXPECT_THROW(ring.GetAtAbsoluteIndex(0), Engine::IndexOutOfRangeException);
    EXPECT_THROW(ring.GetNewest(), Engine::IndexOutOfRangeException);
    EXPECT_THROW(ring.GetOldest(), Engine::IndexOutOfRangeException);
    EXPECT_THROW(CircularBuffer<int>(-1), Engine::ArgumentOutOfRangeException);
}

namespace {
// A derived ring reads the slots directly, as the pose history does.
class History : public CircularBuffer<int> {
public:
    using CircularBuffer<int>::CircularBuffer;
    int Sum() const {
        int sum = 0;
        for (int v : Buffer) sum += v;
        return sum;
    }
};
} // namespace

TEST(CircularBuffer, DerivedRingsSeeTheSlots) {
    History history(3);
    history.Add(1);
    history.Add(2);
    history.Add(3);
    history.Add(4);
    // The fourth add replaced the 1 in slot 0, leaving 4 + 2 + 3.
    EXPECT_EQ(history.Sum(), 9);
}

} // namespace CircularBufferTests
