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
#include "game/magic/held/testing/HeldMagicGame.h"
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
#include "game/magic/WildWeavePower.h"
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
#include "packages/input/haptics/testing/RecordingHapticAction.h"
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

// One hand's telekinesis, as the hand template's copy carries it.
struct TelekinesisHand {
    WildWeave::TelekinesisGrabHandler* grab = nullptr;
    WildWeave::TelekinesisForceApplier* applier = nullptr;
    WildWeave::TelekinesisForceGrab* forceGrab = nullptr;
    Engine::AudioSource* hum = nullptr;
    Verrin::Interaction::Handlers::UserGrabHandler* grabHandler = nullptr;
    Entity entity;
};

class TelekinesisGame : public HeldMagicTest::HeldMagicGame {
public:
    // Straight ahead of the right hand, in its grab cone.
    static constexpr Vector3 Ahead{0.2f, 1.2f, 2.5f};
    // Above this speed a held object is flung.
    static constexpr float FlingSpeed = 6.0f;

protected:
    static constexpr const char* SceneName = "Telekinesis";

    void SetUp() override {
        HeldMagicGame::SetUp();
        if (!Engine::ComponentTypes::IsRegistered<WildWeave::DefaultPushedEventImplementation>())
            Engine::ComponentTypes::Register<WildWeave::DefaultPushedEventImplementation>();
        flingClip = Engine::AudioClip::Create("Fling", 4410, 1, 44100);
        humClip = Engine::AudioClip::Create("Hum", 44100, 1, 44100);
        fling = Verrin::Audio::AudioClipAsset::CreateInstance(flingClip);
        RecordCasts();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    if (spawned.TryGet(clip, true) && clip.AudioClip.Get() == flingClip) ++flings;
                }));
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        HeldMagicGame::TearDown();
    }

    HeldMagicLook Look() const override {
        HeldMagicLook look;
        look.scene = SceneName;
        look.program = "telekinesis";
        look.startName = "Telekinesis.StartHeadsetRuntime";
        look.player = {.layer = 2};
        // Never gathers here: the hands stay below 3 m.
        look.gatherHeight = 3.0f;
        look.airDrawing = false;
        return look;
    }
    WildWeave::WildWeaveSettings* MakeHeldSettings() override {
        return HeldMagicTest::MakeSettings("Default", {{"_simulatedParticlesMax", 100}});
    }
    void BeforeBoot() override {
        // The gaze falls back on the head's pose: straight ahead.
        TrackNode(Engine::HeadsetNode::Head, Runtime({0.0f, 1.6f, 0.0f}));
        WildWeave::RegisterTelekinesisLoadTimeHooks();
    }
    void AfterBoot() override {
        left = HandOf(*user->LeftHand(), entities->LeftHand);
        right = HandOf(*user->RightHand(), entities->RightHand);
        ASSERT_NE(left.grab, nullptr);
        ASSERT_NE(right.grab, nullptr);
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
    // A hovering box.
    Box HoveringBox(Vector3 position, const char* name = "Box") { return Hover(MakeBox(name, position)); }
    // The box hovers, marked by a particle of a two-hand throw while the left hand is closed (so no hand
    // takes it at once); the left hand opens again.
    Box Hover(Box box) {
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

    TelekinesisHand left;
    TelekinesisHand right;
    WildWeave::TelekinesisHoverManager* hover = nullptr;
    Engine::ObjectTemplate* glow = nullptr;
    Engine::AudioClip* flingClip = nullptr;
    Engine::AudioClip* humClip = nullptr;
    Verrin::Audio::AudioClipAsset* fling = nullptr;
    // The grab haptic.
    std::shared_ptr<Verrin::Input::Tests::RecordingHapticAction> haptic = std::make_shared<Verrin::Input::Tests::RecordingHapticAction>();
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

    void AddToHand(SceneObject& root, InputSource) override {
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
    }

    // World-space systems that keep the engine's default particle life.
    Engine::ParticleSystem* MakeHeldSystem(const char* name, SceneObject& parent) override {
        SceneObject* o = SceneObject::Create(name, &parent.transform());
        auto* system = o->AddComponent<Engine::ParticleSystem>();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->emission().enabled = false;
        system->shape().enabled = false;
        return system;
    }

    void BuildGame(Engine::Scene&, SceneObject& game) override {
        glow = Engine::ObjectTemplate::Create("Glow");
        glow->root().AddComponent<Verrin::Entities::EntityBehavior>();
        auto* glowSystem = glow->root().AddComponent<Engine::ParticleSystem>();
        glowSystem->main().startLifetime = 100.0f;
        glowSystem->main().startSpeed = 0.0f;
        glowSystem->emission().enabled = false;
        glow->root().AddComponent<WildWeave::TelekinesisParticleEffect>();

        SceneObject* telekinesis = Child("Telekinesis", game);
        telekinesis->AddComponent<WildWeave::MagicParticleTelekinesis>();
        hover = telekinesis->AddComponent<WildWeave::TelekinesisHoverManager>();
        hover->SetTelekinesisEffect(Verrin::Common::Prefab(glow));
        telekinesis->AddComponent<WildWeave::TelekinesisHoverDurationManager>();
        telekinesis->AddComponent<WildWeave::DefaultPushedEventImplementation>();
    }
};

} // namespace TelekinesisTest
