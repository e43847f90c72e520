/*
 * Checks what the platform installers put into a container: the headset's input services, the
 * platform provider and the console's save storage. The headset test goes the whole way, from the
 * command line through MainInstaller to a kernel tick over a scripted runtime, while the other two
 * install a single installer directly. Scripted headset values go into a feed that readers see
 * only once it has been latched, so each test writes the feed, latches it and then reads.
 * Preferences and the data folder are shared by the process, so the test that changes them puts
 * them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Vector3.h"
#include "engine/testing/TempFolder.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "game/flow/installers/platform/PSVRInputInstaller.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/installers/platform/PlayStationPlatformInstaller.h"
#include "game/flow/installers/platform/SteamVRInstaller.h"
#include "packages/input-headset/OVREyeTrackingInput.h"
#include "packages/input-headset/OVRHandTrackingInput.h"
#include "packages/input-headset/OVR_HapticsExecutor.h"
#include "packages/input-headset/OVR_InputAction_Pose.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/BaseGazeRayInput.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/input/screen/IOnScreenKeyboard.h"
#include "packages/input/screen/VanticTouchScreenKeyboard.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"
#include "packages/saving/ISaveFileIO.h"
#include "packages/saving/PlayStationSaveFileIO.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace PlatformInstallerTests {

using namespace InstallerTest;
using namespace Verrin::Input;
using Verrin::WildWeave::MainInstaller;
using Verrin::WildWeave::OculusInputInstaller;

namespace {

class PlatformInstallerTest : public InstallerFixture {};

} // namespace

// MainInstaller reports either HeadsetPlatformName or "None" as the platform. The other two
// installers answer to loader names it does not report, so listing them in the root install does
// not make them run.
TEST_F(PlatformInstallerTest, OnlyTheHeadsetAndTheFlatScreenCanBePlayed) {
    EXPECT_EQ(OculusInputInstaller().VRPlatformName(), MainInstaller::HeadsetPlatformName);
    EXPECT_EQ(Verrin::WildWeave::SteamVRInstaller().VRPlatformName(), "Open VR Loader");
    EXPECT_EQ(Verrin::WildWeave::PSVRInputInstaller().VRPlatformName(), "PSVR Loader");
}

// The headset installer in the root install, ticked by the project kernel over the scripted runtime.
TEST_F(PlatformInstallerTest, TheHeadsetInstallerBindsTheRuntimesServicesAndAnswersEveryId) {
    using Verrin::Interaction::GrabOffset::GrabOffsetType;
    // The four objects are told apart by pointer; their names are only labels. The test owns them
    // and destroys them at the end.
    auto* leftHand = new GrabOffsetType("left hand");
    auto* rightHand = new GrabOffsetType("right hand");
    auto* leftController = new GrabOffsetType("left controller");
    auto* rightController = new GrabOffsetType("right controller");
    auto headset = std::make_shared<OculusInputInstaller>();
    // The hands come first and then the controllers, left before right in each pair. All four are
    // pointers of one type, so the compiler would not notice a swap.
    headset->SetGrabOffsetTypes(leftHand, rightHand, leftController, rightController);
    auto main = std::make_shared<MainInstaller>();
    main->SetVRSpecificInstallers({headset});
    SetArguments({});
    // Without switches this selects the headset. If it were left out, the platform would still be
    // the flat screen and the headset installer would be passed over.
    MainInstaller::OnInit();
    Engine::DI::ProjectContext project;
    project.AddInstaller(main);
    // Does the install and also initializes the kernel, so the services are ready to be ticked
    // below.
    project.Initialize();
    auto& c = project.Container();

    EXPECT_NE(dynamic_cast<OVR_HapticsExecutor*>(c.Resolve<IHapticsExecutor>().get()), nullptr);
    // Poses share one interface and differ only by id, so the id has to be part of the request.
    const auto rawPose = c.Resolve<IInputAction_Pose>(InputActionIds::RawPose);
    EXPECT_NE(dynamic_cast<OVR_InputAction_Pose*>(rawPose.get()), nullptr);
    const auto teleportPose = c.Resolve<IInputAction_Pose>(InputActionIds::TeleportPose);
    // The aim is a separate action and not an alias of the raw pose, even though both give the
    // same position further down.
    EXPECT_NE(teleportPose, rawPose);
    EXPECT_NE(dynamic_cast<BaseGazeRayInput*>(c.Resolve<IGazeRayInput>().get()), nullptr);
    const auto handTracking = c.Resolve<IHandTrackingInput>();
    EXPECT_NE(dynamic_cast<OVRHandTrackingInput*>(handTracking.get()), nullptr);
    // The reading and the modifying interface must lead to one object, or a change made through
    // one would not be seen through the other.
    EXPECT_EQ(c.Resolve<IModifiableHandTrackingInput>(), handTracking);
    EXPECT_NE(c.Resolve<IFingerCurlsInput>(), nullptr);
    EXPECT_NE(dynamic_cast<OVREyeTrackingInput*>(c.Resolve<IEyeTrackingInput>().get()), nullptr);
    EXPECT_NE(dynamic_cast<VanticTouchScreenKeyboard*>(c.Resolve<IOnScreenKeyboard>().get()), nullptr);
    // Controllers, while no hand is tracked.
    const auto grabOffsets = c.Resolve<Verrin::Interaction::GrabOffset::IGrabOffsetTypeHandler>();
    EXPECT_EQ(grabOffsets->GetGrabOffsetType(InputSource::LeftHand), leftController);
    EXPECT_EQ(grabOffsets->GetGrabOffsetType(InputSource::RightHand), rightController);
    // Every id resolves, every button released while nothing is pressed.
    for (const InputActionId& action : InputActionIds::All) {
        // Ids of other kinds are bound under other interfaces, so asking for them as a Boolean
        // would not find them.
        if (action.Kind != InputActionKind::Boolean) continue;
        EXPECT_FALSE(c.Resolve<IInputAction_Boolean>(std::string(action.Id))->GetState(InputSource::Any)) << action.Id;
    }

    // A tracked left controller, latched by the frame and read by the kernel's tick.
    Engine::HeadsetRuntime::Feed().leftTouch.connected = true;
    Engine::HeadsetNodeState& node = Engine::HeadsetRuntime::Feed().node(Engine::HeadsetNode::HandLeft);
    // Both flags are set, so that orientation and position each count as tracked.
    node.orientationTracked = node.positionTracked = true;
    node.pose = Engine::Pose(Engine::Vector3(0.1f, 1.2f, 0.3f), Engine::Quaternion::identity());
    // The frame latches the feed and the tick then reads the latched values. With the two swapped,
    // the tick would still see the controller as missing.
    Frames(1);
    project.GetKernel().Tick();
    EXPECT_TRUE(rawPose->IsTracked(InputSource::LeftHand));
    // The z axis changes sign between the runtime's space and the engine's: 0.3 goes in and -0.3
    // comes out, while x and y stay as they are.
    EXPECT_EQ(rawPose->GetState(InputSource::LeftHand).Position, Engine::Vector3(0.1f, 1.2f, -0.3f));
    // Identity offsets: the aim is the controller's pose.
    EXPECT_EQ(teleportPose->GetState(InputSource::LeftHand).Position, Engine::Vector3(0.1f, 1.2f, -0.3f));
    // The services are disposed while the grab offset types they were given still exist; only then
    // are the types destroyed.
    project.GetKernel().Dispose();
    for (auto* type : {leftHand, rightHand, leftController, rightController}) Engine::Object::DestroyImmediate(type);
}

TEST_F(PlatformInstallerTest, TheProviderInstallerServesPlatformLookUps) {
    Engine::DI::ProjectContext project;
    project.Container().Install<Verrin::WildWeave::PlatformProviderInstaller>();
    const auto provider = project.Container().Resolve<Verrin::Scene::IPlatformProvider>();
    // A second resolve returns the same provider, so there is one for the whole project.
    EXPECT_EQ(project.Container().Resolve<Verrin::Scene::IPlatformProvider>(), provider);
    Engine::HeadsetRuntime::Feed().headsetType = 4103;
    // Publishes the headset type written to the feed; until then readers keep the earlier value.
    Engine::HeadsetRuntime::Latch();
    // The look-up is static and is handed no container, so this shows the installed provider at
    // work outside the container.
    EXPECT_EQ(Verrin::WildWeave::PlatformSpecificObject::CurrentPlatform(), Verrin::WildWeave::Platform::QuestPro);
}

TEST_F(PlatformInstallerTest, TheConsoleKeepsSaveEntriesInThePreferences) {
    const EngineTesting::TempFolder saves("ww-console-saves");
    // Points the data path at a temporary folder, so that nothing the test stores lands in the
    // real one.
    Engine::Folders::SetPersistentDataPath(saves.path());
    // A bare container is enough here, since the installer is applied directly and no kernel is
    // run.
    auto container = Engine::DI::DiContainer::Create();
    container->Install<Verrin::WildWeave::PlayStationPlatformInstaller>();
    const auto io = container->Resolve<Verrin::Saving::ISaveFileIO>();
    EXPECT_NE(dynamic_cast<Verrin::Saving::PlayStationSaveFileIO*>(io.get()), nullptr);
    EXPECT_EQ(container->Resolve<Verrin::Saving::ISaveFileIO>(), io);
    io->WriteAllText("startup.dat", "record");
    // The file name serves as the key and the text as the value, so the entry can be read back
    // without going through the save interface.
    EXPECT_EQ(Engine::Preferences::GetString("startup.dat"), "record");
    // The entry would otherwise stay for later tests in the same process. A failed EXPECT does not
    // leave the function, so this clean-up still runs, and the path is cleared before the
    // temporary folder goes out of scope.
    Engine::Preferences::DeleteAll();
    Engine::Preferences::Reset();
    Engine::Folders::SetPersistentDataPath({});
}

} // namespace PlatformInstallerTests
