// Leaving the program with platform state alive: scene content that reports as it goes must find the
// platform services still there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Permission.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// Sends the scene's exit with the device it ran on when it goes, as a scene's analytics handler does.
class ExitReporter final : public SceneComponent {
public:
    ~ExitReporter() override {
        std::string device = DeviceInfo::deviceModel();
        if (!AnalyticsService::isInitialized()) return;
        AnalyticsService::RecordEvent(AnalyticsEvent("SceneExited").Add("Device", std::move(device)));
    }
};

// A program's whole life in a child process, left through exit() (which runs the static destructors, as
// returning from main does). The scene comes first, so the engine's state owner is made before the service.
[[noreturn]] void RunAndExit(bool started) {
    Log::SetEchoToStderr(false);
    SceneObject::Create("Handler")->AddComponent<ExitReporter>();
    DeviceInfo::SetDeviceModel("A headset with a rather long model name");
    const auto recorder = AnalyticsService::AttachRecorder();
    AnalyticsService::SetInitializationFrames(started ? 1 : 100); // else still starting at the end
    AnalyticsService::InitializeAsync("production");
    FrameLoop::Step(0.02f);
    if (started) {
        AnalyticsService::StartDataCollection();
        for (int i = 0; i < 3; ++i) AnalyticsService::RecordEvent(AnalyticsEvent("SceneEntered").Add("SceneName", std::string("Tower")));
    }
    // A permission request still waiting for the system's answer.
    Permission::SetRequestAnswer(PermissionAnswer::Granted, 100);
    Permission::RequestUserPermission(Permission::Microphone);
    FrameLoop::Step(0.02f);
    std::exit(0);
}

TEST(PlatformTeardownDeathTest, LeavingTheProgramWithPendingAnalyticsExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(true), ::testing::ExitedWithCode(0), "") << "a started service with events";
    EXPECT_EXIT(RunAndExit(false), ::testing::ExitedWithCode(0), "") << "a start-up in progress";
}

} // namespace
} // namespace Engine
