#pragma once
// The default cast in a scene composed as the game composes its player (the held magic's game
// fixture, grown by the cast): the root installer with the headset installer (every controller action
// of the scripted headset), the interaction aliases, the haptic actions and the platform; the player's
// rig installer with two hand templates (palm grab trigger, real grab handler); the pause manager and
// time scale. Beside the player: the held magic with the shipped gather graph, two hand energy effects
// that follow the palms, one particle counter per hand, throw detection and the default cast with its
// cluster template (looping world-space particles that collide, the collision impact on them, a
// follower with the gravity effector, a light and a flight sound). The scene's container injects them
// all. The hands are the scripted headset's controllers, or its tracked hands once TrackHands() is
// called (skeletons, hand states whose finger bones curl into a fist). What the scene logs as an error
// fails the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/magic/held/testing/HeadsetGameParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/input/XRManager.h"
#include "engine/math/AnimationCurve.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/CommandLine.h"
#include "engine/render/Light.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/entities/AudioClipComponents.h"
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
#include "game/flow/pausing/TimeScaleInstaller.h"
#include "game/hands/HandEntityGrabManager.h"
#include "game/magic/WildWeaveCastEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "game/magic/held/HandEnergyCastingEffect.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "game/magic/held/testing/ShippedGraphs.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/interaction/grabbing/BasicGrabTrigger.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleCountWithinRadius.h"
#include "packages/scene/oculus/OculusCameraRig.h"
#include "packages/scene/user/HandReferences.h"
#include "packages/scene/user/UserColliders.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/UserRigManager.h"

namespace CastTest {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::WildWeavePower;
using WildWeave::WildWeaveSettings;

inline nlohmann::json ColorJson(float r, float g, float b, float a = 1.0f) {
    return {{"r", r}, {"g", g}, {"b", b}, {"a", a}};
}

// The default look: clusters of 20 particles that damage above 3 m/s.
inline nlohmann::json DefaultSettingsFields() {
    return {{"_simulatedParticlesMax", 200},
            {"_castParticlesAmountOnSingleThrow", 20},
            {"_onCastingHandToParticleRadius", 0.3},
            {"_castClusterLifetime", 3.0},
            {"_timeBeforeGravityEffectorStops", 0.5},
            {"_centralLightIntensity", 4.0},
            {"_particleVelocityRequiredForDamage", 3.0},
            {"_perParticleDamage", 0.1},
            {"_postCastParticleControlMultiplier", 0.5},
            {"_throwCastVelocityMultiplier", {{"min", 2.0}, {"max", 6.0}}},
            {"_throwCastSpeedOffset", 0.0},
            {"_projectileVelocity", {{"min", 2.0}, {"max", 10.0}}},
            {"_spreadCurveMultiplier", {{"min", 0.0}, {"max", 0.0}}},
            {"_particleForceMultiplier", {{"min", 1.0}, {"max", 3.0}}},
            {"_particleForceImpactVelocities", {{"min", 1.0}, {"max", 10.0}}},
            {"_hitLayerMask", 1},
            {"_hitAudioSpawningFrequency", 0.5},
            {"_particleDefaultColor", ColorJson(0.0f, 0.0f, 1.0f)},
            {"_particleControlledColor", ColorJson(0.0f, 1.0f, 0.0f)},
            {"_particleDamageColor", ColorJson(1.0f, 0.0f, 0.0f)},
            {"_castingAudioAsset", "Cast Sound"},
            {"_particleImpactAudioAsset", "Hit Sound"},
            {"_particleDamageAudioAsset", "Damage Sound"},
            {"_loopingCastingAudioClip", "Flight"}};
}

inline WildWeaveSettings* MakeSettings(const std::string& name, const nlohmann::json& fields) {
    auto* settings = new WildWeaveSettings(name);
    from_json(fields, *settings);
    return settings;
}

using HeldMagicTest::Child;
using HeldMagicTest::PalmFollower;

class CastGame : public HeldMagicTest::HeadsetGame {
public:
    // Where the controllers rest.
    static constexpr Vector3 LeftRest{-0.2f, 1.2f, 0.3f};
    static constexpr Vector3 RightRest{0.2f, 1.2f, 0.3f};

protected:
    static constexpr const char* SceneName = "Magic";

    void SetUp() override {
        HeadsetGame::SetUp();
        for (const char* name : {"Cast Sound", "Hit Sound", "Damage Sound"}) {
            Engine::AudioClip* clip = Engine::AudioClip::Create(name, 4410, 1, 44100);
            clips.push_back(clip);
            auto* asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
            Verrin::Common::AssetRegistry::Register(name, *asset);
        }
        Verrin::Common::AssetRegistry::Register("Flight", *Engine::AudioClip::Create("Flight", 44100, 1, 44100));
        graphs.Load({"gather-magic.json"});
        gather = graphs.Find("Gather Magic");
        ASSERT_NE(gather, nullptr) << "gather-magic.json did not load";
        defaults = MakeSettings("Default", DefaultSettingsFields());
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<WildWeave::WildWeaveCastEvent>();
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        HeadsetGame::TearDown();
        graphs.Release();
        Verrin::Common::AssetRegistry::Clear();
    }

    // Starts the scene on the headset, the head and both controllers tracked and at rest, and records
    // the cast events and the sounds started.
    void Boot() {
        Engine::CommandLine::SetCommandLineArgs({"cast", "-vrmode"});
        TrackNode(Engine::HeadsetNode::EyeCenter, Runtime({0.0f, 1.6f, 0.0f}));
        PlaceController(InputSource::LeftHand, LeftRest);
        PlaceController(InputSource::RightHand, RightRest);
        Engine::SceneManager::RegisterScene(SceneName, [this](Engine::Scene& scene) { Build(scene); });
        HeldMagicTest::RegisterGameLoadTimeHooks();
        HeldMagicTest::AddHeadsetGameInstallers(SceneName, "Cast.StartHeadsetRuntime");
        Engine::Application::Boot(SceneName);
        ASSERT_TRUE(Engine::GameRuntime::isRunning());
        Frames(3);
        user = Scene().Resolve<Verrin::Scene::User::UserInfo>();
        ASSERT_TRUE(user->IsLoaded());
        entities = Scene().Resolve<Verrin::Entities::UserEntities>();
        behavior = Scene().Resolve<WildWeave::WildWeaveBehavior>().get();
        ASSERT_NE(behavior, nullptr);

        using Verrin::Entities::Events::EntityEvents;
        EntityEvents::SubscribeTo<WildWeave::WildWeaveCastEvent>(
            Engine::Delegate<void(WildWeave::WildWeaveCastEvent&, Entity)>::FromLambda(
                this, [this](WildWeave::WildWeaveCastEvent& e, Entity) { casts.push_back(e.WildWeavePower); }));
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    if (spawned.TryGet(clip) && clip.AudioClip) sounds.push_back(clip.AudioClip->name());
                }));
    }

    void PlaceController(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero()) {
        const bool left = hand == InputSource::LeftHand;
        if (!_tracked) (left ? Feed().leftTouch : Feed().rightTouch).connected = true;
        Engine::HeadsetNodeState& node = Feed().node(left ? Engine::HeadsetNode::HandLeft : Engine::HeadsetNode::HandRight);
        node.orientationTracked = node.positionTracked = true;
        node.pose = Engine::Pose(Runtime(position), Quaternion::identity());
        node.velocity = Runtime(velocity);
    }
    // Tracked hands instead of controllers from now on: the runtime tracks both hands with skeletons
    // of the runtime's 24 bones (a flat hand, fingers straight ahead), open and at rest.
    void TrackHands() {
        _tracked = true;
        Feed().handTrackingEnabled = true;
        Feed().leftTouch.connected = Feed().rightTouch.connected = false;
        Feed().leftHand.connected = Feed().rightHand.connected = true;
        for (Engine::SkeletonType type : {Engine::SkeletonType::HandLeft, Engine::SkeletonType::HandRight}) {
            Engine::HeadsetSkeleton skeleton;
            skeleton.type = type;
            for (int i = 0; i < static_cast<int>(Engine::HandBone::Max); ++i) {
                Engine::SkeletonBone bone;
                bone.id = static_cast<int16_t>(i);
                bone.pose.position = i == 0 ? Vector3::zero() : Vector3(0.0f, 0.0f, 0.02f);
                skeleton.bones.push_back(bone);
            }
            Engine::HeadsetRuntime::SetSkeleton(skeleton);
        }
        TrackedFist(InputSource::LeftHand, false);
        TrackedFist(InputSource::RightHand, false);
    }
    // A tracked hand's middle, ring and little fingers curl into a fist (75 degrees at each joint), or
    // straighten.
    static void TrackedFist(InputSource hand, bool closed) {
        Engine::HeadsetHandState state;
        state.status = Engine::HeadsetHandState::HandTracked | Engine::HeadsetHandState::InputStateValid;
        state.handConfidence = Engine::HandConfidence::High;
        using B = Engine::HandBone;
        for (B bone : {B::Middle1, B::Middle2, B::Middle3, B::Ring1, B::Ring2, B::Ring3, B::Pinky1, B::Pinky2, B::Pinky3})
            state.boneRotations[static_cast<std::size_t>(bone)] = Quaternion::AngleAxis(closed ? FistAngle : 0.0f, Vector3::up());
        (hand == InputSource::LeftHand ? Feed().leftHandState : Feed().rightHandState) = state;
    }
    // The runtime's finger bones bend about their up axis.
    static constexpr float FistAngle = 75.0f;

    // The controller's hand trigger, or a tracked hand's fist: the hand closes (or opens).
    void Close(InputSource hand, bool closed) {
        if (_tracked) {
            TrackedFist(hand, closed);
            return;
        }
        (hand == InputSource::LeftHand ? Feed().leftTouch : Feed().rightTouch).buttons =
            closed ? Engine::HeadsetButton::PrimaryHandTrigger : 0;
    }

    // The gather gesture of the shipped graph: a quick snatch, the hand sweeping faster than 1 m/s
    // as it closes into an empty fist; then it comes to rest, still closed. Particles appear.
    void Gather(InputSource hand) {
        const Vector3 rest = hand == InputSource::LeftHand ? LeftRest : RightRest;
        for (int i = 0; i < 5; ++i) {
            PlaceController(hand, rest + Vector3(0.0f, 0.0f, 0.03f * static_cast<float>(i - 5)), {0.0f, 0.0f, 1.5f});
            Frame();
        }
        Close(hand, true);
        PlaceController(hand, rest, {0.0f, 0.0f, 1.5f});
        Frames(2);
        PlaceController(hand, rest);
        Frames(3);
    }
    // A throw ahead with a fast release: out of the gather's cast delay, the closed hand pushes forward
    // at 3 m/s for two frames and opens. Short, so that it leaves from where its particles were made
    // (nothing in this scene pulls the held particles along with the hand).
    void Throw(InputSource hand) {
        Close(hand, true);
        For(0.6f);
        Sweep(hand, {0.0f, 0.0f, 3.0f}, 2);
        Close(hand, false);
        Frame();
        Rest(hand);
    }
    void ThrowBoth() {
        Close(InputSource::LeftHand, true);
        Close(InputSource::RightHand, true);
        For(0.6f);
        SweepBoth({0.0f, 0.0f, 3.0f}, 2);
        Close(InputSource::LeftHand, false);
        Close(InputSource::RightHand, false);
        Frames(2);
        Rest(InputSource::LeftHand);
        Rest(InputSource::RightHand);
    }
    // The hand moves at that velocity for that many frames, from where it is (the rest point at first).
    void Sweep(InputSource hand, Vector3 velocity, int frames) {
        Vector3& at = hand == InputSource::LeftHand ? _leftAt : _rightAt;
        for (int i = 0; i < frames; ++i) {
            at += velocity * FrameDelta;
            PlaceController(hand, at, velocity);
            Frame();
        }
    }
    void SweepBoth(Vector3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            _leftAt += velocity * FrameDelta;
            _rightAt += velocity * FrameDelta;
            PlaceController(InputSource::LeftHand, _leftAt, velocity);
            PlaceController(InputSource::RightHand, _rightAt, velocity);
            Frame();
        }
    }
    // Back at its rest point, still.
    void Rest(InputSource hand) {
        Vector3& at = hand == InputSource::LeftHand ? _leftAt : _rightAt;
        at = hand == InputSource::LeftHand ? LeftRest : RightRest;
        PlaceController(hand, at);
    }

    int Count(WildWeavePower power) const {
        int n = 0;
        for (WildWeavePower p : casts) n += p == power ? 1 : 0;
        return n;
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == name ? 1 : 0;
        return n;
    }
    Engine::ParticleSystem* Held() const { return behavior->MainParticleSystem(); }


    HeldMagicTest::ShippedGraphs graphs;
    std::vector<Engine::AudioClip*> clips;
    Verrin::Gestures::BehaviorGraph* gather = nullptr;
    WildWeaveSettings* defaults = nullptr;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    std::shared_ptr<Verrin::Entities::UserEntities> entities;
    WildWeave::WildWeaveBehavior* behavior = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    WildWeave::WildWeaveThrow* thrower = nullptr;
    Engine::ObjectTemplate* clusterTemplate = nullptr;
    std::vector<WildWeavePower> casts;
    std::vector<std::string> sounds;

private:
    // A world-space system that makes particles only when told to.
    static Engine::ParticleSystem* QuietSystem(const char* name, SceneObject& parent, float lifetime) {
        auto* system = Child(name, parent)->AddComponent<Engine::ParticleSystem>();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->main().startLifetime = lifetime;
        system->main().startSpeed = 0.0f;
        system->main().gravityModifier = 0.0f;
        system->main().maxParticles = 2000;
        system->emission().enabled = false;
        system->shape().enabled = false;
        return system;
    }

    Engine::ObjectTemplate* MakeCluster() {
        Engine::ObjectTemplate* tmpl = Engine::ObjectTemplate::Create("Cast Cluster");
        SceneObject& root = tmpl->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
            Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{})});
        auto* light = root.AddComponent<Engine::Light>();
        light->SetIntensity(1.0f);
        auto* audio = root.AddComponent<Engine::AudioSource>();
        Engine::ParticleSystem* looping = QuietSystem("Looping", root, 10.0f);
        looping->collision().enabled = true;
        looping->collision().sendCollisionMessages = true;
        looping->collision().bounce = Engine::MinMaxCurve(0.0f);
        auto* impact = looping->sceneObject().AddComponent<WildWeave::WildWeaveParticleCollisionImpact>();
        impact->SetIsOnCastingCluster(true);
        impact->SetSuccessHitRatio(0.0f);
        impact->SetProjectileEntity(&root);
        SceneObject* follower = Child("Follower", root);
        auto* effector = follower->AddComponent<Verrin::ParticleEffectors::GravityParticleEffector>();
        effector->SetParticleSystem(looping);
        auto* cluster = root.AddComponent<WildWeave::WildWeaveParticleCluster>();
        cluster->SetParticleSystems(looping, nullptr, nullptr);
        cluster->SetFirstParticleFollower(follower);
        cluster->SetGravityEffector(effector);
        cluster->SetAudio(audio);
        cluster->SetLight(light);
        cluster->SetLightLifeTimeCurve(Engine::AnimationCurve::Constant(0.0f, 100.0f, 1.0f));
        cluster->SetCollisionImpact(impact);
        cluster->SetPitchMultiplier(1.0f);
        return tmpl;
    }

    void Build(Engine::Scene& scene) {
        const Verrin::WildWeave::HandPrefabs hands{HeldMagicTest::MakeControllerHand("Left Hand", InputSource::LeftHand),
                                                   HeldMagicTest::MakeControllerHand("Right Hand", InputSource::RightHand)};
        clusterTemplate = MakeCluster();

        SceneObject* game = scene.CreateSceneObject("Game");
        game->AddComponent<Verrin::WildWeave::AutoAddChildInstallers>();
        game->AddComponent<Verrin::WildWeave::TimeScaleInstaller>();

        // Trigger colliders: the cast's particles pass through the player.
        HeldMagicTest::AddHeadsetPlayer(*game, hands, {.triggers = true});

        SceneObject* magic = Child("Held Magic", *game);
        magic->SetActive(false);
        magic->AddComponent<Verrin::Entities::EntityBehavior>();
        Engine::ParticleSystem* held = QuietSystem("Held Particles", *magic, 100.0f);
        Engine::ParticleSystem* booster = QuietSystem("Booster Trail", *magic, 100.0f);
        booster->sceneObject().SetActive(false);
        auto* energyL = Child("Energy L", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>();
        auto* energyR = Child("Energy R", *magic)->AddComponent<WildWeave::HandEnergyCastingEffect>();
        SceneObject* centreL = Child("Counter L", *magic);
        SceneObject* centreR = Child("Counter R", *magic);
        auto* counterL = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
        counterL->SetCenterOfRadius(&centreL->transform());
        counterL->SetRadius(0.2f);
        counterL->SetLifeTimeMultiplier(0.0f);
        auto* counterR = held->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleCountWithinRadius>();
        counterR->SetCenterOfRadius(&centreR->transform());
        counterR->SetRadius(0.2f);
        counterR->SetLifeTimeMultiplier(0.0f);
        auto* follower = magic->AddComponent<PalmFollower>();
        follower->left = &centreL->transform();
        follower->right = &centreR->transform();
        auto* energyFollower = magic->AddComponent<PalmFollower>();
        energyFollower->left = &energyL->transform();
        energyFollower->right = &energyR->transform();

        cast = magic->AddComponent<WildWeave::WildWeaveEffectCast>();
        cast->SetProjectile(Verrin::Common::Prefab(clusterTemplate));
        cast->SetParticleCounters(counterR, counterL);
        auto* wildWeave = magic->AddComponent<WildWeave::WildWeaveBehavior>();
        wildWeave->SetParticleSystems(held, booster);
        wildWeave->SetSettings(defaults);
        wildWeave->SetHandEnergies(energyR, energyL);
        wildWeave->SetGatherMagicBehaviorGraph(gather);
        wildWeave->SetEffectCast(cast);
        magic->AddComponent<WildWeave::WildWeaveInstaller>()->SetWildWeaveBehavior(wildWeave);
        thrower = Child("Throw", *magic)->AddComponent<WildWeave::WildWeaveThrow>();
        thrower->SetMinimumSpeed(2.0f);
        magic->SetActive(true);
    }

    bool _tracked = false;
    Vector3 _leftAt = LeftRest;
    Vector3 _rightAt = RightRest;
};

} // namespace CastTest
