#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/XRManager.h"
#include "engine/platform/CommandLine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/desktop/DesktopInputInstaller.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "packages/input-monitor/MonitorGazeRayInput.h"
#include "packages/input-monitor/Monitor_HapticsExecutor.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/interaction/contracts/InputActions.h"
#include "packages/scene/user/CameraRig.h"

namespace DesktopInputInstallerTests {

using namespace Verrin::Input;
using Verrin::WildWeave::DesktopInputInstaller;
using Verrin::WildWeave::MainInstaller;

namespace {

class DesktopInputInstallerTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Reset();
        Engine::SceneManager::CreateScene("Level");
    }
    void TearDown() override {
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        Engine::CommandLine::Reset();
        Engine::XRManager::Reset();
        Engine::InputSystem::Reset();
        MainInstaller::ResetState();
    }

    // The root install on the flat screen with the headset's and the flat screen's installers listed,
    // then the interaction aliases.
    void Install(std::shared_ptr<Engine::InputActionAsset> inputActions) {
        auto desktop = std::make_shared<DesktopInputInstaller>();
        desktop->SetInputActions(std::move(inputActions));
        auto main = std::make_shared<MainInstaller>();
        main->SetVRSpecificInstallers({std::make_shared<Verrin::WildWeave::OculusInputInstaller>(), desktop});
        Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-monitormode"});
        MainInstaller::OnInit();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->AddInstaller(main);
        project->AddInstaller(std::make_shared<Verrin::WildWeave::InteractionInputInstaller>());
        project->Initialize();
    }

    std::unique_ptr<Engine::DI::ProjectContext> project;
};

} // namespace

TEST_F(DesktopInputInstallerTest, EveryIdButTypeToTalkReadsItsBindingInTheAsset) {
    auto asset = std::make_shared<Engine::InputActionAsset>();
    Engine::InputActionMap& desktop = asset->AddActionMap("desktop");
    desktop.AddAction("Jump").AddBinding("<Keyboard>/space");
    Engine::InputActionMap& defaults = asset->AddActionMap("default");
    defaults.AddAction("SmoothPosition", Engine::InputActionType::Value).AddVector2Composite(
        "<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    Install(asset);
    auto& c = project->Container();

    for (const InputActionId& action : InputActionIds::All) {
        const std::string id(action.Id);
        SCOPED_TRACE(id);
        const bool bound = id != InputActionIds::TypeToTalk;
        switch (action.Kind) {
        case InputActionKind::Boolean: EXPECT_EQ(c.HasBinding<IInputAction_Boolean>(id), bound); break;
        case InputActionKind::Vector1: EXPECT_TRUE(c.HasBinding<IInputAction_Vector1>(id)); break;
        case InputActionKind::Vector2: EXPECT_TRUE(c.HasBinding<IInputAction_Vector2>(id)); break;
        case InputActionKind::Pose: EXPECT_TRUE(c.HasBinding<IInputAction_Pose>(id)); break;
        }
    }

    auto jump = c.Resolve<IInputAction_Boolean>(InputActionIds::Jump);
    auto move = c.Resolve<IInputAction_Vector2>(InputActionIds::SmoothPosition);
    auto grab = c.Resolve<IInputAction_Boolean>(InputActionIds::Grab); // not in the asset
    keyboard.SetKey(Engine::Key::Space, true);
    keyboard.SetKey(Engine::Key::W, true);
    Frames(1);
    project->GetKernel().Tick();
    EXPECT_TRUE(jump->GetState(InputSource::Any));
    EXPECT_EQ(move->GetState(InputSource::RightHand), Engine::Vector2(0.0f, 1.0f));
    EXPECT_FALSE(grab->GetState(InputSource::Any));
    EXPECT_EQ(c.Resolve<IInputAction_Boolean>(Verrin::Interaction::InputActions::Grab), grab);

    // The asset lives as long as the actions that read it.
    std::weak_ptr<Engine::InputActionAsset> watched = asset;
    asset.reset();
    project.reset();
    EXPECT_TRUE(jump->GetState(InputSource::Any));
    jump.reset();
    move.reset();
    EXPECT_FALSE(watched.expired());
    grab.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(DesktopInputInstallerTest, TheCameraOfTheRigIsTheHeadAndTheGaze) {
    Install(nullptr);
    auto& c = project->Container();
    EXPECT_NE(dynamic_cast<Monitor_HapticsExecutor*>(c.Resolve<IHapticsExecutor>().get()), nullptr);
    EXPECT_NE(dynamic_cast<MonitorGazeRayInput*>(c.Resolve<IGazeRayInput>().get()), nullptr);
    EXPECT_EQ(c.Resolve<IHandTrackingInput>()->GetTrackingLevel(InputSource::LeftHand), HandTrackingLevel::None);
    const auto pose = c.Resolve<IInputAction_Pose>(InputActionIds::RawPose);
    EXPECT_EQ(c.Resolve<IInputAction_Pose>(InputActionIds::TeleportPose), pose);
    EXPECT_TRUE(pose->GetState(InputSource::Head).LostTracking); // no rig yet

    Engine::SceneObject* rig = Engine::SceneObject::Create("rig");
    rig->transform().SetPosition(Engine::Vector3(5.0f, 0.0f, 0.0f));
    Engine::SceneObject* head = Engine::SceneObject::Create("head", &rig->transform());
    head->transform().SetLocalPosition(Engine::Vector3(0.0f, 1.6f, 0.0f));
    rig->AddComponent<Verrin::Scene::User::CameraRig>()->SetCamera(head->AddComponent<Engine::Camera>());
    EXPECT_EQ(pose->GetState(InputSource::Head).Position, Engine::Vector3(0.0f, 1.6f, 0.0f));
    EXPECT_EQ(pose->GetState(InputSource::LeftHand).Position, Engine::Vector3(0.0f, 1.6f, 0.0f));
}

} // namespace DesktopInputInstallerTests
