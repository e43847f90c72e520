#pragma once
// Telekinesis in a scene composed as the game composes its player: the root installer with the
// headset installer (every controller action of the scripted headset runtime), the interaction
// aliases, the haptic actions and the platform; the player's rig installer with two hand templates (a
// palm grab trigger, the real grab handler, the hand's "being used" marker, and telekinesis's grab
// handler, force applier with its hum source, and force grab); the pause manager and the time scale.
// Beside the player: the held magic (marking needs its empty closed hand and default settings) and
// the scene's telekinesis: the marking by particle hits, the hover manager with a glow template, the
// hover's charge and the pushes applied to bodies. What the scene logs as an error fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/CommandLine.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/magic/held/testing/HeadsetGameParts.h"
#include "game/flow/installers/injection/AutoAddChildInstallers.h"
#include "game/flow/installers/services/EntityInstaller.h"
#include "game/flow/installers/platform/HapticActionsInstaller.h"
#include "game/flow/installers/platform/InteractionInputInstaller.h"
#include "game/flow/installers/LoadTimeHooks.h"
#include "game/flow/installers/MainInstaller.h"
#include "game/flow/installers/platform/OculusInputInstaller.h"
#include "game/flow/installers/platform/PlatformProviderInstaller.h"
#include "game/flow/installers/rig/UserHandInstaller.h"
#include "game/flow/installers/rig/UserInstaller.h"
#include "game/flow/pausing/PauseGameInstaller.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "game/hands/HandEntityGrabManager.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/TelekinesisChargeComponent.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "game/magic/TelekinesisGrabbedComponent.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisVelocityComponent.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/telekinesis/LoadTimeHooks.h"
#include "game/magic/telekinesis/MagicParticleTelekinesis.h"
#include "game/magic/telekinesis/TelekinesisForceApplier.h"
#include "game/magic/telekinesis/TelekinesisForceGrab.h"
#include "game/magic/telekinesis/TelekinesisGrabHandler.h"
#include "game/magic/telekinesis/TelekinesisHoverDurationManager.h"
#include "game/magic/telekinesis/TelekinesisHoverManager.h"
#include "game/magic/telekinesis/TelekinesisParticleEffect.h"
#include "game/magic/telekinesis/testing/TelekinesisTestWorld.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"

namespace TelekinesisTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;

using HeldMagicTest::Child;
using HeldMagicTest::PalmFollower;

// A grab haptic that counts where it is played.
class CountingHaptic final : public Verrin::Input::IHapticAction {
public:
    void AddListenerOnFinish(const Verrin::Input::HapticActionFinishedEventHandler&, InputSource) override {}
    void RemoveListenerOnFinish(const Verrin::Input::HapticActionFinishedEventHandler&, InputSource) override {}
    float GetAmplitudeMultiplier(InputSource) override { return 1.0f; }
    void SetAmplitudeMultiplier(InputSource, float) override {}
    float GetFrequencyMultiplier(InputSource) override { return 1.0f; }
    void SetFrequencyMultiplier(InputSource, float) override {}
    bool IsExecuting(InputSource) override { return false; }
    void Execute(InputSource source) override { played.push_back(source); }
    void Execute(InputSource source, float) override { Execute(source); }
    void Execute(InputSource source, float, float) override { Execute(source); }
    void Stop(InputSource) override {}
    std::vector<InputSource> played;
};

// One hand's telekinesis, as the hand template's copy carries it.
struct TelekinesisHand {
    WildWeave::TelekinesisGrabHandler* grab = nullptr;
    WildWeave::TelekinesisForceApplier* applier = nullptr;
    WildWeave::TelekinesisForceGrab* forceGrab = nullptr;
    Engine::AudioSource* hum = nullptr;
    Verrin::Interaction::Handlers::UserGrabHandler* grabHandler = nullptr;
    Entity entity;
};

class TelekinesisGame : public HeldMagicTest::HeadsetGame {
public:
    static constexpr Vector3 LeftRest{-0.2f, 1.2f, 0.3f};
    static constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};
    // Straight ahead of the right hand, in its grab cone.
    static constexpr Vector3 Ahead{0.2f, 1.2f, 2.5f};
    // Above this speed a held object is flung.
    static constexpr float FlingSpeed = 6.0f;

protected:
    static constexpr const char* SceneName = "Telekinesis";

    void SetUp() override {
        HeadsetGame::SetUp();
        if (!Engine::ComponentTypes::IsRegistered<WildWeave::DefaultPushedEventImplementation>())
            Engine::ComponentTypes::Register<WildWeave::DefaultPushedEventImplementation>();
        flingClip = Engine::AudioClip::Create("Fling", 4410, 1, 44100);
        humClip = Engine::AudioClip::Create("Hum", 44100, 1, 44100);
        fling = Verrin::Audio::AudioClipAsset::CreateInstance(flingClip);
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&, Entity)>::FromLambda(
                this, [this](WildWeave::WildWeaveCastEvent& e, Entity) { casts.push_back(e.WildWeavePower); }));
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    if (spawned.TryGet(clip, true) && clip.AudioClip.Get() == flingClip) ++flings;
                }));
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        HeadsetGame::TearDown();
    }

    // Starts the scene on the headset, the head and both controllers tracked and at rest.
    void Boot() {
        Engine::CommandLine::SetCommandLineArgs({"telekinesis", "-vrmode"});
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}));
        // The gaze falls back on the head's pose: straight ahead.
        TrackNode(Engine::HeadsetNode::Head, Runtime({0.0f, 1.6f, 0.0f}));
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Engine::SceneManager::RegisterScene(SceneName, [this](Engine::Scene& scene) { Build(scene); });
        HeldMagicTest::RegisterGameLoadTimeHooks();
        WildWeave::RegisterTelekinesisLoadTimeHooks();
        HeldMagicTest::AddHeadsetGameInstallers(SceneName, "Telekinesis.StartHeadsetRuntime");
        Engine::Application::Boot(SceneName);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        Frames(3);
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_TRUE(user->IsLoaded());
        entities = Scene().Resolve<Verrin::Entities::UserEntities>();
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);
        left = HandOf(*user->LeftHand(), entities->LeftHand);
        right = HandOf(*user->RightHand(), entities->RightHand);
        ASSERT_NE(left.grab, nullptr);
        ASSERT_NE(right.grab, nullptr);
    }

    static Engine::HeadsetNodeState& Node(InputSource hand) {
        return Feed().node(hand == InputSource::LeftHand ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
    }
    static void PlaceController(InputSource hand, Vector3 position, Quaternion rotation = Quaternion::identity()) {
        (hand == InputSource::LeftHand ? Feed().leftTouch : Feed().rightTouch).connected = true;
        Engine::HeadsetNodeState& node = Node(hand);
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose(Runtime(position), Runtime(rotation));
        node.velocity = Vector3::zero();
        node.angularVelocity = Vector3::zero();
    }
    // The controller's reported motion (engine space).
    static void Move(InputSource hand, Vector3 velocity, Vector3 angularVelocity = Vector3::zero()) {
        Node(hand).velocity = Runtime(velocity);
        Node(hand).angularVelocity = Runtime(angularVelocity);
    }
    static void Turn(InputSource hand, Quaternion rotation) {
        Engine::HeadsetNodeState& node = Node(hand);
        node.pose = Engine::Pose(node.pose.position, Runtime(rotation));
    }
    // The controller's hand trigger: the hand closes (or opens).
    static void Close(InputSource hand, bool closed) {
        (hand == InputSource::LeftHand ? Feed().leftTouch : Feed().rightTouch).buttons =
            closed ? Engine::HeadsetButton::PrimaryHandTrigger : 0;
    }

    // A hovering box, marked by a particle of a two-hand throw while the left hand is closed (so no
    // hand takes it at once); the left hand opens again.
    Box HoveringBox(Vector3 position, const char* name = "Box") {
        Box box = MakeBox(name, position);
        Close(InputSource::LeftHand, true);
        Frames(2);
        Hit(box.Entity);
        Close(InputSource::LeftHand, false);
        Frames(2);
        return box;
    }

    // A grabbable box (the force grab pulls only those).
    Box GrabbableBox(Vector3 position) {
        Box box = MakeBox("Grabbable", position, 0, false);
        box.Object->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        return box;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> entities;
    WildWeave::WildWeaveBehavior* behavior = nullptr;
    TelekinesisHand left;
    TelekinesisHand right;
    WildWeave::TelekinesisHoverManager* hover = nullptr;
    Engine::ObjectTemplate* glow = nullptr;
    Engine::AudioClip* flingClip = nullptr;
    Engine::AudioClip* humClip = nullptr;
    Verrin::Audio::AudioClipAsset* fling = nullptr;
    std::vector<WildWeave::WildWeavePower> casts;
    std::shared_ptr<CountingHaptic> haptic = std::make_shared<CountingHaptic>();
    // Fling sounds started.
    int flings = 0;

private:
    static TelekinesisHand HandOf(Verrin::Scene::User::IUserHand& hand, Entity entity) {
        TelekinesisHand made;
        made.entity = entity;
        made.grabHandler = dynamic_cast<Verrin::Interaction::Handlers::UserGrabHandler*>(hand.GrabHandler());
        if (made.grabHandler == nullptr) return made;
        SceneObject& object = made.grabHandler->sceneObject();
        made.grab = object.GetComponent<WildWeave::TelekinesisGrabHandler>();
        made.applier = object.GetComponent<WildWeave::TelekinesisForceApplier>();
        made.forceGrab = object.GetComponent<WildWeave::TelekinesisForceGrab>();
        made.hum = object.GetComponent<Engine::AudioSource>();
        return made;
    }

    Engine::ObjectTemplate* MakeHand(const char* name, InputSource source) {
        return HeldMagicTest::MakeControllerHand(name, source, [this](SceneObject& root) {
            // Telekinesis: a 6 m cone of 25° on the default layer, a flat gain of 1 and a fling above 6 m/s.
            auto* grab = root.AddComponent<WildWeave::TelekinesisGrabHandler>();
            grab->SetConeCast(6.0f, 25.0f, 1);
            grab->SetOnGrabHaptic(Engine::Ref<Verrin::Input::IHapticAction>(haptic));
            auto* hum = root.AddComponent<Engine::AudioSource>();
            hum->SetClip(humClip);
            hum->SetLoop(true);
            hum->SetVolume(0.0f);
            auto* applier = root.AddComponent<WildWeave::TelekinesisForceApplier>();
            applier->SetMovementSpeedCurve(Engine::AnimationCurve::Constant(0.0f, 100.0f, 1.0f));
            applier->SetMinVelocityToFling(FlingSpeed);
            applier->SetAudioAssetFling(fling);
            root.AddComponent<WildWeave::TelekinesisForceGrab>();
        });
    }

    static Engine::ParticleSystem* HeldSystem(const char* name, SceneObject& parent) {
        SceneObject* o = SceneObject::Create(name, &parent.transform());
        auto* system = o->AddComponent<Engine::ParticleSystem>();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->emission().enabled = false;
        system->shape().enabled = false;
        return system;
    }

    void Build(Engine::Scene& scene) {
        const Verrin::WildWeave::HandPrefabs hands{MakeHand("Left Hand", InputSource::LeftHand),
                                                   MakeHand("Right Hand", InputSource::RightHand)};
        SceneObject* game = scene.CreateSceneObject("Game");
        game->AddComponent<Verrin::WildWeave::AutoAddChildInstallers>();
        game->AddComponent<Verrin::WildWeave::TimeScaleInstaller>();

        HeldMagicTest::AddHeadsetPlayer(*game, hands, {.layer = 2});

        SceneObject* magic = Child("Held Magic", *game);
        magic->SetActive(false);
        magic->AddComponent<Verrin::Entities::EntityBehavior>();
        Engine::ParticleSystem* held = HeldSystem("Held Particles", *magic);
        Engine::ParticleSystem* booster = HeldSystem("Booster Trail", *magic);
        booster->sceneObject().SetActive(false);
        auto* energyL = Child("Energy L", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>();
        auto* energyR = Child("Energy R", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>();
        auto* follower = magic->AddComponent<PalmFollower>();
        follower->left = &energyL->transform();
        follower->right = &energyR->transform();
        auto* wildWeave = magic->AddComponent<WildWeave::WildWeaveBehavior>();
        wildWeave->SetParticleSystems(held, booster);
        auto* settings = new WildWeave::WildWeaveSettings("Default");
        from_json(nlohmann::json{{"_simulatedParticlesMax", 100}}, *settings);
        wildWeave->SetSettings(settings);
        wildWeave->SetHandEnergies(energyR, energyL);
        // Never gathers here: the hands stay below 3 m.
        wildWeave->SetGatherMagicBehaviorGraph(GestureTest::HandAboveGraph(3.0f));
        magic->AddComponent<WildWeave::WildWeaveInstaller>()->SetWildWeaveBehavior(wildWeave);
        magic->SetActive(true);

        glow = Engine::ObjectTemplate::Create("Glow");
        glow->root().AddComponent<Verrin::Entities::EntityBehavior>();
        auto* glowSystem = glow->root().AddComponent<Engine::ParticleSystem>();
        glowSystem->main().startLifetime = 100.0f;
        glowSystem->main().startSpeed = 0.0f;
        glowSystem->emission().enabled = false;
        glow->root().AddComponent<WildWeave::TelekinesisParticleEffect>();

        SceneObject* telekinesis = Child("Telekinesis", *game);
        telekinesis->AddComponent<WildWeave::MagicParticleTelekinesis>();
        hover = telekinesis->AddComponent<WildWeave::TelekinesisHoverManager>();
        hover->SetTelekinesisEffect(Verrin::Common::Prefab(glow));
        telekinesis->AddComponent<WildWeave::TelekinesisHoverDurationManager>();
        telekinesis->AddComponent<WildWeave::DefaultPushedEventImplementation>();
    }
};

} // namespace TelekinesisTest
