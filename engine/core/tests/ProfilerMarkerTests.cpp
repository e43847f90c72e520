// Profiler markers count entries by name, across markers of one name and across threads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/ProfilerMarker.h"

namespace ProfilerMarkerTests {

using namespace Engine;

namespace {

TEST(ProfilerMarker, CountsEntriesAndOpenSectionsByNameAcrossMarkersOfThatName) {
    Profiler::ResetCounts();
    const ProfilerMarker classify("Classifier.Run");
    const ProfilerMarker sameName("Classifier.Run");
    EXPECT_EQ(Profiler::enteredCount("Classifier.Run"), 0);
    EXPECT_EQ(Profiler::enteredCount("Never.Made"), 0);

    classify.Begin();
    sameName.Begin(); // nested, through the other marker
    EXPECT_EQ(Profiler::openCount("Classifier.Run"), 2);
    sameName.End();
    classify.End();
    {
        auto scope = classify.Auto();
        EXPECT_EQ(Profiler::openCount("Classifier.Run"), 1);
    }
    EXPECT_EQ(Profiler::enteredCount("Classifier.Run"), 3);
    EXPECT_EQ(Profiler::openCount("Classifier.Run"), 0);
    EXPECT_EQ(classify.name(), "Classifier.Run");

    Profiler::ResetCounts();
    EXPECT_EQ(Profiler::enteredCount("Classifier.Run"), 0);
}

TEST(ProfilerMarker, BadUseIsRefusedAndChangesNoCount) {
    Profiler::ResetCounts();
    EXPECT_THROW(ProfilerMarker(""), ArgumentException);
    const ProfilerMarker marker("Unbalanced");
    EXPECT_THROW(marker.End(), InvalidOperationException);
    EXPECT_EQ(Profiler::openCount("Unbalanced"), 0);

    // A scope still open across a reset does not drive the count below zero.
    {
        auto scope = marker.Auto();
        Profiler::ResetCounts();
    }
    EXPECT_EQ(Profiler::openCount("Unbalanced"), 0);
    marker.Begin();
    EXPECT_NO_THROW(marker.End());
}

TEST(ProfilerMarkerThreaded, SectionsOnSeveralThreadsAreAllCounted) {
    Profiler::ResetCounts();
    constexpr int kThreads = 4, kEach = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            // Each thread makes its own marker of the shared name, as a worker's static would.
            const ProfilerMarker marker("Worker.Feed");
            for (int i = 0; i < kEach; ++i) auto scope = marker.Auto();
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(Profiler::enteredCount("Worker.Feed"), kThreads * kEach);
    EXPECT_EQ(Profiler::openCount("Worker.Feed"), 0);
}

} // namespace

} // namespace ProfilerMarkerTests
