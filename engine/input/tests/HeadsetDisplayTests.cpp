/*
 * Pins down how the static headset display settings answer requests they can and cannot honour.
 * Frequency requests fail silently, while a bad foveation level or a missing manager throws. The
 * settings outlive a test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/input/HeadsetDisplay.h"

namespace HeadsetDisplayTests {

using Engine::FixedFoveatedRenderingLevel;
using Engine::HeadsetDisplay;

class HeadsetDisplayTest : public ::testing::Test {
protected:
    void SetUp() override { HeadsetDisplay::Reset(); }
    void TearDown() override { HeadsetDisplay::Reset(); }
};

TEST_F(HeadsetDisplayTest, ASupportedRequestSwitchesTheDisplayAndAnUnsupportedOneLeavesIt) {
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 72.0f);
    HeadsetDisplay::RequestDisplayFrequency(90.0f);
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 90.0f);
    // 144 is not yet among the supported frequencies, so the display stays at 90; the same request
    // succeeds once the list below includes it.
    HeadsetDisplay::RequestDisplayFrequency(144.0f);
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 90.0f);
    HeadsetDisplay::SetSupportedDisplayFrequencies({72.0f, 144.0f});
    HeadsetDisplay::RequestDisplayFrequency(144.0f);
    EXPECT_EQ(HeadsetDisplay::displayFrequency(), 144.0f);
    // Refused requests count too: 90, the refused 144 and the accepted 144 make 3.
    EXPECT_EQ(HeadsetDisplay::displayFrequencyRequests(), 3);
}

TEST_F(HeadsetDisplayTest, FoveationAndTheManagersAntiAliasingOption) {
    HeadsetDisplay::SetFixedFoveatedRenderingLevel(FixedFoveatedRenderingLevel::HighTop);
    EXPECT_EQ(HeadsetDisplay::fixedFoveatedRenderingLevel(), FixedFoveatedRenderingLevel::HighTop);
    // The level is checked before it is stored, so HighTop survives the exception.
    EXPECT_THROW(HeadsetDisplay::SetFixedFoveatedRenderingLevel(static_cast<FixedFoveatedRenderingLevel>(5)),
                 Engine::ArgumentOutOfRangeException);
    EXPECT_EQ(HeadsetDisplay::fixedFoveatedRenderingLevel(), FixedFoveatedRenderingLevel::HighTop);

    EXPECT_FALSE(HeadsetDisplay::managerExists());
    EXPECT_THROW(HeadsetDisplay::SetUseRecommendedMSAALevel(true), Engine::InvalidOperationException);
    HeadsetDisplay::SetManagerExists(true);
    HeadsetDisplay::SetUseRecommendedMSAALevel(true);
    EXPECT_TRUE(HeadsetDisplay::useRecommendedMSAALevel());
    HeadsetDisplay::SetManagerExists(false);
    EXPECT_FALSE(HeadsetDisplay::useRecommendedMSAALevel()) << "the option went with its manager";
}

} // namespace HeadsetDisplayTests
