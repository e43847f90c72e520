#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Permission.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

class PermissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Log::SetEchoToStderr(false);
        Permission::Reset();
        Time::SetClock(std::make_shared<ManualClock>());
    }
    void TearDown() override { Application::Reset(); }

    PermissionCallbacks Heard() {
        using Callback = Delegate<void(const std::string&)>;
        PermissionCallbacks callbacks;
        callbacks.PermissionGranted = Callback::FromLambda(this, [this](const std::string& p) { answers.push_back("granted " + p); });
        callbacks.PermissionDenied = Callback::FromLambda(&answers, [this](const std::string& p) { answers.push_back("denied " + p); });
        callbacks.PermissionDeniedAndDontAskAgain =
            Callback::FromLambda(&callbacks, [this](const std::string& p) { answers.push_back("never " + p); });
        return callbacks;
    }

    std::vector<std::string> answers;
};

TEST_F(PermissionTest, TheSystemAnswersLaterWithTheScriptedAnswer) {
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Microphone));
    Permission::RequestUserPermission(Permission::Microphone, Heard());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    EXPECT_EQ(Permission::pendingRequestCount(), 1);
    FrameLoop::Step(0.02f);
    EXPECT_EQ(answers, std::vector<std::string>{"granted android.permission.RECORD_AUDIO"});
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Microphone));
    EXPECT_EQ(Permission::pendingRequestCount(), 0);

    const struct {
        PermissionAnswer answer;
        const char* heard;
    } cases[] = {{PermissionAnswer::Denied, "denied camera"}, {PermissionAnswer::DeniedAndDontAskAgain, "never camera"}};
    for (const auto& c : cases) {
        answers.clear();
        Permission::SetRequestAnswer(c.answer, 3);
        Permission::RequestUserPermission("camera", Heard());
        FrameLoop::Step(0.02f);
        FrameLoop::Step(0.02f);
        EXPECT_TRUE(answers.empty()) << c.heard;
        FrameLoop::Step(0.02f);
        EXPECT_EQ(answers, std::vector<std::string>{c.heard});
        EXPECT_FALSE(Permission::HasUserAuthorizedPermission("camera"));
    }
    EXPECT_EQ(Permission::requestCount(), 3);
}

TEST_F(PermissionTest, AfterDontAskAgainTheSystemRefusesWithoutAskingUntilTheSettingsGrantIt) {
    Permission::SetRequestAnswer(PermissionAnswer::DeniedAndDontAskAgain);
    Permission::RequestUserPermission(Permission::Microphone, Heard());
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(Permission::isNeverAsked(Permission::Microphone));
    EXPECT_FALSE(Permission::isNeverAsked("camera")) << "per permission";

    // The user would say yes now, but is not asked.
    Permission::SetRequestAnswer(PermissionAnswer::Granted);
    Permission::RequestUserPermission(Permission::Microphone, Heard());
    Permission::RequestUserPermission("camera", Heard());
    FrameLoop::Step(0.02f);
    EXPECT_EQ(answers, (std::vector<std::string>{"never android.permission.RECORD_AUDIO", "never android.permission.RECORD_AUDIO",
                                                 "granted camera"}));
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Microphone));

    // Granted in the system's settings, then revoked there: requests are asked again.
    Permission::SetAuthorized(Permission::Microphone, true);
    Permission::SetAuthorized(Permission::Microphone, false);
    EXPECT_FALSE(Permission::isNeverAsked(Permission::Microphone));
    answers.clear();
    Permission::RequestUserPermission(Permission::Microphone, Heard());
    FrameLoop::Step(0.02f);
    EXPECT_EQ(answers, std::vector<std::string>{"granted android.permission.RECORD_AUDIO"});

    Permission::SetRequestAnswer(PermissionAnswer::DeniedAndDontAskAgain);
    Permission::RequestUserPermission("camera", Heard());
    FrameLoop::Step(0.02f);
    Permission::Reset();
    EXPECT_FALSE(Permission::isNeverAsked("camera"));
}

TEST_F(PermissionTest, BadScriptsAndRequestsAreRefusedAndAThrowingCallbackIsLogged) {
    EXPECT_THROW(Permission::RequestUserPermission(""), ArgumentException);
    EXPECT_THROW(Permission::SetRequestAnswer(PermissionAnswer::Denied, -1), ArgumentOutOfRangeException);
    EXPECT_EQ(Permission::requestCount(), 0);
    Permission::SetAuthorized("camera", true);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission("camera"));
    Permission::SetAuthorized("camera", false);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission("camera"));

    PermissionCallbacks throwing;
    throwing.PermissionGranted = Delegate<void(const std::string&)>::FromLambda(
        this, [](const std::string&) { throw InvalidOperationException("listener failed"); });
    LogCapture log;
    Permission::RequestUserPermission("camera", throwing);
    Permission::RequestUserPermission("camera", Heard());
    FrameLoop::Step(0.02f);
    EXPECT_TRUE(log.Contains(LogType::Exception, "listener failed"));
    EXPECT_EQ(answers, std::vector<std::string>{"granted camera"}) << "the next request still hears";
}

} // namespace
} // namespace Engine
