// The disclaimer scene as the game composes it: the save installer, the session records, the dialog of
// the UI installer and the scene loader, over two runs of the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/NonOwning.h"
#include "engine/platform/Permission.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/flow/LoadSceneManager.h"
#include "game/flow/LoadSceneManagerInstaller.h"
#include "game/flow/first-run/DisclaimerDialogsManager.h"
#include "game/flow/first-run/FirstRunSaveRecords.h"
#include "game/flow/first-run/MicrophoneUsageDisclaimerDialog.h"
#include "game/flow/first-run/MotionDiscomfortDisclaimerDialog.h"
#include "game/flow/first-run/SimpleDisclaimerDialog.h"
#include "game/flow/installers/services/UIInstaller.h"
#include "game/save/MicrophoneSettingsSessionSaveData.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/saving/testing/SavingTestSupport.h"
#include "packages/scene/fade/ScreenFade.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/ui/dialog/DialogDisplay.h"
#include "packages/ui/subtitles/SubtitlesDisplay.h"

namespace DisclaimerDialogsTests {

using namespace Verrin::WildWeave;
using namespace Verrin::WildWeave::FirstRun;
using Engine::SceneManager;
using Verrin::Locomotion::LocomotionName;
using Verrin::Locomotion::LocomotionSaveData;
using Verrin::Saving::SaveDataInstaller;
using Verrin::Saving::SaveDataTypes;
using Verrin::Scene::User::UserInfo;

namespace {

// A frame lasts 0.02 s, so 50 frames make one second.
constexpr float Delta = 0.02f;
constexpr const char* DisclaimerScene = "Disclaimers";
constexpr const char* NextScene = "Tower";

// The player's rig of the scene: a user whose rig the test loads when it chooses.
class RigInstaller final : public Engine::DI::Installer {
public:
    // The user is shared with the fixture, so a rig loaded later by the test shows up in the
    // instance the scene was given.
    explicit RigInstaller(std::shared_ptr<UserInfo> user) : _user(std::move(user)) {}
    void InstallBindings() override {
        // The interface and the concrete type both lead to this one instance.
        Container().Bind<Verrin::Scene::User::IUserInfo, UserInfo>().FromInstance(_user);
    }

private:
    std::shared_ptr<UserInfo> _user;
};

// Boots the disclaimer scene with the game's own installers on top of the saving fixture. SetUp
// and Restart both end in NewRun, which registers everything that Boot needs. After Boot the test
// decides when the rig loads and steps the frames itself.
class DisclaimerDialogsTest : public Verrin::Saving::Tests::SavingFixture {
protected:
    void SetUp() override {
        SavingFixture::SetUp();
        NewRun();
    }
    void TearDown() override {
        // The engine goes down before the saving fixture does, because ending the game still
        // writes the save records.
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        SavingFixture::TearDown();
    }

    // A new start of the game: the engine and the save framework are fresh, the files stay.
    void Restart() {
        // The check allows a Restart before any Boot, as happens in the first round of the denial
        // test.
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        SavingFixture::Restart();
        NewRun();
    }

    // Has to run again after each shutdown: the scenes, installers, hooks and record types belong
    // to a single run, and so do the user and the two templates.
    void NewRun() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        // Drops the grants and the request count of the run before, so a test sets its permission
        // answers after Restart and not ahead of it.
        Engine::Permission::Reset();
        RegisterFirstRunSaveRecords();
        SaveDataTypes::Register<LocomotionSaveData>();
        SaveDataTypes::Register<Save::MicrophoneSettingsSessionSaveData>();
        // A new user has no rig loaded, which is what keeps the scene black until LoadRig.
        user = std::make_shared<UserInfo>();
        dialogTemplate = Engine::ObjectTemplate::Create("Dialog");
        dialogTemplate->root().AddComponent<Verrin::UI::DialogDisplay>();
        subtitlesTemplate = Engine::ObjectTemplate::Create("Subtitles");
        subtitlesTemplate->root().AddComponent<Verrin::UI::SubtitlesDisplay>();

        // The builder captures the fixture and runs when the scene loads, so it uses the user that
        // is current at that moment.
        SceneManager::RegisterScene(DisclaimerScene, [this](Engine::Scene& scene) { BuildDisclaimerScene(scene); });
        SceneManager::RegisterScene(NextScene, [](Engine::Scene& scene) { scene.CreateSceneObject("Tower Floor"); });
        Engine::GameRuntime::AddSceneInstaller(DisclaimerScene, [] {
            Engine::SceneObject* holder = Engine::SceneObject::Create("Save Data");
            // This installer is a component that belongs to its scene object, so the pointer
            // handed to the runtime must not own it; an owning one would delete it a second time.
            auto* installer = holder->AddComponent<SaveDataInstaller>();
            return std::shared_ptr<Engine::DI::Installer>(Engine::DI::NonOwning<Engine::DI::Installer>(*installer));
        });
        Engine::GameRuntime::AddSceneInstaller(DisclaimerScene, [] { return std::make_shared<Verrin::Saving::SessionSaveDataInstaller>(); });
        Engine::GameRuntime::AddSceneInstaller(DisclaimerScene, [this] { return std::make_shared<RigInstaller>(user); });
        Engine::GameRuntime::AddSceneInstaller(DisclaimerScene, [this] {
            auto ui = std::make_shared<UIInstaller>();
            // Subtitles come first and the dialog second. Both have the same type, so swapped
            // arguments would still compile.
            ui->SetDisplayPrefabs(subtitlesTemplate, dialogTemplate);
            return ui;
        });
        LoadSceneManager::RegisterLoadTimeHooks();
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Engine::GameRuntime::AddProjectInstaller(&LoadSceneManagerInstaller::ForProject);
    }

    // The notices in the order the scene shows them, and the camera's fade.
    void BuildDisclaimerScene(Engine::Scene& scene) {
        // Only makes the rig's objects. Loading them is left to LoadRig, so that a test can look
        // at the scene before the rig is there.
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        // The camera hangs under the rig's head, and the fade sits on the camera, so both exist
        // before the rig is loaded.
        Engine::SceneObject* camera = Engine::SceneObject::Create("Camera", &rig.head->transform());
        camera->AddComponent<Engine::Camera>();
        camera->AddComponent<ScreenFade>();
        Engine::SceneObject* object = scene.CreateSceneObject("Disclaimers");
        auto* manager = object->AddComponent<DisclaimerDialogsManager>();
        manager->SetNextSceneName(NextScene);
        object->AddComponent<MicrophoneUsageDisclaimerDialog>()->SetText("Microphone", "We listen for spells.", "Continue");
        object->AddComponent<MotionDiscomfortDisclaimerDialog>()->SetText("Comfort", "Does motion upset you?");
        // Only this notice is given its save identifier here. The two above are recorded as
        // "microphone-permission" and "motion-discomfort" without being told so by the test.
        object->AddComponent<SimpleDisclaimerDialog>()->SetContent("health", "Health", "Take breaks.", "OK");
    }

    void Boot() { Engine::Application::Boot(DisclaimerScene); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(Delta);
    }
    // Rounds to the nearest whole frame: 0.8 s is 40 frames, and the added 0.5 keeps a quotient
    // just under 40 from being cut to 39.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / Delta + 0.5f)); }
    // Frames until the dialog opens (at most `seconds`).
    bool WaitForDialog(float seconds) {
        // For 0.5 s this makes 26 rounds. Each round looks before it steps, so a dialog that is
        // already open returns true without a frame passing; a test has to close one notice before
        // it waits for the next.
        for (int i = 0; i < static_cast<int>(seconds / Delta) + 1; ++i) {
            if (Verrin::UI::DialogDisplay* d = Dialog(); d != nullptr && d->IsOpen()) return true;
            Frames(1);
        }
        return false;
    }
    static Verrin::UI::DialogDisplay* Dialog() {
        const auto dialogs = SceneManager::FindObjectsOfType<Verrin::UI::DialogDisplay>();
        // Null as long as the scene has no display, so callers test the pointer before they ask
        // IsOpen.
        return dialogs.empty() ? nullptr : dialogs.front();
    }
    static std::string Active() { return SceneManager::GetActiveScene()->name(); }
    // Resolved again on each call, so after a Restart it gives the new run's record and not the
    // old one.
    static std::shared_ptr<DisclaimersSaveData> Record() {
        return Engine::GameRuntime::ActiveSceneContainer()->Resolve<DisclaimersSaveData>();
    }
    void LoadRig() { rig.Load(*user); }

    std::shared_ptr<UserInfo> user;
    // Assigned when the disclaimer scene is built, so LoadRig belongs after Boot.
    Verrin::Scene::User::Testing::UserRig rig;
    Engine::ObjectTemplate* dialogTemplate = nullptr;
    Engine::ObjectTemplate* subtitlesTemplate = nullptr;
};

} // namespace

// The first run shows every notice and asks for the microphone once; the second run, with the stored
// record, passes straight on to the next scene.
TEST_F(DisclaimerDialogsTest, AFirstRunShowsTheNoticesAndAsksForTheMicrophoneOnceASecondRunDoesNot) {
    Engine::Permission::SetRequestAnswer(Engine::PermissionAnswer::Granted, 10);
    Boot();
    // Five frames pass without a rig, to show that the scene does not start its sequence on time
    // alone.
    Frames(5);
    ASSERT_EQ(Active(), DisclaimerScene);
    ASSERT_FALSE(ScreenFade::Instances().empty());
    EXPECT_FLOAT_EQ(ScreenFade::Instances().front()->VisibleAlpha(), 1.0f) << "black until the rig is there";
    EXPECT_TRUE(Dialog() == nullptr || !Dialog()->IsOpen()) << "no notice before the rig has loaded";
    LoadRig();
    // Together with the wait below, this pins the opening of the first notice to between 0.8 s and
    // about 1.3 s after the rig has loaded.
    Seconds(0.8f);
    EXPECT_TRUE(Dialog() == nullptr || !Dialog()->IsOpen()) << "the fade in and its second come first";
    EXPECT_LT(ScreenFade::Instances().front()->VisibleAlpha(), 0.5f) << "fading in";
    ASSERT_TRUE(WaitForDialog(0.5f));

    // The microphone: not granted yet, so one button, and closing it asks the system.
    Verrin::UI::DialogDisplay* dialog = Dialog();
    // The pointer is kept for the whole sequence, because the same display shows one notice after
    // the other.
    EXPECT_EQ(dialog->Title(), "Microphone");
    EXPECT_EQ(dialog->Buttons(), std::vector<std::string>{"Continue"});
    auto session = Engine::GameRuntime::ActiveSceneContainer()->Resolve<Save::MicrophoneSettingsSessionSaveData>();
    // Not usable before the request. The same session record is checked again after the grant,
    // once the next notice is open.
    EXPECT_FALSE(session->MicrophoneCanBeUsed());
    dialog->PressButton(0);
    // Two frames are enough for the press to be noticed, the answer recorded and the request made.
    Frames(2);
    EXPECT_EQ(Engine::Permission::requestCount(), 1);
    EXPECT_TRUE(Record()->HasAgreedTo("microphone-permission")) << "recorded as it closed";
    // Seven frames have now passed since the press and the system's answer is still outstanding,
    // so the sequence must be holding.
    Frames(5);
    EXPECT_FALSE(dialog->IsOpen()) << "the next notice waits for the system's answer";
    ASSERT_TRUE(WaitForDialog(1.0f));
    EXPECT_TRUE(session->MicrophoneCanBeUsed());

    // Motion discomfort, then the plain notice.
    EXPECT_EQ(dialog->Buttons(), (std::vector<std::string>{"YES", "NO"}));
    // The first button, YES, selects Telepath. The next test presses NO and gets TelepathSmooth.
    dialog->PressButton(0);
    ASSERT_TRUE(WaitForDialog(1.0f));
    EXPECT_EQ(Engine::GameRuntime::ActiveSceneContainer()->Resolve<LocomotionSaveData>()->CurrentLocomotion(),
              LocomotionName::Telepath);
    EXPECT_EQ(dialog->Title(), "Health");
    EXPECT_EQ(dialog->Buttons(), std::vector<std::string>{"OK"});
    dialog->PressButton(0);
    Frames(1);
    // The identifiers stand in the order in which the notices were answered.
    EXPECT_EQ(Record()->DisclaimersAgreedTo, (std::vector<std::string>{"microphone-permission", "motion-discomfort", "health"}));

    // Fade out, then the next scene; the load writes the records.
    Seconds(0.5f + 1.0f + 0.5f);
    EXPECT_EQ(Active(), NextScene);
    EXPECT_EQ(Engine::Permission::requestCount(), 1) << "asked once";

    // The save files outlive the restart, so the second run finds all three identifiers on record.
    Restart();
    Boot();
    // LoadRig is not called in this run: with nothing left to show, the scene moves on without
    // waiting for the rig.
    Frames(2);
    EXPECT_EQ(Active(), NextScene) << "every notice answered: straight on, no dialog";
    EXPECT_TRUE(SceneManager::FindObjectsOfType<Verrin::UI::DialogDisplay>(true).empty());
    // The count began again at zero with the new run, so this covers the second run only.
    EXPECT_EQ(Engine::Permission::requestCount(), 0);
}

// A notice interrupted by the end of the game is shown again at the next start; the ones answered are not.
TEST_F(DisclaimerDialogsTest, AnInterruptedSequenceShowsOnlyTheUnansweredNoticesAgain) {
    // With the permission granted beforehand, the notice offers Yes and No instead of the single
    // Continue button.
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
    Boot();
    LoadRig();
    ASSERT_TRUE(WaitForDialog(3.0f));
    EXPECT_EQ(Dialog()->Buttons(), (std::vector<std::string>{"Yes", "No"})) << "granted already";
    // Answers the microphone notice with No, which is recorded like a Yes.
    Dialog()->PressButton(1);
    ASSERT_TRUE(WaitForDialog(1.0f));
    EXPECT_EQ(Engine::Permission::requestCount(), 0) << "either answer closes it without a request";
    // This press goes to the motion notice, which has opened in the meantime; its NO picks the
    // smooth locomotion checked below.
    Dialog()->PressButton(1);
    ASSERT_TRUE(WaitForDialog(1.0f));
    EXPECT_EQ(Engine::GameRuntime::ActiveSceneContainer()->Resolve<LocomotionSaveData>()->CurrentLocomotion(),
              LocomotionName::TelepathSmooth);
    // Two answers are on record at this point, while the health notice is open and not yet among
    // them.
    ASSERT_TRUE(SaveDataInstaller::SaveAll()) << "the game quits with the last notice open";

    Restart();
    // The restart dropped the grant, so it is given again to keep the two runs alike.
    Engine::Permission::SetAuthorized(Engine::Permission::Microphone, true);
    Boot();
    LoadRig();
    ASSERT_TRUE(WaitForDialog(3.0f));
    // The first dialog of the second run is already the last notice, so the two answered ones were
    // passed over.
    EXPECT_EQ(Dialog()->Title(), "Health");
    Dialog()->PressButton(0);
    // 125 frames leave room for the fade out and the change of scene.
    Seconds(2.5f);
    EXPECT_EQ(Active(), NextScene);
}

// A denial still counts as an answer; the microphone stays unusable.
TEST_F(DisclaimerDialogsTest, ADeniedPermissionIsStillAnAnswer) {
    // Both kinds of refusal have to end the same way: the notice counts as answered and the
    // sequence goes on.
    for (const auto answer : {Engine::PermissionAnswer::Denied, Engine::PermissionAnswer::DeniedAndDontAskAgain}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // The order matters: Restart shuts the last round down, which writes its files, so
        // removing the folder first would let the old answers come back.
        Restart();
        std::filesystem::remove_all(SavesFolder()); // the last round's answers were written as it ended
        Engine::Permission::SetRequestAnswer(answer, 3);
        Boot();
        LoadRig();
        ASSERT_TRUE(WaitForDialog(3.0f));
        Dialog()->PressButton(0);
        // The sequence reaches the next notice, so a refusal does not hold it up.
        ASSERT_TRUE(WaitForDialog(1.0f));
        EXPECT_EQ(Dialog()->Title(), "Comfort");
        EXPECT_TRUE(Record()->HasAgreedTo("microphone-permission"));
        // The session record and the permission itself must agree that the microphone is off,
        // although the notice is marked as agreed to.
        EXPECT_FALSE(Engine::GameRuntime::ActiveSceneContainer()->Resolve<Save::MicrophoneSettingsSessionSaveData>()->MicrophoneCanBeUsed());
        EXPECT_FALSE(Engine::Permission::HasUserAuthorizedPermission(Engine::Permission::Microphone));
    }
}

// Players' files are found by this identifier and read by these names, so a change that breaks
// this test also changes what happens to saves already written. The comparison is on the exact
// text, including the order of the keys.
TEST_F(DisclaimerDialogsTest, TheRecordsStoredLayoutIsPinned) {
    DisclaimersSaveData record;
    EXPECT_EQ(record.Identifier(), "disclaimers");
    // An empty record still writes its version and an empty array, and does not leave the key out.
    EXPECT_EQ(Verrin::Saving::SaveJson::ToJson(record), R"({"_version":0,"DisclaimersAgreedTo":[]})");
    record.DisclaimersAgreedTo = {"microphone-permission", "health"};
    EXPECT_EQ(Verrin::Saving::SaveJson::ToJson(record),
              R"({"_version":0,"DisclaimersAgreedTo":["microphone-permission","health"]})");
    // Reset has to empty the list, or answers would survive a cleared save.
    record.Reset();
    EXPECT_TRUE(record.DisclaimersAgreedTo.empty());
}

} // namespace DisclaimerDialogsTests
