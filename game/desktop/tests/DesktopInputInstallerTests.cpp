/*
 * Runs the game's root install for the flat screen and checks what the container then hands out
 * for input: actions by id, head pose, gaze, haptics, last used device and binding glyphs. Each
 * test builds an action asset, or passes none, and gives it to Install, which sets up the
 * installers and the command line and initializes the project context. The tests then resolve
 * bindings, feed simulated devices and run frames to see the values change. Command line, headset,
 * input system and installer state are shared by the whole process, so they are reset around each
 * test.
 */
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
#include "game/desktop/DesktopInputActionBindingInfo.h"
#include "game/desktop/DesktopInputInstaller.h"
#include "game/desktop/DesktopLastUsedInputDevice.h"
#include "game/desktop/types/IInputActionBindingInfo.h"
#include "game/desktop/types/LastUsedInputDevice.h"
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
using Verrin::WildWeave::DesktopInputActionBindingInfo;
using Verrin::WildWeave::DesktopInputInstaller;
using Verrin::WildWeave::DesktopLastUsedInputDevice;
using Verrin::WildWeave::MainInstaller;

namespace {

class DesktopInputInstallerTest : public EngineTesting::EngineFixture {
protected:
    // The reset also runs before the test, so state left by an earlier user of these static
    // services cannot leak in.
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
    void Install(std::shared_ptr<Engine::InputActionAsset> inputActions,
                 DesktopInputActionBindingInfo::InputActionBindingInfos glyphs = {}) {
        // Both setters accept emptiness: a null asset and an empty glyph list still give a working
        // install, as the tests below show.
        auto desktop = std::make_shared<DesktopInputInstaller>();
        desktop->SetInputActions(std::move(inputActions));
        desktop->SetInputActionBindingInfos(std::move(glyphs));
        auto main = std::make_shared<MainInstaller>();
        // Both platforms are listed on purpose, so the install has to choose the flat screen's
        // installer itself.
        main->SetVRSpecificInstallers({std::make_shared<Verrin::WildWeave::OculusInputInstaller>(), desktop});
        // The arguments must be in place before OnInit, and OnInit must run before the context
        // initializes, so that the mode is settled by the time bindings are made.
        Engine::CommandLine::SetCommandLineArgs({"wild-weave", "-monitormode"});
        MainInstaller::OnInit();
        project = std::make_unique<Engine::DI::ProjectContext>();
        project->AddInstaller(main);
        project->AddInstaller(std::make_shared<Verrin::WildWeave::InteractionInputInstaller>());
        project->Initialize();
    }

    // Owns the container. References from Container() end with it, while actions resolved as
    // shared pointers may live on.
    std::unique_ptr<Engine::DI::ProjectContext> project;
};

} // namespace

TEST_F(DesktopInputInstallerTest, EveryIdButTypeToTalkReadsItsBindingInTheAsset) {
    // Only two actions are in the asset. The other ids must be bound all the same, so that code
    // resolving them does not depend on what the asset holds.
    auto asset = std::make_shared<Engine::InputActionAsset>();
    Engine::InputActionMap& gameplay = asset->AddActionMap("DesktopUser");
    gameplay.AddAction("Jump").AddBinding("<Keyboard>/space");
    gameplay.AddAction("SmoothPosition", Engine::InputActionType::Value).AddVector2Composite(
        "<Keyboard>/w", "<Keyboard>/s", "<Keyboard>/a", "<Keyboard>/d");
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    Install(asset);
    auto& c = project->Container();

    for (const InputActionId& action : InputActionIds::All) {
        const std::string id(action.Id);
        SCOPED_TRACE(id);
        // The exception is looked at only in the Boolean case below; ids of the other kinds must
        // be bound without exception.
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
    // W is the up part of the composite, so on its own it gives (0, 1).
    EXPECT_EQ(move->GetState(InputSource::RightHand), Engine::Vector2(0.0f, 1.0f));
    // An id whose action is missing from the asset reads as not pressed instead of failing.
    EXPECT_FALSE(grab->GetState(InputSource::Any));
    // The interaction package's own id leads to the very same object, not to a second action
    // reading the same input.
    EXPECT_EQ(c.Resolve<IInputAction_Boolean>(Verrin::Interaction::InputActions::Grab), grab);

    // The asset lives as long as the actions that read it.
    std::weak_ptr<Engine::InputActionAsset> watched = asset;
    // The test's own share goes first, then the project with its container and installers, so that
    // only the three resolved actions can still hold the asset. The reference c must not be used
    // after this.
    asset.reset();
    project.reset();
    EXPECT_TRUE(jump->GetState(InputSource::Any));
    jump.reset();
    move.reset();
    // Only grab is left here. Although it found no action in the asset, it holds a share like the
    // others, and the asset goes when it does.
    EXPECT_FALSE(watched.expired());
    grab.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(DesktopInputInstallerTest, TheCameraOfTheRigIsTheHeadAndTheGaze) {
    // No asset at all: what is checked here does not come from input actions.
    Install(nullptr);
    auto& c = project->Container();
    EXPECT_NE(dynamic_cast<Monitor_HapticsExecutor*>(c.Resolve<IHapticsExecutor>().get()), nullptr);
    EXPECT_NE(dynamic_cast<MonitorGazeRayInput*>(c.Resolve<IGazeRayInput>().get()), nullptr);
    EXPECT_EQ(c.Resolve<IHandTrackingInput>()->GetTrackingLevel(InputSource::LeftHand), HandTrackingLevel::None);
    const auto pose = c.Resolve<IInputAction_Pose>(InputActionIds::RawPose);
    // Both pose ids share one object.
    EXPECT_EQ(c.Resolve<IInputAction_Pose>(InputActionIds::TeleportPose), pose);
    EXPECT_TRUE(pose->GetState(InputSource::Head).LostTracking); // no rig yet

    Engine::SceneObject* rig = Engine::SceneObject::Create("rig");
    // The rig is moved away from the origin to tell local from world space: the head's pose must
    // read (0, 1.6, 0), while its world position is (5, 1.6, 0).
    rig->transform().SetPosition(Engine::Vector3(5.0f, 0.0f, 0.0f));
    Engine::SceneObject* head = Engine::SceneObject::Create("head", &rig->transform());
    head->transform().SetLocalPosition(Engine::Vector3(0.0f, 1.6f, 0.0f));
    rig->AddComponent<Verrin::Scene::User::CameraRig>()->SetCamera(head->AddComponent<Engine::Camera>());
    // The pose was resolved before the rig existed, so it has to find the camera when it is read,
    // not when it is made.
    EXPECT_EQ(pose->GetState(InputSource::Head).Position, Engine::Vector3(0.0f, 1.6f, 0.0f));
    // There are no tracked hands on the flat screen, so a hand reports the pose of the head.
    EXPECT_EQ(pose->GetState(InputSource::LeftHand).Position, Engine::Vector3(0.0f, 1.6f, 0.0f));
}

// The asset as the game's: the gameplay map on, the UI map off, both watched by the last used device,
// whose group the glyphs follow. Ids only a headset produces never fire, whatever the asset holds.
TEST_F(DesktopInputInstallerTest, TheMapsTheLastUsedDeviceAndTheGlyphs) {
    auto asset = std::make_shared<Engine::InputActionAsset>();
    asset->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
    asset->AddControlScheme("Gamepad", {{"Gamepad"}});
    Engine::InputActionMap& gameplay = asset->AddActionMap("DesktopUser");
    gameplay.AddAction("Interact").AddBinding("<Keyboard>/e", {"Keyboard and Mouse"}).AddBinding("<Gamepad>/buttonWest", {"Gamepad"});
    gameplay.AddAction("GrabDistance", Engine::InputActionType::Value).AddBinding("<Gamepad>/rightTrigger", {"Gamepad"});
    gameplay.AddAction("Teleport").AddBinding("<Keyboard>/t", {"Keyboard and Mouse"});
    Engine::InputActionMap& ui = asset->AddActionMap("UI");
    ui.AddAction("Submit").AddBinding("<Keyboard>/enter", {"Keyboard and Mouse"}).AddBinding("<Gamepad>/buttonSouth", {"Gamepad"});
    // Makes the asset project-wide. This comes before Install, because the UI map to be watched is
    // taken from the project-wide actions.
    Engine::InputSystem::SetActions(asset);
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    Engine::Gamepad& gamepad = Engine::InputSystem::AddDevice<Engine::Gamepad>();
    DesktopInputActionBindingInfo::InputActionBindingInfos glyphs;
    // Only the two paths of Interact have glyphs, one per group, so the sprite found tells which
    // group was used.
    glyphs.InputBindingSprites = {{"<Keyboard>/e", "key-e"}, {"<Gamepad>/buttonWest", "button-x"}};
    Install(asset, glyphs);
    auto& c = project->Container();
    // The UI map stays off after the install; the test turns it on further down as a menu would.
    EXPECT_TRUE(gameplay.enabled());
    EXPECT_FALSE(ui.enabled());

    const auto device = c.Resolve<DesktopLastUsedInputDevice>();
    // The base type and the concrete type lead to one instance, so both see the same device and
    // the same changes.
    EXPECT_EQ(c.Resolve<Verrin::WildWeave::LastUsedInputDevice>(), device);
    EXPECT_EQ(device->BindingGroup().value_or("none"), "Gamepad") << "a connected gamepad comes first";
    const auto info = c.Resolve<Verrin::WildWeave::IInputActionBindingInfo>();
    EXPECT_NE(dynamic_cast<DesktopInputActionBindingInfo*>(info.get()), nullptr);
    const auto interact = c.Resolve<IInputAction_Boolean>(InputActionIds::Interact);
    std::string sprite;
    EXPECT_TRUE(info->TryGetInputActionSprite(*interact, sprite));
    EXPECT_EQ(sprite, "button-x");

    keyboard.SetKey(Engine::Key::E, true);
    // E is bound in the keyboard group. The frame alone moves the device, and the sprite of the
    // same action changes with it; the kernel is not ticked here.
    Frames(1);
    EXPECT_TRUE(device->IsMouseOrKeyboard());
    EXPECT_TRUE(info->TryGetInputActionSprite(*interact, sprite));
    EXPECT_EQ(sprite, "key-e");
    // The UI map, once the menu turns it on, is watched too.
    ui.Enable();
    // South is bound only to Submit in the UI map, so the move to the gamepad can come from
    // nowhere else. The map was still off when the service began to watch it.
    gamepad.SetButton(Engine::GamepadButton::South, true);
    Frames(1);
    EXPECT_TRUE(device->IsGamepad());

    // One engine action behind the distance and its press.
    const auto distance = c.Resolve<IInputAction_Vector1>(InputActionIds::GrabDistance);
    const auto distanceActive = c.Resolve<IInputAction_Boolean>(InputActionIds::GrabDistanceActive);
    // A trigger at 0.3 is reported as a distance but does not yet count as a press; 0.8 does. The
    // press point lies between the two.
    gamepad.SetButtonValue(Engine::GamepadButton::RightTrigger, 0.3f);
    Frames(1);
    project->GetKernel().Tick();
    EXPECT_NEAR(distance->GetState(InputSource::RightHand), 0.3f, 1e-6f);
    EXPECT_FALSE(distanceActive->GetState(InputSource::RightHand));
    gamepad.SetButtonValue(Engine::GamepadButton::RightTrigger, 0.8f);
    Frames(1);
    EXPECT_TRUE(distanceActive->GetState(InputSource::RightHand));

    // The key does press the engine's Teleport action, as the last line shows, and still the
    // game's id stays false: the asset cannot switch on an id that belongs to the headset.
    keyboard.SetKey(Engine::Key::T, true);
    Frames(1);
    project->GetKernel().Tick();
    EXPECT_FALSE(c.Resolve<IInputAction_Boolean>(InputActionIds::Teleport)->GetState(InputSource::Any));
    EXPECT_TRUE(gameplay.FindAction("Teleport")->IsPressed());
}

TEST_F(DesktopInputInstallerTest, WithoutProjectWideActionsTheSecondMapIsEmpty) {
    auto asset = std::make_shared<Engine::InputActionAsset>();
    asset->AddControlScheme("Keyboard and Mouse", {{"Keyboard"}, {"Mouse"}});
    asset->AddActionMap("DesktopUser").AddAction("Jump").AddBinding("<Keyboard>/space", {"Keyboard and Mouse"});
    // The mouse is added first and the keyboard is still chosen, so the order of connecting does
    // not decide.
    Engine::InputSystem::AddDevice<Engine::Mouse>();
    Engine::Keyboard& keyboard = Engine::InputSystem::AddDevice<Engine::Keyboard>();
    // SetActions was not called, so there is no UI map to watch. The install must cope with that,
    // and the gameplay map must go on working.
    Install(asset);
    const auto device = project->Container().Resolve<DesktopLastUsedInputDevice>();
    EXPECT_EQ(device->Device(), &keyboard);
    EXPECT_EQ(device->BindingGroup().value_or("none"), "Keyboard and Mouse");
    keyboard.SetKey(Engine::Key::Space, true);
    Frames(1);
    EXPECT_EQ(device->Device(), &keyboard);
}

} // namespace DesktopInputInstallerTests
