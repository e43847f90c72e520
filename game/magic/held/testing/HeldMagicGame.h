#pragma once
// The held magic in a scene composed as the game composes its player: the root installer with the
// headset installer (every controller action of the scripted headset runtime), the interaction
// aliases, the haptic actions and the platform; the player's rig installer with two hand templates
// (a palm grab trigger, the real grab handler, the hand's "being used" marker), the rig manager making
// the headset rig, the pause manager and the time scale. The body history is the rig installer's,
// ticked by the scene context's kernel. The held magic sits beside the player with its installer, its
// particle systems; two hand energy effects follow the palms (standing in for the energy casting
// effect). A fixture built on this one adds its parts through the hooks below (its look, settings,
// particle systems, gather graph, default cast, hand parts and more of the scene). What the scene logs
// as an error fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/magic/held/testing/HeadsetGameParts.h"
#include "game/magic/held/testing/HeldMagicScene.h"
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
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "game/magic/held/WildWeaveAirDrawing.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"

namespace HeldMagicTest {

using Engine::Quaternion;

class HeldMagicGame : public HeadsetGame {
public:
    // Where the controllers rest.
    static constexpr Vector3 LeftRest{-0.2f, 1.2f, 0.3f};
    static constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};

protected:
    static constexpr const char* SceneName = "Magic";

    // How a fixture built on this one differs from the held magic's own scene.
    struct HeldMagicLook {
        const char* scene = SceneName;
        // The program's name on the command line.
        const char* program = "held-magic";
        const char* startName = "HeldMagic.StartHeadsetRuntime";
        UserCollidersLook player;
        // The gather graph's height: the hand raised above it.
        float gatherHeight = 1.4f;
        // The hand energy effects follow the palms.
        bool energiesOnPalms = true;
        // The air drawing and its template.
        bool airDrawing = true;
    };
    virtual HeldMagicLook Look() const { return {}; }

    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        HeadsetGame::TearDown();
    }

    // Starts the scene on the headset, the head and both controllers tracked and at rest.
    void Boot() {
        const HeldMagicLook look = Look();
        Engine::CommandLine::SetCommandLineArgs({look.program, "-vrmode"});
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}));
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Engine::SceneManager::RegisterScene(look.scene, [this](Engine::Scene& scene) { Build(scene); });
        RegisterGameLoadTimeHooks();
        BeforeBoot();
        AddHeadsetGameInstallers(look.scene, look.startName);
        Engine::Application::Boot(look.scene);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        Frames(3);
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_TRUE(user->IsLoaded());
        entities = Scene().Resolve<Verrin::Entities::UserEntities>();
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);
        AfterBoot();
    }
    // More of the start, made by a fixture built on this one: before the scene boots, after the
    // game's load-time hooks are registered; and once the user is loaded.
    virtual void BeforeBoot() {}
    virtual void AfterBoot() {}

    static Engine::HeadsetNodeState& Node(InputSource hand) {
        return Feed().node(hand == InputSource::LeftHand ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
    }
    static Engine::HeadsetControllerState& Touch(InputSource hand) {
        return hand == InputSource::LeftHand ? Feed().leftTouch : Feed().rightTouch;
    }
    // The controller connected and tracked at a point, still or moving at a velocity, upright or turned.
    static void PlaceController(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero(),
                                Quaternion rotation = Quaternion::identity()) {
        Touch(hand).connected = true;
        PlaceHand(hand, position, velocity, rotation);
    }
    // The same without touching the controller's connection (a tracked hand's node is the same).
    static void PlaceHand(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero(),
                          Quaternion rotation = Quaternion::identity()) {
        Engine::HeadsetNodeState& node = Node(hand);
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose(Runtime(position), Runtime(rotation));
        node.velocity = Runtime(velocity);
        node.angularVelocity = Vector3::zero();
    }
    // The controller's hand trigger: the hand closes (or opens).
    static void Close(InputSource hand, bool closed) { Touch(hand).buttons = closed ? Engine::HeadsetButton::PrimaryHandTrigger : 0; }
    // The controller moves at that velocity while its hand is closed, and the hand opens: a real throw.
    // The controller comes to rest once it has been open for that many frames.
    static void SwingAndRelease(InputSource hand, Vector3 velocity, int openFrames) {
        Close(hand, true);
        Frames(3);
        Node(hand).velocity = Runtime(velocity);
        Frames(3);
        Close(hand, false);
        Frames(openFrames);
        Node(hand).velocity = Vector3::zero();
    }
    // The right controller swings ahead.
    static void SwingAndRelease(float speed) { SwingAndRelease(InputSource::RightHand, {0.0f, 0.0f, speed}, 1); }
    // The gather gesture of the scene's graph: the hand raised above 1.4 m.
    static void RaiseRightHand(bool raised) { PlaceController(InputSource::RightHand, {0.2f, raised ? 1.5f : 1.2f, 0.3f}); }

    // More of the scene, made by a fixture built on this one: called with the held magic's object
    // still inactive, after its components were added.
    virtual void BuildMagic(Engine::Scene&, SceneObject& /*game*/, SceneObject& /*magic*/) {}
    // More of the game beside the held magic, made once the held magic's object is active.
    virtual void BuildGame(Engine::Scene&, SceneObject& /*game*/) {}
    // The held magic's settings and its two particle systems (held particles, booster trail).
    virtual WildWeave::WildWeaveSettings* MakeHeldSettings() {
        return MakeSettings("Default", {{"_simulatedParticlesMax", 100}, {"_castParticlesAmountOnSingleThrow", 20}});
    }
    virtual Engine::ParticleSystem* MakeHeldSystem(const char* name, SceneObject& parent) { return HeldSystem(name, parent); }
    // The held magic's gather graph: by default the hand raised above the look's gather height.
    virtual Verrin::Gestures::BehaviorGraph* MakeGatherGraph() { return GestureTest::HandAboveGraph(Look().gatherHeight); }
    // The held magic's default cast, made by a fixture built on this one on the held magic's object
    // once the hand energies (energyL, energyR) are made, before the held magic's behaviour, so that it
    // runs first within a frame; none by default.
    virtual WildWeave::IWildWeaveEffectCast* MakeEffectCast(SceneObject& /*magic*/, Engine::ParticleSystem& /*held*/) {
        return nullptr;
    }

    // A 4 cm ball without gravity at a point.
    static Verrin::Interaction::Interactables::Grabbable* Ball(Vector3 position) {
        SceneObject* ball = SceneObject::Create("Ball");
        ball->SetActive(false);
        ball->transform().SetPosition(position);
        ball->AddComponent<Engine::SphereCollider>()->SetRadius(0.04f);
        ball->AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        auto* grabbable = ball->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        ball->AddComponent<Verrin::Entities::EntityBehavior>();
        ball->SetActive(true);
        return grabbable;
    }

    Engine::ParticleSystem* Held() const { return behavior->MainParticleSystem(); }

    // From now on `casts` records the power of every cast event, in order (until the test ends).
    void RecordCasts() {
        Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&)>::FromLambda(
                &casts, [this](WildWeave::WildWeaveCastEvent& e) { casts.push_back(e.WildWeavePower); }));
    }

    // A counter of the held particles within the radius of each hand energy effect (which follow the
    // palms unless the look says otherwise), made on the held particles' object; for MakeEffectCast or
    // BuildMagic.
    struct HandCounters {
        Verrin::ParticleEffectors::ParticleCountWithinRadius* left = nullptr;
        Verrin::ParticleEffectors::ParticleCountWithinRadius* right = nullptr;
    };
    HandCounters AddHandCounters(Engine::ParticleSystem& held, float radius) const {
        HandCounters counters;
        for (auto [counter, energy] : {std::pair{&counters.left, energyL}, std::pair{&counters.right, energyR}}) {
            *counter = held.sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
            (*counter)->SetCenterOfRadius(&energy->transform());
            (*counter)->SetRadius(radius);
        }
        return counters;
    }
    // The default cast as far as the held magic reads it, counting within that radius of each hand
    // energy effect; made in BuildMagic, it is the held magic's cast.
    CountersOnlyCast* AddCountersOnlyCast(SceneObject& magic, float radius) const {
        const HandCounters counters = AddHandCounters(*magic.GetComponent<WildWeave::WildWeaveBehavior>()->MainParticleSystem(), radius);
        auto* cast = magic.AddComponent<CountersOnlyCast>();
        cast->SetParticleCounters(counters.right, counters.left);
        magic.GetComponent<WildWeave::WildWeaveBehavior>()->SetEffectCast(cast);
        return cast;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> entities;
    WildWeave::WildWeaveBehavior* behavior = nullptr;
    std::vector<WildWeave::WildWeavePower> casts;
    WildWeave::HandEnergyCastingEffect* energyL = nullptr;
    WildWeave::HandEnergyCastingEffect* energyR = nullptr;
    // Switched off until a test switches it on; none without the air drawing.
    WildWeave::WildWeaveAirDrawing* drawing = nullptr;
    // Editor content made by the scene's builder (none without the air drawing).
    Engine::ObjectTemplate* airDrawing = nullptr;

    // More parts of each hand's template, made by a fixture built on this one (the hand's container
    // injects them).
    virtual void AddToHand(SceneObject& /*handRoot*/, InputSource /*source*/) {}

private:
    Engine::ObjectTemplate* MakeHand(const char* name, InputSource source) {
        Engine::ObjectTemplate* hand = MakeControllerHand(name, source);
        AddToHand(hand->root(), source);
        return hand;
    }

    void Build(Engine::Scene& scene) {
        const HeldMagicLook look = Look();
        const Verrin::WildWeave::HandPrefabs hands{MakeHand("Left Hand", InputSource::LeftHand),
                                                   MakeHand("Right Hand", InputSource::RightHand)};
        if (look.airDrawing) {
            airDrawing = Engine::ObjectTemplate::Create("Air Drawing");
            airDrawing->root().AddComponent<Verrin::Entities::EntityBehavior>();
        }

        SceneObject* game = scene.CreateSceneObject("Game");
        game->AddComponent<Verrin::WildWeave::AutoAddChildInstallers>();
        game->AddComponent<Verrin::WildWeave::TimeScaleInstaller>();

        AddHeadsetPlayer(*game, hands, look.player);

        SceneObject* magic = Child("Held Magic", *game);
        magic->SetActive(false);
        magic->AddComponent<Verrin::Entities::EntityBehavior>();
        Engine::ParticleSystem* held = MakeHeldSystem("Held Particles", *magic);
        Engine::ParticleSystem* booster = MakeHeldSystem("Booster Trail", *magic);
        booster->sceneObject().SetActive(false);
        energyL = Child("Energy L", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>();
        energyR = Child("Energy R", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>();
        if (look.energiesOnPalms) {
            auto* follower = magic->AddComponent<PalmFollower>();
            follower->left = &energyL->transform();
            follower->right = &energyR->transform();
        }
        WildWeave::IWildWeaveEffectCast* cast = MakeEffectCast(*magic, *held);
        auto* wildWeave = magic->AddComponent<WildWeave::WildWeaveBehavior>();
        wildWeave->SetParticleSystems(held, booster);
        wildWeave->SetSettings(MakeHeldSettings());
        wildWeave->SetHandEnergies(energyR, energyL);
        wildWeave->SetGatherMagicBehaviorGraph(MakeGatherGraph());
        if (cast != nullptr) wildWeave->SetEffectCast(cast);
        magic->AddComponent<WildWeave::WildWeaveInstaller>()->SetWildWeaveBehavior(wildWeave);
        if (look.airDrawing) {
            drawing = Child("Air Drawing", *magic)->AddComponent<WildWeave::WildWeaveAirDrawing>();
            drawing->SetAirDrawingPrefab(Verrin::Common::Prefab(airDrawing));
            drawing->SetEnabled(false);
        }
        BuildMagic(scene, *game, *magic);
        magic->SetActive(true);
        BuildGame(scene, *game);
    }
};

} // namespace HeldMagicTest
