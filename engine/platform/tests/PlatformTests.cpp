#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        AnalyticsService::Reset();
        DeviceInfo::Reset();
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override { Application::Reset(); }
};

TEST_F(PlatformFixture, DeviceInfoDefaultsAndScriptedValues) {
    EXPECT_EQ(DeviceInfo::appVersion(), "0.1.0");
    EXPECT_STREQ(DeviceInfo::installModeName(), "DeveloperBuild");
    EXPECT_EQ(DeviceInfo::installerName(), "");
    DeviceInfo::SetDeviceModel("Oculus Quest");
    DeviceInfo::SetInstallMode(ApplicationInstallMode::Store);
    DeviceInfo::SetInstallerName("com.android.vending");
    EXPECT_EQ(DeviceInfo::deviceModel(), "Oculus Quest");
    EXPECT_STREQ(DeviceInfo::installModeName(), "Store");
    EXPECT_EQ(DeviceInfo::installerName(), "com.android.vending");

    EXPECT_EQ(DeviceInfo::systemMemorySize(), 16384);
#ifdef NDEBUG
    EXPECT_FALSE(DeviceInfo::isDevelopmentBuild());
#else
    EXPECT_TRUE(DeviceInfo::isDevelopmentBuild());
#endif
    DeviceInfo::SetSystemMemorySize(4096);
    DeviceInfo::SetDevelopmentBuild(false);
    EXPECT_EQ(DeviceInfo::systemMemorySize(), 4096);
    EXPECT_FALSE(DeviceInfo::isDevelopmentBuild());
    EXPECT_THROW(DeviceInfo::SetSystemMemorySize(0), ArgumentOutOfRangeException);
    EXPECT_EQ(DeviceInfo::systemMemorySize(), 4096);
}

TEST_F(PlatformFixture, StartsAFrameLaterAndSendsOnlyWhileCollecting) {
    auto start = AnalyticsService::InitializeAsync("production");
    EXPECT_TRUE(start->keepWaiting());
    EXPECT_FALSE(AnalyticsService::isInitialized());
    EXPECT_THROW(AnalyticsService::RecordEvent("Early"), InvalidOperationException);
    EXPECT_EQ(AnalyticsService::InitializeAsync("production"), start); // shared while in progress
    FrameLoop::Step(0.5f);
    EXPECT_FALSE(start->keepWaiting());
    EXPECT_TRUE(start->succeeded());
    EXPECT_EQ(AnalyticsService::environment(), "production");

    const auto recorder = AnalyticsService::AttachRecorder();
    AnalyticsService::RecordEvent(AnalyticsEvent("SceneEntered").Add("SceneName", std::string("Tower")));
    AnalyticsService::StartDataCollection();
    AnalyticsService::RecordEvent(AnalyticsEvent("UserOptedOut").Add("OptedOut", true));
    AnalyticsService::StopDataCollection();
    AnalyticsService::RecordEvent("RealityModeOptIn");

    const auto& all = recorder->events();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[0].sent);
    EXPECT_TRUE(all[1].sent);
    EXPECT_FALSE(all[2].sent);
    EXPECT_EQ(all[1].frame, 1);
    EXPECT_NEAR(all[1].realtime, 0.5, 1e-9);
    const auto sent = recorder->sentEvents();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "UserOptedOut");
    ASSERT_NE(sent[0].Find("OptedOut"), nullptr);
    EXPECT_EQ(std::get<bool>(*sent[0].Find("OptedOut")), true);
    EXPECT_EQ(AnalyticsService::userId(), "local-user");
    EXPECT_THROW(AnalyticsService::RecordEvent(AnalyticsEvent()), ArgumentException);
}

// The service keeps counts and the latest event only; a recorder keeps the newest events it has room for.
TEST_F(PlatformFixture, TheServiceKeepsNoHistoryAndARecorderIsBounded) {
    AnalyticsService::SetInitializationFrames(0);
    AnalyticsService::InitializeAsync("production");
    AnalyticsService::StartDataCollection();
    AnalyticsService::RecordEvent("BeforeAnyRecorder");
    EXPECT_EQ(AnalyticsService::recordedEventCount(), 1u);
    ASSERT_TRUE(AnalyticsService::lastEvent().has_value());
    EXPECT_EQ(AnalyticsService::lastEvent()->event.name, "BeforeAnyRecorder");

    const auto small = AnalyticsService::AttachRecorder(2);
    auto gone = AnalyticsService::AttachRecorder();
    gone.reset(); // detached: nothing more is kept for it
    for (const char* name : {"First", "Second", "Third"}) AnalyticsService::RecordEvent(name);
    AnalyticsService::StopDataCollection();
    AnalyticsService::RecordEvent("Unsent");

    ASSERT_EQ(small->events().size(), 2u) << "the service kept nothing from before the recorder";
    EXPECT_EQ(small->events()[0].event.name, "Third");
    EXPECT_EQ(small->events()[1].event.name, "Unsent");
    EXPECT_EQ(small->dropped(), 2u);
    ASSERT_EQ(small->sentEvents().size(), 1u);
    EXPECT_EQ(small->sentEvents()[0].name, "Third");
    EXPECT_EQ(AnalyticsService::recordedEventCount(), 5u);
    EXPECT_EQ(AnalyticsService::sentEventCount(), 4u);
    EXPECT_EQ(AnalyticsService::lastEvent()->event.name, "Unsent");
    EXPECT_FALSE(AnalyticsService::lastEvent()->sent);

    small->Clear();
    EXPECT_TRUE(small->events().empty());
    EXPECT_EQ(small->dropped(), 0u);
    AnalyticsService::Reset(); // a fresh service; the recorder stays attached
    EXPECT_EQ(AnalyticsService::recordedEventCount(), 0u);
    EXPECT_FALSE(AnalyticsService::lastEvent().has_value());
    AnalyticsService::SetInitializationFrames(0);
    AnalyticsService::InitializeAsync("production");
    AnalyticsService::RecordEvent("AfterReset");
    ASSERT_EQ(small->events().size(), 1u);
    EXPECT_THROW(AnalyticsService::AttachRecorder(0), ArgumentOutOfRangeException);
}

TEST_F(PlatformFixture, ScriptedStartUpDelaysAndFailures) {
    AnalyticsService::SetInitializationFrames(0);
    EXPECT_TRUE(AnalyticsService::InitializeAsync("production")->succeeded());

    AnalyticsService::Reset();
    AnalyticsService::SetInitializationFrames(3);
    AnalyticsService::SetInitializationFailure("no network");
    auto start = AnalyticsService::InitializeAsync("production");
    FrameLoop::Step(0.02f);
    FrameLoop::Step(0.02f);
    EXPECT_FALSE(start->isDone());
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(start->isDone());
    EXPECT_FALSE(start->succeeded());
    EXPECT_EQ(start->error(), "no network");
    EXPECT_FALSE(AnalyticsService::isInitialized());
    EXPECT_THROW(AnalyticsService::StartDataCollection(), InvalidOperationException);
    EXPECT_THROW(AnalyticsService::InitializeAsync(""), ArgumentException);
    EXPECT_THROW(AnalyticsService::SetInitializationFrames(-1), ArgumentOutOfRangeException);
}

} // namespace
} // namespace Engine
