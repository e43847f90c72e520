#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/console/DeveloperConsole.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/files/File.h"
#include "engine/files/Folders.h"
#include "engine/files/detail/FileWriteHooks.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/TempFolder.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/recording/RuntimeBehaviorRecorder.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace {

namespace fs = std::filesystem;
using Verrin::Gestures::BehaviorRecording;
using Verrin::Gestures::RuntimeBehaviorRecorder;
using Verrin::Input::InputSource;
using Verrin::Scene::User::UserInfo;

class RecorderSceneInstaller final : public Engine::DI::Installer {
public:
    RecorderSceneInstaller(std::shared_ptr<UserInfo> user, std::shared_ptr<InputTest::TestBoolean> menu, bool withHistory)
        : _user(std::move(user)), _menu(std::move(menu)), _withHistory(withHistory) {}
    void InstallBindings() override {
        Container().Bind<Verrin::Scene::User::IUserInfo>().FromInstance(_user);
        if (_withHistory) Container().BindInterfacesAndSelfTo<Verrin::Gestures::RuntimeUserHistory>().AsSingle();
        Container().Bind<Verrin::Input::IInputAction_Boolean>().WithId(Verrin::Input::InputActionIds::Menu).FromInstance(_menu);
    }

private:
    std::shared_ptr<UserInfo> _user;
    std::shared_ptr<InputTest::TestBoolean> _menu;
    bool _withHistory;
};

// A scene with a tracked user, its body history and the recorder, in a run with the given switches;
// the console is on and its lines are kept.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::DeveloperConsole::Reset();
        Engine::Log::SetEchoToStderr(false);
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Engine::Folders::SetTemporaryCachePath(root / "cache");
        Engine::Folders::SetDataPath(root / "data");
        Engine::DeveloperConsole::lineWritten().Add(Engine::Delegate<void(const std::string&)>::FromLambda(
            this, [this](const std::string& line) { output.push_back(line); }));
    }
    void TearDown() override {
        Engine::Detail::FileWriteHooks::Clear();
        Engine::Application::Reset();
        Engine::DeveloperConsole::Reset();
        Engine::CommandLine::Reset();
    }

    void Boot(std::vector<std::string> args, bool withHistory = true) {
        Engine::CommandLine::SetCommandLineArgs(std::move(args));
        RuntimeBehaviorRecorder::RegisterConsoleCommands();
        Engine::DeveloperConsole::SetEnabled(true);
        user = std::make_shared<UserInfo>();
        Engine::SceneManager::RegisterScene("Tower", [this](Engine::Scene&) {
            rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
            rig.Load(*user);
            if (recording) recorder = Engine::SceneObject::Create("Recorder")->AddComponent<RuntimeBehaviorRecorder>();
        });
        recording = withHistory;
        Engine::GameRuntime::AddSceneInstaller(
            "Tower", [this, withHistory] { return std::make_shared<RecorderSceneInstaller>(user, menu, withHistory); });
        Engine::Application::Boot("Tower");
    }
    // Frames of 0.07 s: no window edge of whole or half seconds falls on one.
    static constexpr float Dt = 0.07f;
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The head's x is the time the pose was set, so a recorded frame tells when it was made.
            rig.head->transform().SetLocalPosition({Engine::Time::unscaledTime(), 1.6f, 0.0f});
            Engine::FrameLoop::Step(Dt);
        }
    }
    // 5 March 2024 14:07:09 local time, an hour east of Greenwich; stepped frames move it on.
    void SetDate() {
        clock->SetLocalOffsetSeconds(3600);
        clock->SetUtcTicks(Engine::DateTime(2024, 3, 5, 13, 7, 9).Ticks());
    }
    std::vector<fs::path> Files(const fs::path& folder) const {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    std::string TakeOutput() {
        std::string all;
        for (const std::string& line : output) all += line + "\n";
        output.clear();
        return all;
    }

    std::shared_ptr<Engine::ManualClock> clock;
    std::shared_ptr<UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<InputTest::TestBoolean> menu = std::make_shared<InputTest::TestBoolean>();
    RuntimeBehaviorRecorder* recorder = nullptr; // frame-local: the scene lives for the whole test
    bool recording = true;
    const EngineTesting::TempFolder root{"ww-recorder"};
    std::vector<std::string> output;
};

} // namespace

TEST_F(RecorderTest, TheRecordCommandExistsOnlyInADevelopmentRun) {
    Boot({"wild-weave", "-gesture-record"});
    EXPECT_FALSE(Engine::DeveloperConsole::HasCommand("record"));
    EXPECT_EQ(Engine::DeveloperConsole::Execute("record wave"), Engine::ConsoleResult::UnknownCommand);
    EXPECT_FALSE(fs::exists(root / "cache"));

    Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-development"});
    EXPECT_TRUE(RuntimeBehaviorRecorder::RegisterConsoleCommands());
    EXPECT_EQ(Engine::DeveloperConsole::HelpOf("record"), "Saves the last ~10 seconds of user behavior");
}

// The example of the format's description: "record wave left" on 5 March 2024 at 14:07:09.
TEST_F(RecorderTest, TheRecordCommandSavesTheLastTenSecondsUnderTheDateAndItsWords) {
    Boot({"wild-weave", "-development"});
    Frames(180);
    SetDate();
    Engine::LogCapture log;
    EXPECT_EQ(Engine::DeveloperConsole::Execute("record wave left"), Engine::ConsoleResult::Ran);
    const fs::path expected = fs::canonical(root / "cache" / "Recordings") / "05.03.2024 14.07.09 - wave left.behavior";
    EXPECT_EQ(TakeOutput(), "Saved recording to " + expected.string() + "\n");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Saved recording to " + expected.string()));
    const BehaviorRecording recording = BehaviorRecording::Read(expected);
    // The frames of the last ten seconds, up to the newest.
    EXPECT_EQ(recording.Frames.size(), 143u);
    EXPECT_NEAR(recording.Frames.back().Time, 142 * Dt, 1e-3f);
    EXPECT_NEAR(recording.Frames.back().Head.Position.x, Engine::Time::unscaledTime() - Dt, 1e-3f);
    EXPECT_EQ(recording.Height, user->Height());

    // Again within the same second: a numbered name, the first file untouched.
    const std::string firstBytes = Engine::File::ReadAllBytes(expected, BehaviorRecording::MaxFileSize);
    EXPECT_EQ(Engine::DeveloperConsole::Execute("record wave left"), Engine::ConsoleResult::Ran);
    EXPECT_NE(TakeOutput().find("05.03.2024 14.07.09 - wave left (2).behavior"), std::string::npos);
    EXPECT_EQ(Engine::File::ReadAllBytes(expected, BehaviorRecording::MaxFileSize), firstBytes);

    EXPECT_EQ(Engine::DeveloperConsole::Execute("record"), Engine::ConsoleResult::Ran);
    EXPECT_NE(TakeOutput().find("Recordings/05.03.2024 14.07.09.behavior"), std::string::npos);
}

// Words that try to name another place only leave their safe letters, inside the recordings folder.
TEST_F(RecorderTest, TheCommandsWordsCannotLeadOutOfTheRecordingsFolder) {
    Boot({"wild-weave", "-development"});
    Frames(10);
    SetDate();
    EXPECT_EQ(Engine::DeveloperConsole::Execute(R"(record ../../escape "a/b" ..\x /etc/passwd)"), Engine::ConsoleResult::Ran);
    EXPECT_NE(TakeOutput().find("Saved recording to"), std::string::npos);
    const std::vector<fs::path> files = Files(root / "cache" / "Recordings");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "05.03.2024 14.07.09 - escape ab x etcpasswd.behavior");
    EXPECT_EQ(Files(root.path()).size(), 1u) << "only the cache folder";
    EXPECT_EQ(Files(root / "cache").size(), 1u) << "only the recordings folder";
}

TEST_F(RecorderTest, TheCommandReportsAMissingSceneContextOrHistoryAndWritesNothing) {
    Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-development"});
    RuntimeBehaviorRecorder::RegisterConsoleCommands();
    Engine::DeveloperConsole::SetEnabled(true);
    EXPECT_EQ(Engine::DeveloperConsole::Execute("record"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(TakeOutput(), "Could not find SceneContext.\n");

    Boot({"wild-weave", "-development"}, /*withHistory=*/false);
    EXPECT_EQ(Engine::DeveloperConsole::Execute("record"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(TakeOutput(), "Could not resolve IUserHistory.\n");
    EXPECT_FALSE(fs::exists(root / "cache" / "Recordings"));
}

// A file error is reported on the console and in the log; the command still ends normally and no part
// of a recording is left.
TEST_F(RecorderTest, AFileErrorIsReportedAndLeavesNoPartOfARecording) {
    Boot({"wild-weave", "-development"});
    Frames(10);
    Engine::LogCapture log;
    Engine::Detail::FileWriteHooks::SetBeforeCommit([](const fs::path&) { throw Engine::IOException("No space left on device"); });
    EXPECT_EQ(Engine::DeveloperConsole::Execute("record cut"), Engine::ConsoleResult::Ran);
    EXPECT_EQ(TakeOutput(), "Could not save the recording: No space left on device\n");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save the recording: No space left on device"));
    EXPECT_TRUE(Files(root / "cache" / "Recordings").empty());
}

TEST_F(RecorderTest, HoldingTheMenuSavesOnceAHoldIntoTheDataFolder) {
    Boot({"wild-weave", "-gesture-record"});
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->enabled());
    Frames(160);
    SetDate();
    menu->Set(InputSource::Any, true);
    Frames(43); // 3 s
    std::vector<fs::path> files = Files(root / "data" / "Recordings");
    ASSERT_EQ(files.size(), 1u);
    // The button went down at 14:07:09 and the save came once it had been held 1.54 s.
    EXPECT_EQ(files[0].filename(), "05.03.2024 14.07.10.behavior");
    EXPECT_TRUE(recorder->WaitingToRelease());

    // Let go, then held for 1.47 s: nothing yet; one frame more and past 1.5 s: the second save.
    menu->Set(InputSource::Any, false);
    Frames(1);
    EXPECT_FALSE(recorder->WaitingToRelease());
    EXPECT_EQ(recorder->ButtonHeldTimer(), 0.0f);
    menu->Set(InputSource::Any, true);
    Frames(21);
    EXPECT_EQ(Files(root / "data" / "Recordings").size(), 1u);
    Frames(1);
    EXPECT_EQ(Files(root / "data" / "Recordings").size(), 2u);
}

// The window of a hold ends half a second before the save, so the end of the hold is not in it.
TEST_F(RecorderTest, AHoldsRecordingEndsHalfASecondBeforeTheSave) {
    Boot({"wild-weave", "-gesture-record"});
    Frames(160);
    menu->Set(InputSource::Any, true);
    Frames(22);
    const float saved = Engine::Time::unscaledTime();
    const std::vector<fs::path> files = Files(root / "data" / "Recordings");
    ASSERT_EQ(files.size(), 1u);
    const BehaviorRecording recording = BehaviorRecording::Read(files[0]);
    const float lastMade = recording.Frames.back().Head.Position.x + Dt;
    EXPECT_LE(lastMade, saved - RuntimeBehaviorRecorder::HoldOffset + 1e-3f);
    EXPECT_GT(lastMade, saved - RuntimeBehaviorRecorder::HoldOffset - Dt);
    EXPECT_NEAR(recording.Frames.back().Time - recording.Frames.front().Time, 142 * Dt, 1e-3f);
}

TEST_F(RecorderTest, WithoutTheSwitchTheButtonRecordsNothing) {
    Boot({"wild-weave", "-development"});
    ASSERT_NE(recorder, nullptr);
    EXPECT_FALSE(recorder->enabled());
    menu->Set(InputSource::Any, true);
    Frames(43);
    EXPECT_FALSE(fs::exists(root / "data" / "Recordings"));
}

// A hold whose save fails logs the failure and waits for the button to be let go, as after a save.
TEST_F(RecorderTest, AFailedHoldSaveIsLoggedAndNotTriedEveryFrame) {
    Boot({"wild-weave", "-gesture-record"});
    Frames(10);
    fs::create_directories(root / "data");
    Engine::File::WriteAllText(root / "data" / "Recordings", "a file where the folder goes");
    Engine::LogCapture log;
    menu->Set(InputSource::Any, true);
    Frames(43);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not save the recording"));
    EXPECT_TRUE(recorder->WaitingToRelease());
}
