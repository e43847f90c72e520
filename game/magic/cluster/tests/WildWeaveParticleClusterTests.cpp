// The cast cluster on the real particle system and frame loop: its set-up from the held magic's active
// settings, its light and sound by the particles left, its follower, a pooled spawn and its lifetime.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Jobs.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/SceneContext.h"
#include "engine/core/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "game/magic/held/WildWeaveInstaller.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/particle-effectors/GravityParticleEffector.h"
#include "packages/particle-effectors/ParticleSystemEffectors.h"

namespace {

using Engine::Color;
using Engine::ParticleSystem;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::ParticleEffectors::Effectors::GravityParticleEffector;
using WildWeave::WildWeaveBehavior;
using WildWeave::WildWeaveParticleCluster;
using WildWeave::WildWeaveParticleCollisionImpact;
using WildWeave::WildWeaveSettings;

// The length the tests take for one step of Frames. Counts of steps turn into seconds with it: 24
// frames are 0.48 s, 145 are 2.9 s.
constexpr float Frame = 0.02f;
const Color DefaultColor(0.2f, 0.4f, 1.0f, 1.0f);
const Color BoosterColor(1.0f, 0.1f, 0.0f, 1.0f);

// The caller owns the result; the fixture destroys its two in TearDown. The clip and the effect
// are given by name, and SetUp registers both names with the AssetRegistry before it calls this.
WildWeaveSettings* MakeSettings(const std::string& name, Color color, const char* castEffect = nullptr) {
    auto* settings = new WildWeaveSettings(name);
    // The times are picked to fall between frame counts the tests use: 0.5 s is 25 frames and 3 s
    // is 150. The central intensity of 4 differs from the Light's own 2, so a test can tell which
    // of the two is in force.
    nlohmann::json fields{{"_castClusterLifetime", 3.0},
                             {"_timeBeforeGravityEffectorStops", 0.5},
                             {"_centralLightIntensity", 4.0},
                             {"_castNoiseStrength", 0.7},
                             {"_particleDefaultColor", {{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}}},
                             {"_loopingCastingAudioClip", "Loop"}};
    // Without an effect the key is left out altogether rather than written as null, and the
    // follower is then expected to get no child.
    if (castEffect != nullptr) fields["_optionalCastPrefabEffect"] = castEffect;
    from_json(fields, *settings);
    return settings;
}

// A world-space system that makes no particles of its own.
ParticleSystem* QuietSystem(const char* name, SceneObject& parent) {
    // Stopped, emptied and with emission off, the system holds just what a test puts into it.
    // World space lets particle positions be compared directly with the follower's world position,
    // and zero gravity keeps them where they were put. The limit of 1000 leaves room for the
    // largest count used, 100.
    auto* system = SceneObject::Create(name, &parent.transform())->AddComponent<ParticleSystem>();
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    system->main().gravityModifier = 0.0f;
    system->main().maxParticles = 1000;
    system->emission().enabled = false;
    return system;
}

// Builds one complete cluster in a booted scene but does not spawn it: the tests call OnSpawned
// themselves, so they can change the settings, the curve or the particles before it. Frames then
// drives the cluster's per-frame work.
class ClusterTest : public EngineTesting::EngineFixture {
protected:
    // The order matters: scene and hooks are registered before Boot, the context goes to the
    // active scene that Boot leaves behind, and the assets are registered before the settings that
    // name them are read.
    void SetUp() override {
        EngineFixture::SetUp();
        // Booted, so that the delayed destruction's timers run.
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        Engine::Application::Boot("Main");
        // Spawned objects are injected from the scene's container.
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);
        loop = Engine::AudioClip::Create("Loop", 44100, 1, 44100);
        Verrin::Common::AssetRegistry::Register("Loop", *loop);
        burst = Engine::ObjectTemplate::Create("Burst");
        burst->root().AddComponent<Verrin::Entities::EntityBehavior>();
        Verrin::Common::AssetRegistry::Register("Burst", *burst);
        defaults = MakeSettings("Default", DefaultColor);
        booster = MakeSettings("Booster", BoosterColor, "Burst");

        // The held magic only as the holder of the active settings: it never wakes.
        SceneObject* magic = SceneObject::Create("Held Magic");
        // Switched off before the component is added, so that the behaviour goes onto an object
        // that is already inactive.
        magic->SetActive(false);
        wildWeave = magic->AddComponent<WildWeaveBehavior>();
        // The cluster looks the settings up through this object at OnSpawned, so a test changes
        // them here and not on the cluster.
        wildWeave->SetSettings(defaults);

        root = SceneObject::Create("Cluster");
        root->AddComponent<Verrin::Entities::EntityBehavior>();
        light = root->AddComponent<Engine::Light>();
        // The intensity the light has before a spawn. A later spawn has to bring it back after the
        // frames in between have overwritten it.
        light->SetIntensity(2.0f);
        audio = root->AddComponent<Engine::AudioSource>();
        impact = root->AddComponent<WildWeaveParticleCollisionImpact>();
        looping = QuietSystem("Looping", *root);
        blossar = QuietSystem("Blossar", *root);
        trail = QuietSystem("Trail", *root);
        follower = SceneObject::Create("Follower", &root->transform());
        // A place away from the origin that serves as a mark: a follower still at (5, 0, 0) shows
        // that no frame work has moved it, and particles put there cause no move.
        follower->transform().SetPosition({5, 0, 0});
        effector = follower->AddComponent<GravityParticleEffector>();
        looping->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleSystemEffectors>()->SetParticleEffectors({effector});
        // Off at the start, so that finding it enabled after OnSpawned proves that the spawn did
        // it.
        effector->SetEnabled(false);

        cluster = root->AddComponent<WildWeaveParticleCluster>();
        cluster->SetWildWeaveBehavior(wildWeave);
        cluster->SetParticleSystems(looping, blossar, trail);
        cluster->SetFirstParticleFollower(follower);
        cluster->SetGravityEffector(effector);
        cluster->SetAudio(audio);
        cluster->SetLight(light);
        // A curve that stays at 1 for 100 s takes time out of the light's intensity, which leaves
        // the particle count as the one thing that changes it. The test of the curve itself sets
        // another.
        cluster->SetLightLifeTimeCurve(Engine::AnimationCurve::Constant(0.0f, 100.0f, 1.0f));
        cluster->SetCollisionImpact(impact);
        cluster->SetPitchMultiplier(2.0f);
    }
    // Running jobs are finished before anything is taken down. The settings go after the base
    // TearDown, because the cluster, the impact and the held magic point at them until then.
    void TearDown() override {
        Engine::JobSystem::CompleteAll();
        Verrin::Scene::SceneContextRegistry::Clear();
        EngineFixture::TearDown();
        Engine::Object::DestroyImmediate(defaults);
        Engine::Object::DestroyImmediate(booster);
        Verrin::Common::AssetRegistry::Clear();
    }

    // Replaces the looping system's particles with `count` still ones at `at`.
    void Put(int count, Vector3 at) {
        // The lifetime of 100 s is far longer than a test runs, so particles do not die by age and
        // the count stays as given until the next Put or Clear.
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(count));
        for (Engine::Particle& p : particles) {
            p.position = at;
            p.remainingLifetime = p.startLifetime = 100.0f;
        }
        looping->Clear();
        looping->SetParticles(particles);
    }

    // The result of TryGetEntity is dropped, so a caller has to check IsNull before it relies on
    // the entity.
    Verrin::Entities::Entity ClusterEntity() const {
        Verrin::Entities::Entity entity;
        Verrin::Entities::TryGetEntity(*root, entity);
        return entity;
    }

    // Kept as a member because the pooled test adds a binding to its container after SetUp.
    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    Engine::AudioClip* loop = nullptr;
    Engine::ObjectTemplate* burst = nullptr;
    // These two are made with new in MakeSettings and destroyed by name in TearDown. The pointers
    // to scene objects and components below are only borrowed.
    WildWeaveSettings* defaults = nullptr;
    WildWeaveSettings* booster = nullptr;
    WildWeaveBehavior* wildWeave = nullptr;
    SceneObject* root = nullptr;
    SceneObject* follower = nullptr;
    Engine::Light* light = nullptr;
    Engine::AudioSource* audio = nullptr;
    WildWeaveParticleCollisionImpact* impact = nullptr;
    ParticleSystem* looping = nullptr;
    ParticleSystem* blossar = nullptr;
    ParticleSystem* trail = nullptr;
    GravityParticleEffector* effector = nullptr;
    WildWeaveParticleCluster* cluster = nullptr;
};

// Fifty particles at another place would move the follower and turn up the volume if the frame
// work ran, so the unchanged values show that it waits for OnSpawned.
TEST_F(ClusterTest, NothingRunsBeforeTheFirstSpawn) {
    Put(50, {1, 2, 3});
    Frames(3);
    EXPECT_FALSE(cluster->HasSpawned());
    EXPECT_EQ(cluster->GetTimeAlive(), 0.0f);
    EXPECT_EQ(follower->transform().position(), Vector3(5, 0, 0));
    EXPECT_FALSE(audio->isPlaying());
}

// No frame runs here, so all that is checked must have been done within OnSpawned itself.
TEST_F(ClusterTest, ASpawnSetsTheClusterUpFromTheActiveSettings) {
    cluster->OnSpawned(true);
    EXPECT_TRUE(cluster->HasSpawned());
    EXPECT_EQ(cluster->GetForcePushSettings(), defaults);
    EXPECT_EQ(impact->SettingsSO(), defaults);
    EXPECT_EQ(audio->clip(), loop);
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_FLOAT_EQ(looping->noise().strength.constantMax, 0.7f);
    EXPECT_TRUE(effector->enabled());
    EXPECT_TRUE(light->enabled());
    // Still the Light's own 2 and not the settings' 4: the central intensity comes in with the
    // first frame, when it is scaled by the particles left.
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
    EXPECT_EQ(light->color(), DefaultColor);
    EXPECT_EQ(blossar->main().startColor.colorMax, DefaultColor);
    EXPECT_EQ(trail->main().startColor.colorMax, DefaultColor);
}

TEST_F(ClusterTest, UnderBoosterSettingsTheLightTrailAndSecondaryParticlesTakeTheBoosterColour) {
    // Changed before the spawn, as the settings are picked up at that moment.
    wildWeave->SetSettings(booster);
    cluster->OnSpawned(true);
    EXPECT_EQ(cluster->GetForcePushSettings(), booster);
    EXPECT_EQ(impact->SettingsSO(), booster);
    EXPECT_EQ(light->color(), BoosterColor);
    EXPECT_EQ(blossar->main().startColor.colorMax, BoosterColor);
    EXPECT_EQ(trail->main().startColor.colorMax, BoosterColor);
}

TEST_F(ClusterTest, TheSettingsCastEffectIsSpawnedOnTheFollower) {
    cluster->OnSpawned(true);
    EXPECT_EQ(follower->transform().childCount(), 0u) << "the default settings have none";
    // The same cluster is spawned a second time with other settings, so the effect must come from
    // the settings of this spawn. The tests pass true for a first spawn and false for a repeated
    // one.
    wildWeave->SetSettings(booster);
    cluster->OnSpawned(false);
    ASSERT_EQ(follower->transform().childCount(), 1u);
    const Engine::Transform* effect = &follower->transform().GetChild(0);
    // rfind with position 0 gives 0 only when the name begins with "Burst", so a suffix on the
    // copy's name would not matter.
    EXPECT_EQ(effect->sceneObject().name().rfind("Burst", 0), 0u);
    EXPECT_EQ(effect->position(), follower->transform().position());
}

TEST_F(ClusterTest, WithoutTheHeldMagicsSettingsNothingIsSetUp) {
    wildWeave->SetSettings(nullptr);
    // The capture has to exist before OnSpawned, which reports the lack of settings as a logged
    // error and returns without having spawned. The frames afterwards show that the update also
    // leaves such a cluster alone.
    Engine::LogCapture log;
    cluster->OnSpawned(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "without the held magic's settings"));
    EXPECT_FALSE(cluster->HasSpawned());
    Put(50, {1, 2, 3});
    Frames(2);
    EXPECT_EQ(follower->transform().position(), Vector3(5, 0, 0));
    EXPECT_FALSE(audio->isPlaying());
}

// Volume and light follow the share of the reference count (50) still flying.
TEST_F(ClusterTest, VolumeAndLightFollowTheParticlesLeft) {
    struct Case {
        int particles;
        float volume;
        float intensity;
    };
    // The share is particles / 50 and the light is 4 times that: 25 give volume 0.5 and intensity
    // 2. With 100 the share is 2, and here the two part: the volume stops at 1 while the light
    // goes on to 8.
    const Case cases[] = {{50, 1.0f, 4.0f}, {25, 0.5f, 2.0f}, {5, 0.1f, 0.4f}, {100, 1.0f, 8.0f}};
    cluster->OnSpawned(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.particles);
        Put(c.particles, {5, 0, 0});
        Frames(1);
        EXPECT_NEAR(audio->volume(), c.volume, 1e-5f);
        EXPECT_TRUE(light->enabled());
        EXPECT_NEAR(light->intensity(), c.intensity, 1e-4f);
    }
}

// Five particles at x = 1 and five at x = 3 give (5 + 15) / 10 = 2. Dividing by the reference
// count of 50 instead of the ten present would give 0.4 and drag the follower towards the origin.
TEST_F(ClusterTest, TheFollowerKeepsToTheMeanOfTheParticlesEvenWithFewerThanTheBuffer) {
    cluster->OnSpawned(true);
    std::vector<Engine::Particle> particles(10);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        particles[i].position = Vector3(i < 5 ? 1.0f : 3.0f, 2.0f, -1.0f);
        particles[i].remainingLifetime = particles[i].startLifetime = 100.0f;
    }
    looping->SetParticles(particles);
    Frames(1);
    EXPECT_EQ(follower->transform().position(), Vector3(2, 2, -1)) << "the buffer's empty entries count for nothing";
}

TEST_F(ClusterTest, PitchIsTheFollowersMovePerFrameWithNoJumpFromTheOriginAtTheStart) {
    // The particles sit where the follower already is, so the first frame has no move to report.
    // Had the previous position started at the origin, the move would be 5 m and the pitch 10.
    Put(50, {5, 0, 0});
    cluster->OnSpawned(true);
    Frames(1);
    EXPECT_FLOAT_EQ(audio->pitch(), 0.0f) << "the follower did not move";
    // The move is taken per frame and not per second: 0.5 m times the multiplier 2 is 1, whereas
    // dividing by 0.02 s would give 50.
    Put(50, {5.5f, 0, 0});
    Frames(1);
    EXPECT_NEAR(audio->pitch(), 1.0f, 1e-4f) << "0.5 m this frame times 2";
    // Nothing was put in, so the follower rests and the pitch falls back at once; it does not keep
    // the last move.
    Frames(1);
    EXPECT_FLOAT_EQ(audio->pitch(), 0.0f);
}

TEST_F(ClusterTest, AClusterThatLostAllItsParticlesStaysPutSilentAndDark) {
    cluster->OnSpawned(true);
    Put(50, {1, 2, 3});
    Frames(1);
    ASSERT_EQ(follower->transform().position(), Vector3(1, 2, 3));
    // With no particles there is no mean to take, so the follower must hold its last position
    // instead of jumping to the origin.
    looping->Clear();
    Frames(2);
    EXPECT_EQ(follower->transform().position(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(audio->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->pitch(), 0.0f);
    EXPECT_FALSE(light->enabled());
}

TEST_F(ClusterTest, TheLightGoesOutAsSoonAsItsCurveGivesZero) {
    // Falls from 1 to 0 over 0.1 s. After one frame it gives 0.8, so all 50 particles make 4 * 0.8
    // = 3.2. After six frames, at 0.12 s, the time is past the last key and the value is 0.
    cluster->SetLightLifeTimeCurve(Engine::AnimationCurve::Linear(0.0f, 1.0f, 0.1f, 0.0f));
    cluster->OnSpawned(true);
    Put(50, {5, 0, 0});
    Frames(1);
    EXPECT_TRUE(light->enabled());
    EXPECT_NEAR(light->intensity(), 4.0f * (1.0f - Frame / 0.1f), 1e-3f);
    Frames(5);
    EXPECT_FALSE(light->enabled()) << "past the curve's end with all particles still flying";
}

TEST_F(ClusterTest, TheGravityEffectorStopsOnceTheClusterIsOldEnough) {
    cluster->OnSpawned(true);
    // The limit is 0.5 s, which is frame 25. The test looks at frames 24 and 26, because rounding
    // in the summed time could tip frame 25 either way.
    Frames(24);  // 0.48 s
    EXPECT_TRUE(effector->enabled());
    Frames(2);
    EXPECT_FALSE(effector->enabled());
    EXPECT_NEAR(cluster->GetTimeAlive(), 26 * Frame, 1e-4f);
}

TEST_F(ClusterTest, APooledClusterSpawnedAgainStartsAfresh) {
    cluster->OnSpawned(true);
    // 0.6 s with no particles: past the effector's 0.5 s but short of the 3 s lifetime, so the
    // cluster is used up yet still there to be spawned again.
    Frames(30);
    ASSERT_FALSE(effector->enabled());
    ASSERT_FALSE(light->enabled()) << "no particles: the light went out";

    wildWeave->SetSettings(booster);
    cluster->OnSpawned(false);
    EXPECT_EQ(cluster->GetTimeAlive(), 0.0f);
    EXPECT_TRUE(light->enabled());
    // The frames before had changed the intensity and put the light out; the spawn has to restore
    // the value from before the first one, not keep what the last frame left.
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
    EXPECT_TRUE(effector->enabled());
    EXPECT_EQ(light->color(), BoosterColor);
    EXPECT_EQ(impact->SettingsSO(), booster);
}

TEST_F(ClusterTest, TheClusterEndsAfterTheSettingsLifetime) {
    // Taken before the spawn and kept by value, so it can still be asked after the end. The checks
    // lie on both sides of the 3 s lifetime, at 145 frames (2.9 s) and at 155 (3.1 s).
    const Verrin::Entities::Entity entity = ClusterEntity();
    ASSERT_FALSE(entity.IsNull());
    cluster->OnSpawned(true);
    EXPECT_EQ(cluster->Entity(), entity);
    Frames(145);  // 2.9 s
    EXPECT_FALSE(entity.IsDestroyed());
    Frames(10);
    EXPECT_TRUE(entity.IsDestroyed());
}

TEST_F(ClusterTest, DodgingSwitchesTheSwirlOffAndRecolouringReachesTheLiveParticles) {
    // Enabled first, so that finding it off is the work of the call. Neither this call nor the
    // recolouring needs a spawn before it.
    looping->velocityOverLifetime().enabled = true;
    cluster->SetOrbitalEffectActive(false);
    EXPECT_FALSE(looping->velocityOverLifetime().enabled);

    // Ten more than the reference count, to show where the recolouring stops.
    Put(60, {5, 0, 0});
    cluster->setParticlesColor(looping, BoosterColor);
    std::vector<Engine::Particle> particles(60);
    ASSERT_EQ(looping->GetParticles(particles), 60);
    // Particles are compared in Color32, so the colour is converted once to get the same rounding
    // of its channels. Alpha is left out of the comparison.
    const Engine::Color32 booster32 = BoosterColor;
    int recoloured = 0;
    for (const Engine::Particle& p : particles)
        if (p.startColor.r == booster32.r && p.startColor.g == booster32.g && p.startColor.b == booster32.b) ++recoloured;
    EXPECT_EQ(recoloured, 50) << "at most the reference count of them, and the others kept";
}

TEST_F(ClusterTest, TheHeldMagicIsInjectedThroughTheInstallersBinding) {
    // The behaviour set by the fixture is taken away, so that only the injection can supply it
    // again; without it the spawn could not reach the booster settings.
    cluster->SetWildWeaveBehavior(nullptr);
    auto container = Engine::DI::DiContainer::Create();
    auto* installer = wildWeave->sceneObject().AddComponent<WildWeave::WildWeaveInstaller>();
    installer->SetWildWeaveBehavior(wildWeave);
    // Install comes before Inject, since the cluster can only be given what the container already
    // has a binding for.
    container->Install(static_cast<Engine::DI::Installer&>(*installer));
    container->Inject(*cluster);
    wildWeave->SetSettings(booster);
    cluster->OnSpawned(true);
    EXPECT_EQ(cluster->GetForcePushSettings(), booster);
}

// The cluster as the game spawns it: a pooled template copy, set up by the spawner at every hand-out.
TEST_F(ClusterTest, APooledCopyIsSetUpAtEverySpawnAndEndsItsOwnEntity) {
    // The copy gets its held magic from the scene's container when it is spawned, so the binding
    // must be there before the first spawn. The template's cluster is given none.
    sceneContext->Container().Bind<WildWeaveBehavior>().FromMethod([this] { return wildWeave; });
    Engine::ObjectTemplate* tmpl = Engine::ObjectTemplate::Create("Cast Cluster");
    SceneObject& t = tmpl->root();
    // The PoolableComponent is what marks the copy for the pool: its object is expected to outlive
    // its entity and to be handed out again.
    t.AddComponent<Verrin::Entities::EntityBehavior>(
        std::vector<Verrin::Entities::BoxedValue>{Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{})});
    auto* tLight = t.AddComponent<Engine::Light>();
    // Neither the 2 of the fixture's light nor the 4 of the settings, so the value found on the
    // copy later can only come from this template.
    tLight->SetIntensity(3.0f);
    auto* tAudio = t.AddComponent<Engine::AudioSource>();
    auto* tImpact = t.AddComponent<WildWeaveParticleCollisionImpact>();
    ParticleSystem* tLooping = QuietSystem("Looping", t);
    SceneObject* tFollower = SceneObject::Create("Follower", &t.transform());
    auto* tEffector = tFollower->AddComponent<GravityParticleEffector>();
    tLooping->sceneObject().AddComponent<Verrin::ParticleEffectors::ParticleSystemEffectors>()->SetParticleEffectors({tEffector});
    auto* tCluster = t.AddComponent<WildWeaveParticleCluster>();
    // The two secondary systems are left null, so the spawn also has to work for a cluster that
    // has only the looping one.
    tCluster->SetParticleSystems(tLooping, nullptr, nullptr);
    tCluster->SetFirstParticleFollower(tFollower);
    tCluster->SetGravityEffector(tEffector);
    tCluster->SetAudio(tAudio);
    tCluster->SetLight(tLight);
    tCluster->SetLightLifeTimeCurve(Engine::AnimationCurve::Constant(0.0f, 100.0f, 1.0f));
    tCluster->SetCollisionImpact(tImpact);

    using Verrin::Entities::Spawning::EntityPrefabSpawner;
    using Verrin::Entities::Spawning::PrefabComponentExtensions;
    const auto first = PrefabComponentExtensions::AsNewEntity(tmpl).WithPosition({0, 0, 4}).SpawnedBy(Verrin::Entities::Entity::Null);
    // A handle and not a plain pointer, because the test asks after the entity's end whether the
    // object is still alive.
    const Engine::Handle<SceneObject> copy(first.Get<EntityPrefabSpawner::SpawnedPrefabComponent>().Instance.Get());
    ASSERT_TRUE(copy);
    auto* spawned = copy->GetComponent<WildWeaveParticleCluster>();
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->HasSpawned());
    EXPECT_EQ(spawned->Entity(), first);
    // References inside the template have to be turned to the matching objects of the copy. If
    // they still led to the template, the copies would share one follower.
    ASSERT_NE(spawned->FirstParticleFollower(), tFollower) << "the copy's own follower";
    EXPECT_EQ(spawned->FirstParticleFollower()->transform().parent(), &copy->transform());
    EXPECT_EQ(copy->GetComponent<WildWeaveParticleCollisionImpact>()->SettingsSO(), defaults);
    EXPECT_EQ(tImpact->SettingsSO(), nullptr) << "the template is left alone";

    Frames(40);  // 0.8 s: the effector has stopped, and with no particles the light is out
    // Hides the fixture's member of the same name: from here on it is the copy's light.
    auto* light = copy->GetComponent<Engine::Light>();
    auto* copyEffector = spawned->FirstParticleFollower()->GetComponent<GravityParticleEffector>();
    const auto* copyEffects = spawned->GetLoopingParticles()->sceneObject().GetComponent<Verrin::ParticleEffectors::ParticleSystemEffectors>();
    ASSERT_NE(copyEffects, nullptr);
    EXPECT_EQ(copyEffects->particleEffectors(),
              std::vector<Engine::Handle<Verrin::ParticleEffectors::ParticleEffector>>{copyEffector})
        << "the copy's system feels the copy's effector";
    EXPECT_FALSE(copyEffector->enabled());
    EXPECT_FALSE(light->enabled());
    Frames(120);  // 3.2 s in all
    EXPECT_TRUE(first.IsDestroyed());
    ASSERT_TRUE(copy) << "pooled, not destroyed";

    const auto second = PrefabComponentExtensions::AsNewEntity(tmpl).SpawnedBy(Verrin::Entities::Entity::Null);
    // The same object comes back from the pool under a new entity, so the state left by the first
    // life has to be reset by the spawn.
    ASSERT_EQ(second.Get<EntityPrefabSpawner::SpawnedPrefabComponent>().Instance.Get(), copy.Get());
    EXPECT_EQ(spawned->Entity(), second);
    EXPECT_EQ(spawned->GetTimeAlive(), 0.0f);
    EXPECT_TRUE(light->enabled());
    EXPECT_FLOAT_EQ(light->intensity(), 3.0f);
    EXPECT_TRUE(copyEffector->enabled());
    // Counted from the second spawn: 155 frames are 3.1 s, just past the 3 s lifetime.
    Frames(155);
    EXPECT_TRUE(second.IsDestroyed()) << "the new entity ends after its own lifetime";
}

// The particles left are divided by this count to get the share, so 0 is refused when it is set
// and 1 is the lowest value taken.
TEST_F(ClusterTest, TheReferenceCountIsAtLeastOne) {
    EXPECT_THROW(cluster->SetOnSpawnedParticleCount(0), Engine::ArgumentOutOfRangeException);
    EXPECT_NO_THROW(cluster->SetOnSpawnedParticleCount(1));
}

} // namespace
