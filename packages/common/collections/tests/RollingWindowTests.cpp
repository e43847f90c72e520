/*
 * Checks a window of timestamped floats: what it trims, how it samples and enumerates, and the
 * extreme, average and velocity helpers built on it. Entries go in as (time, value) but come out
 * of enumeration as (value, time), so the expected lists read the other way round from the input
 * lists. Several tests hold an enumerator across a change to the window, because a successful
 * change must make it fail while a rejected one must not.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "packages/common/collections/RollingWindowFloat.h"
#include "packages/common/collections/RollingWindowFloatExtensions.h"

namespace {

using Verrin::Common::RollingWindowFloat;
using Pairs = std::vector<std::pair<float, float>>;

// Works on the window itself as well as on its entry and sample enumerators, since it needs no
// more than range iteration.
template <class E>
Pairs Collect(const E& enumerator) {
    Pairs out;
    for (const auto& pair : enumerator) out.push_back(pair);
    return out;
}

// Adds the pairs in the order given, so their times must not decrease. Trimming already happens
// during these adds, and the result may hold fewer entries than were listed.
RollingWindowFloat Window(float duration, std::initializer_list<std::pair<float, float>> timeValues) {
    RollingWindowFloat window(duration, 8);
    for (auto [time, value] : timeValues) window.Add(time, value);
    return window;
}

TEST(RollingWindow, TrimmingKeepsTheLastEntryAtOrBeforeTheSpanStart) {
    // After 1.2 the span starts at 0.2, so the entry at 0 stays as the last one before it. Adding
    // 1.6 moves the start to 0.6; now 0.5 fills that role and the entry at 0 is dropped, which
    // leaves the count at 3.
    RollingWindowFloat window = Window(1, {{0, 0}, {0.5f, 5}, {1.2f, 12}});
    EXPECT_EQ(window.Count(), 3);
    window.Add(1.6f, 16);
    EXPECT_EQ(window.Count(), 3);
    EXPECT_EQ(Collect(window.GetEnumerator(-10, 10)), (Pairs{{5, 0.5f}, {12, 1.2f}, {16, 1.6f}}));
    // The span start lies between the first two kept entries and can still be sampled.
    EXPECT_NEAR(window.Sample(0.6f), 6.0f, 1e-5f);
    // The default enumeration is the span itself.
    EXPECT_EQ(Collect(window), (Pairs{{12, 1.2f}, {16, 1.6f}}));
}

TEST(RollingWindow, DurationIsClampedAndTrimsAtOnce) {
    RollingWindowFloat window = Window(10, {{0.5f, 5}, {1.2f, 12}, {1.6f, 16}});
    // A negative duration becomes 0, so the span shrinks to the newest time, 1.6, and the two
    // older entries go at once, without waiting for the next add.
    window.SetDuration(-1);
    EXPECT_EQ(window.Duration(), 0.0f);
    EXPECT_EQ(window.Count(), 1);
    EXPECT_EQ(window.Sample(0), 16.0f);
    EXPECT_EQ(RollingWindowFloat(-2, 0).Duration(), 0.0f);
}

TEST(RollingWindow, TimestampsMustNotGoBack) {
    RollingWindowFloat window = Window(5, {{1, 10}, {2, 20}});
    auto before = window.GetEnumerator(0, 5);
    try {
        window.Add(1.5f, 15);
        ADD_FAILURE() << "no error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Timestamps must be non-decreasing.");
        EXPECT_EQ(e.ParamName(), "time");
    }
    EXPECT_EQ(window.Count(), 2);
    // A rejected add is no modification.
    EXPECT_EQ(Collect(before), (Pairs{{10, 1}, {20, 2}}));
    // A time equal to the newest one is accepted; only a smaller one is refused.
    window.Add(2, 21);
    EXPECT_EQ(window.Count(), 3);
}

TEST(RollingWindow, SampleInterpolatesBetweenNeighbours) {
    // Two entries share time 2. Sampling exactly at 2 gives the first, 20, while sampling at 3
    // starts from the second: halfway from 30 to 50 is 40. Times outside the entries take the
    // nearest end value.
    RollingWindowFloat window = Window(10, {{1, 10}, {2, 20}, {2, 30}, {4, 50}});
    const struct {
        float time;
        float expected;
    } cases[] = {{1.25f, 12.5f}, {0.5f, 10}, {1, 10}, {2, 20}, {3, 40}, {4, 50}, {9, 50}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(window.Sample(c.time), c.expected) << "time " << c.time;

    RollingWindowFloat single = Window(1, {{3, 7}});
    EXPECT_EQ(single.Sample(-100), 7.0f);
    EXPECT_EQ(single.Sample(100), 7.0f);
}

TEST(RollingWindow, SamplingAnEmptyWindowFails) {
    RollingWindowFloat window(1, 0);
    try {
        window.Sample(0);
        ADD_FAILURE() << "no error";
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot sample an empty RollingWindow.");
    }
    // Only sampling fails on an empty window; enumerating it, or asking for zero samples, just
    // yields nothing.
    EXPECT_TRUE(Collect(window).empty());
    EXPECT_TRUE(Collect(window.SampleRange(0, 1, 0)).empty());
}

TEST(RollingWindow, EnumerationIncludesBothEndsInStoredOrder) {
    RollingWindowFloat window = Window(10, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(Collect(window.GetEnumerator(1, 2)), (Pairs{{1, 1}, {2, 2}}));
    EXPECT_EQ(Collect(window.GetEnumerator(1.5f, 1.7f)), Pairs{});
    EXPECT_EQ(Collect(window.GetEnumerator(2, 1)), Pairs{});
    // An enumerator hands out copies: walking one leaves the other where it was.
    auto e = window.GetEnumerator(0, 3);
    ASSERT_TRUE(e.MoveNext());
    // The copy is taken while e stands on the entry at 0, so each of the two must reach the entry
    // at 1 by its own step.
    auto copy = e.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().second, 1.0f);
    ASSERT_TRUE(copy.MoveNext());
    EXPECT_EQ(copy.Current().second, 1.0f);
}

TEST(RollingWindow, SampleRangeSpacesSamplesEvenlyFromStartToEnd) {
    RollingWindowFloat window = Window(10, {{0, 0}, {1, 10}});
    // Samples lie (end - start) / (count - 1) apart, here 0.5. A count of 1 gives the start alone,
    // and a reversed range is walked backwards.
    EXPECT_EQ(Collect(window.SampleRange(0, 1, 3)), (Pairs{{0, 0}, {5, 0.5f}, {10, 1}}));
    EXPECT_EQ(Collect(window.SampleRange(0, 1, 1)), (Pairs{{0, 0}}));
    EXPECT_EQ(Collect(window.SampleRange(0, 1, 0)), Pairs{});
    EXPECT_EQ(Collect(window.SampleRange(0, 1, -2)), Pairs{});
    EXPECT_EQ(Collect(window.SampleRange(1, 0, 2)), (Pairs{{10, 1}, {0, 0}}));
}

TEST(RollingWindow, ChangingTheWindowInvalidatesItsEnumerators) {
    // Generic because entry and sample enumerators are different types; both must report the
    // change from MoveNext.
    auto expectModified = [](auto& enumerator) {
        try {
            enumerator.MoveNext();
            ADD_FAILURE() << "no error";
        } catch (const Engine::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Collection was modified.");
        }
    };
    RollingWindowFloat window = Window(1, {{0, 0}, {0.5f, 1}});
    // Both enumerators are made before the same add, so one change has to invalidate the two kinds
    // together.
    auto entries = window.GetEnumerator();
    auto samples = window.SampleRange(0, 1, 4);
    window.Add(0.7f, 2);
    expectModified(entries);
    expectModified(samples);

    auto afterAdd = window.GetEnumerator();
    window.SetDuration(0); // trims
    expectModified(afterAdd);

    auto beforeClear = window.GetEnumerator();
    window.Clear();
    expectModified(beforeClear);
    EXPECT_EQ(window.Count(), 0);
}

TEST(RollingWindowFloatExtensions, ExtremesInARange) {
    RollingWindowFloat window = Window(10, {{0, 3}, {1, 7}, {2, -2}, {3, 7}, {4, -2}, {5, 9}});
    EXPECT_EQ(GetMaximum(window, 0, 4), std::make_pair(7.0f, 1.0f)); // the earliest of equal values
    EXPECT_EQ(GetMinimum(window, 0, 4), std::make_pair(-2.0f, 2.0f));
    EXPECT_EQ(GetMaximum(window, 0, 5), std::make_pair(9.0f, 5.0f));
    // No entry lies between 5.5 and 6, so the result is the lowest float for a maximum, the
    // highest for a minimum, and a time of -1.
    EXPECT_EQ(GetMaximum(window, 5.5f, 6), std::make_pair(-3.4028235e38f, -1.0f));
    EXPECT_EQ(GetMinimum(window, 5.5f, 6), std::make_pair(3.4028235e38f, -1.0f));
}

TEST(RollingWindowFloatExtensions, AverageOfSamples) {
    RollingWindowFloat window = Window(10, {{0, 0}, {2, 4}});
    EXPECT_FLOAT_EQ(GetAverage(window, 0, 2, 5), 2.0f); // 0, 1, 2, 3, 4
    // A single sample is taken at the start, where the value is 0; the end does not count.
    EXPECT_FLOAT_EQ(GetAverage(window, 0, 2, 1), 0.0f);
    EXPECT_EQ(GetAverage(window, 0, 2, 0), 0.0f);
}

TEST(RollingWindowFloatExtensions, AverageVelocity) {
    RollingWindowFloat window = Window(10, {{0, 0}, {1, 3}, {2, 4}});
    EXPECT_FLOAT_EQ(GetAverageVelocity(window, 0, 2, 3), 2.0f); // slopes 3 and 1
    // The whole range lies on the first segment, so each of the ten slopes is about 3; the
    // tolerance absorbs the rounding of the 0.1 steps.
    EXPECT_NEAR(GetAverageVelocity(window, 0, 1, 11), 3.0f, 1e-4f);
    // Samples that do not move forward in time are skipped; fewer than two accepted give 0.
    EXPECT_EQ(GetAverageVelocity(window, 1, 1, 5), 0.0f);
    // Here the samples run at times 2, 1, 0, so after the first none moves forward.
    EXPECT_EQ(GetAverageVelocity(window, 2, 0, 3), 0.0f);
    EXPECT_EQ(GetAverageVelocity(window, 0, 2, 1), 0.0f);
}

} // namespace
