#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/Application.h"
#include "game/flow/OVRMisc.h"
#include "game/flow/PlatformProvider.h"
#include "game/flow/TimeScale.h"

namespace FlowServicesTests {

using namespace Verrin::WildWeave;

namespace {

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::HeadsetRuntime::Reset();
        Engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Engine::HeadsetRuntime::Reset();
        Engine::Application::Reset();
    }
};

} // namespace

// A headset over a PC link (4101 to 4103) is the same headset as the standalone one.
TEST_F(FlowTest, ProviderMapsTheHeadsetModel) {
    using Quest = OVRMisc::QuestPlatform;
    const struct {
        int32_t type;
        Quest quest;
        Platform platform;
    } cases[] = {{8, Quest::Quest1, Platform::Quest1},      {4101, Quest::Quest1, Platform::Quest1},
                 {9, Quest::Quest2, Platform::Quest2},      {4102, Quest::Quest2, Platform::Quest2},
                 {10, Quest::QuestPro, Platform::QuestPro}, {4103, Quest::QuestPro, Platform::QuestPro},
                 {0, Quest::None, Platform{}},              {11, Quest::None, Platform{}},
                 {4100, Quest::None, Platform{}},           {4104, Quest::None, Platform{}},
                 {-1, Quest::None, Platform{}}};
    PlatformProvider provider;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Engine::HeadsetRuntime::Feed().headsetType = c.type;
        Engine::HeadsetRuntime::Latch();
        EXPECT_EQ(OVRMisc::Platform(), c.quest);
        EXPECT_EQ(OVRMisc::IsQuest1(), c.quest == Quest::Quest1);
        EXPECT_EQ(OVRMisc::IsQuest2(), c.quest == Quest::Quest2);
        EXPECT_EQ(OVRMisc::IsQuestPro(), c.quest == Quest::QuestPro);
        EXPECT_EQ(OVRMisc::AsPlatform(c.quest), c.platform);
        EXPECT_EQ(provider.CurrentPlatform(), c.platform);
        EXPECT_FALSE(provider.IsSteamDeck());
    }
}

TEST_F(FlowTest, TimeScaleRaisesOnEverySetAndOnlyAResetThatWithdraws) {
    TimeScale timeScale;
    std::vector<float> seen;
    timeScale.SubscribeScaleChangedEvent(
        ScaleChangedEventHandler::FromLambda(&seen, [&](TimeScale& t) { seen.push_back(t.Scale()); }));
    timeScale.Reset();
    EXPECT_TRUE(seen.empty());
    timeScale.SetScale(0.5f);
    timeScale.SetScale(0.5f);
    EXPECT_TRUE(timeScale.IsOverriding());
    timeScale.Reset();
    timeScale.Reset();
    EXPECT_FALSE(timeScale.IsOverriding());
    EXPECT_EQ(timeScale.Scale(), 1.0f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.5f, 1.0f}));

    // The flag alone raises nothing, and a Reset then withdraws whatever scale is stored.
    timeScale.SetIsOverriding(true);
    EXPECT_EQ(seen.size(), 3u);
    timeScale.Reset();
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.5f, 1.0f, 1.0f}));
}

// The engine's clock takes 0 to 100: anything else is refused before it is stored or announced.
TEST_F(FlowTest, TimeScaleRefusesScalesTheClockCannotTake) {
    TimeScale timeScale;
    int raised = 0;
    timeScale.SubscribeScaleChangedEvent(ScaleChangedEventHandler::FromLambda(&raised, [&](TimeScale&) { ++raised; }));
    for (const float bad : {-0.001f, 100.5f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(timeScale.SetScale(bad), Engine::ArgumentOutOfRangeException);
        EXPECT_EQ(timeScale.Scale(), 1.0f);
        EXPECT_FALSE(timeScale.IsOverriding());
    }
    EXPECT_EQ(raised, 0);
    timeScale.SetScale(0.0f);
    timeScale.SetScale(100.0f);
    EXPECT_EQ(raised, 2);
}

// A wish set from another thread is refused in debug builds: no change, no event; the main thread still may.
TEST(TimeScaleThreaded, AnotherThreadIsRefusedAndNothingIsRaised) {
#ifdef NDEBUG
    GTEST_SKIP() << "The main-thread checks are compiled only into debug builds.";
#else
    TimeScale timeScale;
    std::vector<float> seen;
    timeScale.SubscribeScaleChangedEvent(
        ScaleChangedEventHandler::FromLambda(&seen, [&](TimeScale& t) { seen.push_back(t.Scale()); }));
    std::string refused;
    std::thread worker([&] {
        try {
            timeScale.SetScale(0.25f);
        } catch (const Engine::InvalidOperationException& e) {
            refused = e.what();
        }
    });
    worker.join();
    EXPECT_EQ(refused, "TimeScale::SetScale can only be called from the main thread.");
    EXPECT_FALSE(timeScale.IsOverriding());
    EXPECT_EQ(timeScale.Scale(), 1.0f);
    EXPECT_TRUE(seen.empty());

    timeScale.SetScale(0.25f);
    EXPECT_EQ(seen, std::vector<float>{0.25f});
#endif
}

} // namespace FlowServicesTests
