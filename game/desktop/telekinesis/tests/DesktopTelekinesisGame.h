/*
 * Drives the flat-screen grab from mouse input to marked boxes inside a running game. SetUp clears
 * global state and adds the mouse; the test then calls Boot, which registers the scene and the
 * installers, starts the application and fetches the objects that the helpers use. Build runs as
 * the scene's callback and puts together the player, the held magic and the telekinesis managers.
 * From there a test presses buttons, turns the camera and steps frames, and TearDown checks the
 * captured log before it shuts the game down.
 */
#pragma once
// Telekinesis on the flat screen in a scene composed as the game composes it there: the root installer
// with the flat screen's installer (its actions read the mouse through an input-action asset: grab on
// the left button, the grab distance on the scroll wheel, turning on the right button with the mouse's
// movement), the interaction aliases and the platform; the player's rig installer with the monitor rig
// (a camera, the hands under it) and two hand templates, the right one the flat-screen hand with the
// flat-screen grab, both with the force applier. Beside the player: the held magic and the scene's
// telekinesis (marking, hover, charge and the pushes applied to bodies). The camera is turned by the
// test, standing in for the first-person look. What the scene logs as an error fails the test.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/XRManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/magic/held/testing/HeadsetGameParts.h"
#include "game/desktop/DesktopInputInstaller.h"
#include "game/desktop/telekinesis/TelekinesisDesktopGrabHandler.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "game/magic/telekinesis/LoadTimeHooks.h"
#include "game/magic/telekinesis/MagicParticleTelekinesis.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/magic/telekinesis/TelekinesisHoverDurationManager.h"
#include "game/magic/telekinesis/TelekinesisHoverManager.h"
#include "game/magic/telekinesis/testing/TelekinesisTestWorld.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/user/CameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"

namespace TelekinesisTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using HeldMagicTest::Child;
using Verrin::Input::InputSource;

// SetUp does not start the game, so a test has to call Boot before it uses Scene, Look, Hand or
// any pointer that Boot fills in.
class DesktopTelekinesisGame : public EngineTesting::EngineFixture {
protected:
    static constexpr const char* SceneName = "Desktop Telekinesis";
    // The camera's place in the rig and also the origin for MarkedBox; the two agree while the rig
    // stands at the world's origin.
    static constexpr Vector3 Eye{0.0f, 1.6f, 0.0f};

    void SetUp() override {
        EngineFixture::SetUp();
        // Clears what an earlier test in the same process left behind. It comes before AddDevice,
        // because it resets the input system that the mouse is added to.
        Reset();
        Engine::Physics::Reset();
        // Captures from before Boot, so errors logged while the game starts count as well.
        _log = std::make_unique<Engine::LogCapture>();
        mouse = &Engine::InputSystem::AddDevice<Engine::Mouse>();
    }
    void TearDown() override {
        // Checked and released before the shutdown, so messages logged while the game closes do
        // not count.
        HeldMagicTest::ExpectNoErrors(*_log);
        _log.reset();
        // A test that never booted, or whose boot failed, has nothing to shut down.
        if (Engine::GameRuntime::isRunning()) Engine::Application::Shutdown();
        // Comes after the shutdown, since a running game still uses this global state.
        Reset();
        EngineFixture::TearDown();
    }
    static void Reset() {
        Engine::CommandLine::Reset();
        Engine::XRManager::Reset();
        Engine::InputSystem::Reset();
        Verrin::WildWeave::MainInstaller::ResetState();
    }

    // Builds a new asset on each call, so no binding state is shared between boots. The four
    // action names match the four inputs that the grab handler has injected. The scroll wheel and
    // the movement are Value actions because they deliver amounts, while the buttons keep the
    // default type.
    static std::shared_ptr<Engine::InputActionAsset> MouseBindings() {
        auto asset = std::make_shared<Engine::InputActionAsset>();
        Engine::InputActionMap& desktop = asset->AddActionMap("DesktopUser");
        desktop.AddAction("Grab").AddBinding("<Mouse>/leftButton");
        desktop.AddAction("GrabDistance", Engine::InputActionType::Value).AddBinding("<Mouse>/scroll/y");
        desktop.AddAction("GrabRotationVector", Engine::InputActionType::Value).AddBinding("<Mouse>/delta");
        desktop.AddAction("GrabRotationActive").AddBinding("<Mouse>/rightButton");
        return asset;
    }

    // A failed ASSERT leaves only this function, not the test that called it, so the pointers
    // after it stay null; a test can ask HasFatalFailure before it goes on.
    void Boot() {
        // Set before the application boots. Build supplies only a monitor rig, so the run asks for
        // the monitor mode; the first entry stands where the program's name would.
        Engine::CommandLine::SetCommandLineArgs({"desktop-telekinesis", "-monitormode"});
        // Only registers the callback. It holds this, so the fixture must still exist whenever the
        // scene is built.
        Engine::SceneManager::RegisterScene(SceneName, [this](Engine::Scene& scene) { Build(scene); });
        HeldMagicTest::RegisterGameLoadTimeHooks();
        WildWeave::RegisterTelekinesisLoadTimeHooks();
        Engine::GameRuntime::AddProjectInstaller([] {
            auto desktop = std::make_shared<Verrin::WildWeave::DesktopInputInstaller>();
            desktop->SetInputActions(MouseBindings());
            auto main = std::make_shared<Verrin::WildWeave::MainInstaller>();
            // Takes the flat screen's installer here, despite the setter's name.
            main->SetVRSpecificInstallers({desktop});
            return main;
        });
        Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::WildWeave::InteractionInputInstaller>(); });
        Engine::GameRuntime::AddProjectInstaller([] { return std::make_shared<Verrin::WildWeave::PlatformProviderInstaller>(); });
        Engine::Application::Boot(SceneName);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        // Gives the player three frames to come up before IsLoaded is asserted.
        Frames(3);
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_TRUE(user->IsLoaded());
        entities = Scene().Resolve<Verrin::Entities::UserEntities>();
        // GrabHandler returns an interface; the cast reaches the component behind it and so its
        // scene object. The right hand is used because it alone carries the flat-screen grab.
        auto* handler = dynamic_cast<Engine::Component*>(user->RightHand()->GrabHandler());
        ASSERT_NE(handler, nullptr);
        desktop = handler->sceneObject().GetComponent<WildWeave::TelekinesisDesktopGrabHandler>();
        applier = handler->sceneObject().GetComponent<WildWeave::TelekinesisForceApplier>();
        ASSERT_NE(desktop, nullptr);
        ASSERT_TRUE(user->Head() != nullptr && user->Head()->Camera() != nullptr);
        // Look turns this transform, and the hands hang below it, so turning the view moves them
        // too.
        camera = &user->Head()->Camera()->transform();
    }

    // Dereferences the active scene's container, so it may be called only while a scene is
    // running.
    static Engine::DI::DiContainer& Scene() { return *Engine::GameRuntime::ActiveSceneContainer(); }
    static void Frame(float delta = 0.02f) { Engine::FrameLoop::Step(delta); }
    // The added 0.5 rounds to the nearest frame count: 0.5 s gives 25 frames even if the division
    // lands just below 25.
    static void For(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    void Press(Engine::MouseButton button, bool down) { mouse->SetButton(button, down); }
    // Turns the view about the vertical by `degrees` (the first-person look).
    void Look(float degrees) { camera->SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::up()) * camera->localRotation()); }

    // A box at `distance` metres from the eye, `degrees` to the right of the view, marked while the mouse
    // button is held (which also takes it when the view's cone holds it).
    Box MarkedBox(float distance, float degrees, const char* name = "Box") {
        // The angle starts from the world's forward axis, not from the camera's present direction:
        // after Look(30), a box at 30 degrees lies straight ahead. A distance of 4 at 90 degrees
        // puts the box at (4, 1.6, 0).
        const Vector3 along = Quaternion::AngleAxis(degrees, Vector3::up()) * Vector3::forward();
        Box box = MakeBox(name, Eye + along * distance, 0, false);
        Hit(box.Entity);
        return box;
    }

    // The entity on which the grab handler stores its velocity sample.
    Entity Hand() const { return entities->RightHand; }

    // The mouse is set by SetUp, the members after it by Boot. The raw pointers to components and
    // the camera belong to the running scene and must not be used after its shutdown.
    Engine::Mouse* mouse = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> entities;
    WildWeave::TelekinesisDesktopGrabHandler* desktop = nullptr;
    WildWeave::TelekinesisForceApplier* applier = nullptr;
    Engine::Transform* camera = nullptr;

private:
    static Engine::ObjectTemplate* MakeHand(const char* name, InputSource source, bool flatScreenHand) {
        using namespace Verrin::Interaction;
        Engine::ObjectTemplate* hand = Engine::ObjectTemplate::Create(name);
        SceneObject& root = hand->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        auto* references = root.AddComponent<Verrin::Scene::User::HandReferences>();
        // All four references are the root itself, so every reference point of this hand
        // coincides.
        references->SetReferences(&root.transform(), &root.transform(), &root.transform(), &root.transform());
        auto* grabHandler = root.AddComponent<Handlers::UserGrabHandler>();
        grabHandler->SetIsLeftHand(source == InputSource::LeftHand);
        grabHandler->SetCenterPalmTransform(&root.transform());
        // Mask 1 has only bit 0 set, so the cone sees layer 0 and not the player's layer 2, whose
        // bit is 4. The value reaches a spawned hand through CopyFields.
        if (flatScreenHand) root.AddComponent<WildWeave::TelekinesisDesktopGrabHandler>()->SetConeCastLayerMask(1);
        root.AddComponent<Engine::AudioSource>();
        auto* applier = root.AddComponent<WildWeave::TelekinesisForceApplier>();
        // A flat curve of 1 from 0 to 100, so the curve gives the same factor at any speed in that
        // range.
        applier->SetMovementSpeedCurve(Engine::AnimationCurve::Constant(0.0f, 100.0f, 1.0f));
        applier->SetMinVelocityToFling(20.0f);
        // Comes last because it is handed the grab handler and the references created above.
        auto* installer = root.AddComponent<Verrin::WildWeave::UserHandInstaller>();
        installer->SetReferences(grabHandler, nullptr, nullptr, references);
        installer->SetInputSource(source);
        return hand;
    }

    static Engine::ObjectTemplate* MakeMonitorRig() {
        Engine::ObjectTemplate* rig = Engine::ObjectTemplate::Create("Monitor Rig");
        SceneObject& root = rig->root();
        SceneObject* cameraObject = Child("Camera", root, Eye);
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        // Both containers are children of the camera, so Look swings them around the eye. The
        // right one sits about 0.56 m out horizontally; Look(10) moves it by about 0.1 m, which
        // within one frame of 0.02 s reads as nearly 5 m/s.
        SceneObject* l = Child("LeftHandContainer", *cameraObject, {-0.25f, -0.3f, 0.5f});
        SceneObject* r = Child("RightHandContainer", *cameraObject, {0.25f, -0.3f, 0.5f});
        auto* cameraRig = root.AddComponent<Verrin::Scene::User::CameraRig>();
        cameraRig->SetCamera(camera);
        cameraRig->SetHandContainers(&l->transform(), &r->transform());
        return rig;
    }

    static Engine::ParticleSystem* HeldSystem(const char* name, SceneObject& parent) {
        SceneObject* o = SceneObject::Create(name, &parent.transform());
        auto* system = o->AddComponent<Engine::ParticleSystem>();
        // With emission off the system makes no particles by itself, so any that appear were put
        // there by code.
        system->emission().enabled = false;
        system->shape().enabled = false;
        return system;
    }

    void Build(Engine::Scene& scene) {
        // Left comes first, then right. Both hands get the force applier, but only the right one
        // gets the flat-screen grab.
        const Verrin::WildWeave::HandPrefabs hands{MakeHand("Left Hand", InputSource::LeftHand, false),
                                                   MakeHand("Right Hand", InputSource::RightHand, true)};
        SceneObject* game = scene.CreateSceneObject("Game");
        game->AddComponent<Verrin::WildWeave::AutoAddChildInstallers>();

        HeldMagicTest::AddPlayer(*game, hands, [] {
            Verrin::Scene::User::UserRigManager::Rigs rigs;
            // The other rigs stay unset, so this scene can only be played with the monitor rig.
            rigs.monitorRig = Verrin::Common::Prefab(MakeMonitorRig());
            return rigs;
        }, {.layer = 2});

        SceneObject* magic = Child("Held Magic", *game);
        // Stays inactive until the particle systems, settings, energies and installer are in
        // place, so that its components do not start half configured; the activation must remain
        // the last step.
        magic->SetActive(false);
        magic->AddComponent<Verrin::Entities::EntityBehavior>();
        auto* wildWeave = magic->AddComponent<WildWeave::WildWeaveBehavior>();
        wildWeave->SetParticleSystems(HeldSystem("Held Particles", *magic), HeldSystem("Booster Trail", *magic));
        auto* settings = new WildWeave::WildWeaveSettings("Default");
        from_json(nlohmann::json{{"_simulatedParticlesMax", 100}}, *settings);
        wildWeave->SetSettings(settings);
        // The right hand's energy comes first here, the opposite of the order in HandPrefabs
        // above.
        wildWeave->SetHandEnergies(Child("Energy R", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>(),
                                   Child("Energy L", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>());
        wildWeave->SetGatherMagicBehaviorGraph(GestureTest::HandAboveGraph(3.0f));
        magic->AddComponent<WildWeave::WildWeaveInstaller>()->SetWildWeaveBehavior(wildWeave);
        magic->SetActive(true);

        // Needs no inactive phase like the one above, since its four components are given no
        // references here.
        SceneObject* telekinesis = Child("Telekinesis", *game);
        telekinesis->AddComponent<WildWeave::MagicParticleTelekinesis>();
        telekinesis->AddComponent<WildWeave::TelekinesisHoverManager>();
        telekinesis->AddComponent<WildWeave::TelekinesisHoverDurationManager>();
        telekinesis->AddComponent<WildWeave::DefaultPushedEventImplementation>();
    }

    // Exists from SetUp to TearDown, which releases it explicitly so that the capture ends before
    // the shutdown.
    std::unique_ptr<Engine::LogCapture> _log;
};

} // namespace TelekinesisTest
