#pragma once
// The default cast in the held magic's game (HeldMagicGame): the player's colliders are triggers, the
// held magic gathers by the shipped gather graph, a particle counter per hand sits around the hand
// energy effects that follow the palms, beside throw detection and the default cast with its cluster
// template (looping world-space particles that collide, the collision impact on them, a follower with
// the gravity effector, a light and a flight sound). The scene's container injects them all. The
// hands are the scripted headset's controllers, or its tracked hands once TrackHands() is called
// (skeletons, hand states whose finger bones curl into a fist). The cast events and the sounds started
// are recorded. What the scene logs as an error fails the test.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/WildWeavePower.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cast/WildWeaveEffectCast.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "game/magic/held/IWildWeaveEffectCast.h"
#include "game/magic/held/testing/HeldMagicGame.h"
#include "game/magic/held/testing/ShippedGraphs.h"
#include "game/magic/throw/WildWeaveThrow.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/particle-effectors/GravityParticleEffector.h"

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

using HeldMagicTest::Child;
using HeldMagicTest::MakeSettings;

class CastGame : public HeldMagicTest::HeldMagicGame {
protected:
    void SetUp() override {
        HeldMagicGame::SetUp();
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
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        HeldMagicGame::TearDown();
        graphs.Release();
        Verrin::Common::AssetRegistry::Clear();
    }

    HeldMagicLook Look() const override {
        HeldMagicLook look;
        look.program = "cast";
        look.startName = "Cast.StartHeadsetRuntime";
        // Trigger colliders: the cast's particles pass through the player.
        look.player = {.triggers = true};
        look.airDrawing = false;
        return look;
    }
    WildWeaveSettings* MakeHeldSettings() override { return defaults; }
    Verrin::Gestures::BehaviorGraph* MakeGatherGraph() override { return gather; }
    // The default cast, its counters around the hand energies (which follow the palms) and its cluster.
    WildWeave::IWildWeaveEffectCast* MakeEffectCast(SceneObject& magic, Engine::ParticleSystem& held) override {
        clusterTemplate = MakeCluster();
        const HandCounters counters = AddHandCounters(held, 0.2f);
        counters.left->SetLifeTimeMultiplier(0.0f);
        counters.right->SetLifeTimeMultiplier(0.0f);
        cast = magic.AddComponent<WildWeave::WildWeaveEffectCast>();
        cast->SetProjectile(Verrin::Common::Prefab(clusterTemplate));
        cast->SetParticleCounters(counters.right, counters.left);
        return cast;
    }
    void BuildMagic(Engine::Scene&, SceneObject&, SceneObject& magic) override {
        thrower = Child("Throw", magic)->AddComponent<WildWeave::WildWeaveThrow>();
        thrower->SetMinimumSpeed(2.0f);
    }
    // Records the cast events and the sounds started.
    void AfterBoot() override {
        using Verrin::Entities::Events::EntityEvents;
        RecordCasts();
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    if (spawned.TryGet(clip) && clip.AudioClip) sounds.push_back(clip.AudioClip->name());
                }));
    }

    // The controller (or the tracked hand once TrackHands() was called) at a point, still or moving.
    void PlaceController(InputSource hand, Vector3 position, Vector3 velocity = Vector3::zero()) {
        if (_tracked)
            PlaceHand(hand, position, velocity);
        else
            HeldMagicGame::PlaceController(hand, position, velocity);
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
        if (_tracked)
            TrackedFist(hand, closed);
        else
            HeldMagicGame::Close(hand, closed);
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

    HeldMagicTest::ShippedGraphs graphs;
    std::vector<Engine::AudioClip*> clips;
    Verrin::Gestures::BehaviorGraph* gather = nullptr;
    WildWeaveSettings* defaults = nullptr;
    WildWeave::WildWeaveEffectCast* cast = nullptr;
    WildWeave::WildWeaveThrow* thrower = nullptr;
    Engine::ObjectTemplate* clusterTemplate = nullptr;
    std::vector<std::string> sounds;

private:
    Engine::ObjectTemplate* MakeCluster() {
        Engine::ObjectTemplate* tmpl = Engine::ObjectTemplate::Create("Cast Cluster");
        SceneObject& root = tmpl->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>(std::vector<Verrin::Entities::BoxedValue>{
            Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{})});
        auto* light = root.AddComponent<Engine::Light>();
        light->SetIntensity(1.0f);
        auto* audio = root.AddComponent<Engine::AudioSource>();
        Engine::ParticleSystem* looping = HeldMagicTest::HeldSystem("Looping", root);
        looping->main().startLifetime = 10.0f;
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

    bool _tracked = false;
    Vector3 _leftAt = LeftRest;
    Vector3 _rightAt = RightRest;
};

} // namespace CastTest
