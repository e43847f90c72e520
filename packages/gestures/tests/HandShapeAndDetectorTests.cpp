#include <gtest/gtest.h>

#include <cmath>

#include "packages/gestures/HandGestureSO.h"

namespace {

using Verrin::Gestures::HandGestureSO;

TEST(HandGestureSOTest, FingerClosenessInsideAboveAndBelowItsRange) {
    struct Case {
        float min, max, curl, closeness;
    };
    const Case cases[] = {
        {0.5f, 0.8f, 0.65f, 1.0f}, {0.5f, 0.8f, 0.5f, 1.0f}, {0.5f, 0.8f, 0.9f, 0.5f},
        // Below the range the curl is measured against the maximum.
        {0.5f, 0.8f, 0.4f, 0.5f}, {0.2f, 1.0f, 1.0f, 1.0f}, {0.2f, 1.0f, 0.1f, 0.1f},
        {0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        HandGestureSO::FingerRange range{true, {c.min, c.max}};
        EXPECT_NEAR(HandGestureSO::Closeness(range, c.curl), c.closeness, 1e-5f)
            << "[" << c.min << ", " << c.max << "] curl " << c.curl;
    }
    EXPECT_EQ(HandGestureSO::Closeness({false, {0.0f, 1.0f}}, 0.5f), 0.0f);
}

TEST(HandGestureSOTest, ResemblanceAveragesTheEnabledFingersOnly) {
    HandGestureSO gesture("Thumb and index");
    gesture._thumbRange = {true, {0.0f, 0.2f}};
    gesture._indexRange = {true, {0.5f, 0.8f}};
    Verrin::Input::FingerCurls curls;
    curls.Values = {0.1f, 0.9f, 0.0f, 0.0f, 0.0f};
    EXPECT_NEAR(gesture.Resemblance(curls), 0.75f, 1e-5f);

    HandGestureSO none("None");
    EXPECT_TRUE(std::isnan(none.Resemblance(curls)));
}

} // namespace
