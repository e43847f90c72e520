// The cluster's collision impact on the real particle model and physics: particles flying into a
// wall that carries an entity, and what their hits raise on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/input/XRManager.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/concepts/components/ImmuneToExplosionForceComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/damage/types/EntityPushedEvent.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/WildWeaveSettings.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/scene/user/UserInfo.h"

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using WildWeave::WildWeaveParticleCollisionImpact;
using WildWeave::WildWeaveSettings;

// The layer's index, not a mask: the settings take the bit, 1 << 3 = 8.
constexpr int WallLayer = 3;

// Sets up a cluster with an entity, a wall with another, and listeners that write down what the
// hits raise. A test calls Shoot and then reads the vectors, which keep growing over several shots
// unless the test clears them.
class ImpactTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Physics and headset state are global, so what an earlier test left behind is cleared
        // before the boot.
        Engine::Physics::Reset();
        Engine::XRManager::Reset();
        Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterServiceLoadTimeHooks();
        Engine::Application::Boot("Main");
        // Registered before Settings is called, which refers to the two clips by these names.
        for (const char* name : {"Hit Sound", "Damage Sound"})
            Verrin::Common::AssetRegistry::Register(
                name, *Verrin::Audio::AudioClipAsset::CreateInstance(Engine::AudioClip::Create(name, 4410, 1, 44100)));
        settings = Settings(1 << WallLayer);

        projectile = SceneObject::Create("Cluster");
        projectile->AddComponent<Verrin::Entities::EntityBehavior>();
        auto* looping = SceneObject::Create("Looping", &projectile->transform())->AddComponent<Engine::ParticleSystem>();
        looping->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        looping->main().gravityModifier = 0.0f;
        looping->main().maxParticles = 1000;
        looping->emission().enabled = false;
        looping->collision().enabled = true;
        // The impact works on the collision messages, so without this flag no hit would reach it.
        // Emission is off, so the particles are those Shoot puts in.
        looping->collision().sendCollisionMessages = true;
        looping->collision().bounce = Engine::MinMaxCurve(0.0f);
        system = looping;
        // The impact sits on the particle system's object while the entity is on the root above
        // it. That is why the projectile is named separately below: events must come from the
        // cluster's entity.
        impact = looping->sceneObject().AddComponent<WildWeaveParticleCollisionImpact>();
        impact->SetIsOnCastingCluster(true);
        // The ratio is the share of hits thrown away, despite its name: 0 keeps them all. It makes
        // the number of hits in the other tests exact.
        impact->SetSuccessHitRatio(0.0f);
        impact->SetProjectileEntity(projectile);
        impact->SetSettingsSO(settings);

        wall = SceneObject::Create("Wall");
        wall->SetLayer(WallLayer);
        // The box is 0.2 thick around z = 2, so the particles meet its front face at z = 1.9.
        wall->transform().SetPosition({0.0f, 0.0f, 2.0f});
        wall->AddComponent<Engine::BoxCollider>()->SetSize({4.0f, 4.0f, 0.2f});
        wall->AddComponent<Verrin::Entities::EntityBehavior>();
        // 0.6 s: the sounds' intervals count from the start too.
        Frames(30);
        // The push and damage listeners compare with these two entities, so both must be filled in
        // before the first shot.
        Verrin::Entities::TryGetEntity(*wall, wallEntity);
        Verrin::Entities::TryGetEntity(*projectile, projectileEntity);

        // Takes in every hit without a filter. The three vectors grow together, so one index gives
        // the event, its target and its source.
        EntityEvents::SubscribeTo<WildWeave::MagicParticleHitEntityEvent>(
            Engine::Delegate<void(WildWeave::MagicParticleHitEntityEvent&, Entity, Entity)>::FromLambda(
                this, [this](WildWeave::MagicParticleHitEntityEvent& e, Entity target, Entity source) {
                    hits.push_back(e);
                    hitTargets.push_back(target);
                    hitSources.push_back(source);
                }));
        // Unlike the hits, pushes and damages are kept only when they go from the cluster to the
        // wall.
        EntityEvents::SubscribeTo<WildWeave::EntityPushedEvent>(
            Engine::Delegate<void(WildWeave::EntityPushedEvent&, Entity, Entity)>::FromLambda(
                this, [this](WildWeave::EntityPushedEvent& e, Entity target, Entity source) {
                    if (target == wallEntity && source == projectileEntity) pushes.push_back(e);
                }));
        EntityEvents::SubscribeTo<WildWeave::EntityDamagedEvent>(
            Engine::Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                this, [this](WildWeave::EntityDamagedEvent& e, Entity target, Entity source) {
                    if (target == wallEntity && source == projectileEntity) damages.push_back(e.InflictedDamage.Amount());
                }));
        // A sound is recognised by the entity spawned for it: if that carries an
        // AudioClipComponent with a clip, the clip's name is noted. Other spawned entities are
        // passed over.
        EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    if (spawned.TryGet(clip) && clip.AudioClip) sounds.push_back(clip.AudioClip->name());
                }));
    }
    // The listeners go first, as they hold this fixture by pointer. Clearing by event type also
    // removes a listener that a test added itself. The settings are destroyed after the base
    // TearDown, as the impact points at them until then.
    void TearDown() override {
        EntityEvents::ClearListeners<WildWeave::MagicParticleHitEntityEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityPushedEvent>();
        EntityEvents::ClearListeners<WildWeave::EntityDamagedEvent>();
        EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        Engine::JobSystem::CompleteAll();
        EngineFixture::TearDown();
        Engine::Object::DestroyImmediate(settings);
        Verrin::Common::AssetRegistry::Clear();
        Engine::XRManager::Reset();
    }

    // The caller owns the result. The force runs from 1 to 3 over speeds of 0 to 10, so a hit at 5
    // m/s gives 1 + 0.5 * 2 = 2. Headset and flat screen share the damage speed of 4 but differ in
    // damage, 0.1 and 0.2, which tells them apart in a test.
    static WildWeaveSettings* Settings(int hitLayers) {
        auto* s = new WildWeaveSettings("Hits");
        from_json(nlohmann::json{{"_hitLayerMask", hitLayers},
                                 {"_particleForceMultiplier", {{"min", 1.0}, {"max", 3.0}}},
                                 {"_particleForceImpactVelocities", {{"min", 0.0}, {"max", 10.0}}},
                                 {"_particleVelocityRequiredForDamage", 4.0},
                                 {"_desktopParticleVelocityRequiredForDamage", 4.0},
                                 {"_perParticleDamage", 0.1},
                                 {"_desktopPerParticleDamage", 0.2},
                                 {"_hitAudioSpawningFrequency", 0.5},
                                 {"_particleImpactAudioAsset", "Hit Sound"},
                                 {"_particleDamageAudioAsset", "Damage Sound"}},
                  *s);
        return s;
    }

    // `count` particles 0.5 m before the wall, flying at it at `speed`; the frame that follows sees them hit.
    void Shoot(int count, float speed) {
        const Engine::Handle<Engine::ParticleSystem> shooting(system);
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            Engine::Particle& p = particles[static_cast<std::size_t>(i)];
            // Spaced 0.05 apart along x, so ten particles reach x = 0.45, well within the wall's
            // half width of 2, and all arrive in the same frame.
            p.position = Vector3(0.05f * static_cast<float>(i), 0.0f, 1.5f);
            p.velocity = Vector3(0.0f, 0.0f, speed);
            p.startSize = 0.02f;
            p.remainingLifetime = p.startLifetime = 10.0f;
        }
        system->SetParticles(particles);
        // Enough frames for the flight, with two added for the part cut off and for the hit
        // itself. At 9 m/s 0.5 / 9 / 0.02 is 2.8, cut to 2, plus 2 makes 4 frames: 0.72 m flown,
        // with the wall's face 0.4 m away.
        Frames(static_cast<int>(0.5f / speed / 0.02f) + 2);
        if (Engine::ParticleSystem* left = shooting.Get()) left->Clear(); // a hit may have destroyed the cluster
    }
    int Sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == name ? 1 : 0;
        return n;
    }

    // Made by SetUp and destroyed in TearDown. A test that makes other settings has to destroy
    // those itself.
    WildWeaveSettings* settings = nullptr;
    SceneObject* projectile = nullptr;
    SceneObject* wall = nullptr;
    Engine::ParticleSystem* system = nullptr;
    WildWeaveParticleCollisionImpact* impact = nullptr;
    Entity wallEntity;
    Entity projectileEntity;
    std::vector<WildWeave::MagicParticleHitEntityEvent> hits;
    std::vector<Entity> hitTargets;
    std::vector<Entity> hitSources;
    std::vector<WildWeave::EntityPushedEvent> pushes;
    std::vector<float> damages;
    std::vector<std::string> sounds;
};

TEST_F(ImpactTest, AFastHitMarksPushesAndDamagesTheEntity) {
    Shoot(1, 5.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hitTargets[0], wallEntity);
    EXPECT_EQ(hitSources[0], projectileEntity) << "from the cluster's entity";
    EXPECT_NEAR(hits[0].Point.z, 1.9f, 0.05f);
    EXPECT_NEAR(hits[0].Velocity.z, 5.0f, 1e-3f);
    ASSERT_EQ(pushes.size(), 1u);
    // 5 m/s is halfway through 0..10: an impulse of 2 along the flight.
    EXPECT_NEAR(pushes[0].Force.z, 2.0f, 1e-3f);
    EXPECT_EQ(pushes[0].ForceMode, Engine::ForceMode::Impulse);
    ASSERT_TRUE(pushes[0].SourcePosition.has_value());
    ASSERT_EQ(damages.size(), 1u) << "faster than 4 m/s";
    // No headset is running and no user info is set, and the damage expected is 0.1. The flat
    // screen's 0.2 is expected only in the test that sets a UserInfo.
    EXPECT_FLOAT_EQ(damages[0], 0.1f);
    // A damaging hit plays both sounds; the damage sound does not replace the hit sound.
    EXPECT_EQ(Sounds("Hit Sound"), 1);
    EXPECT_EQ(Sounds("Damage Sound"), 1);
}

TEST_F(ImpactTest, TheHitRatioThrowsAwayThatShareOfTheHits) {
    struct Case {
        float ratio;
        int hits;
    };
    // Only the two ends are tried, where chance plays no part: 1 throws away all ten hits and 0
    // none. Values outside 0 to 1 are refused by the setter.
    for (const Case c : {Case{1.0f, 0}, Case{0.0f, 10}}) {
        SCOPED_TRACE(c.ratio);
        hits.clear();
        impact->SetSuccessHitRatio(c.ratio);
        Shoot(10, 5.0f);
        EXPECT_EQ(static_cast<int>(hits.size()), c.hits);
    }
    EXPECT_THROW(impact->SetSuccessHitRatio(1.5f), Engine::ArgumentOutOfRangeException);
}

TEST_F(ImpactTest, AnImmuneEntityOnlyHearsTheHitSoundOnce) {
    // The component stops the hit event as well as the push and the damage. Five hits give one
    // sound because they fall within the 0.5 s interval.
    wallEntity.Add(WildWeave::ImmuneToExplosionForceComponent{});
    Shoot(5, 5.0f);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(pushes.empty());
    EXPECT_TRUE(damages.empty());
    EXPECT_EQ(Sounds("Hit Sound"), 1);
}

TEST_F(ImpactTest, AnObjectOffTheHitLayersIsLeftAlone) {
    // The mask becomes 1 << 4 = 16, which leaves out the wall's layer 3.
    impact->SetSettingsSO(Settings(1 << (WallLayer + 1)));
    Shoot(3, 5.0f);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(pushes.empty());
    EXPECT_EQ(Sounds("Hit Sound"), 1) << "the casting cluster's sound comes before the layer test";
    // These settings belong to the test and not to the fixture, so they are destroyed here, after
    // the last shot, through the impact that still points at them.
    Engine::Object::DestroyImmediate(impact->SettingsSO());
}

// The damage speed is scaled by the user in headset play only; the flat screen has its own damage.
TEST_F(ImpactTest, AScaledUpHeadsetUserNeedsFasterParticlesToDamage) {
    auto user = std::make_shared<Verrin::Scene::User::UserInfo>();
    user->SetScale(2.0f);
    impact->SetUserInfo(user);
    struct Case {
        bool headset;
        float speed;
        int damages;
        float amount;
    };
    // With a headset the needed speed is 4 * 2 = 8, so 6 m/s does nothing and 9 m/s deals 0.1. On
    // the flat screen the scale is ignored: 6 m/s is above 4 and deals 0.2.
    for (const Case c : {Case{true, 6.0f, 0, 0.0f}, Case{true, 9.0f, 1, 0.1f}, Case{false, 6.0f, 1, 0.2f}}) {
        SCOPED_TRACE(std::string(c.headset ? "headset " : "flat screen ") + std::to_string(c.speed));
        // Undoes the loader of the case before, without which the flat screen case would still
        // count as headset play.
        Engine::XRManager::Reset();
        if (c.headset) {
            Engine::XRManager::AddLoader("Oculus Loader");
            Engine::XRManager::InitializeLoader();
        }
        damages.clear();
        Shoot(1, c.speed);
        // Stops the test on a wrong count, so that damages[0] below is not read from an empty
        // vector.
        ASSERT_EQ(static_cast<int>(damages.size()), c.damages);
        if (c.damages > 0) {
            EXPECT_FLOAT_EQ(damages[0], c.amount);
        }
    }
}

// A hit listener that destroys the cluster at once: the call reports every hit it holds, pushing and
// damaging, and the cluster goes when the call has ended.
TEST_F(ImpactTest, AHitListenerDestroyingTheClusterAtOnceLetsTheCallFinish) {
    const Engine::Handle<SceneObject> cluster(projectile);
    // Runs in addition to the fixture's own listener, which keeps counting the hits. It captures a
    // local by reference, so it must not be called after the test body; TearDown removes it.
    EntityEvents::SubscribeTo<WildWeave::MagicParticleHitEntityEvent>(
        Engine::Delegate<void(WildWeave::MagicParticleHitEntityEvent&, Entity, Entity)>::FromLambda(
            &cluster, [&cluster](WildWeave::MagicParticleHitEntityEvent&, Entity, Entity) {
                Engine::Object::DestroyImmediate(cluster.Get());
            }));
    // Two particles hit in one frame, so the second hit is still to be reported when the listener
    // asks for the destruction at the first.
    Shoot(2, 5.0f);
    // The destruction is put off, not dropped: the object is gone by the time Shoot returns.
    EXPECT_TRUE(cluster.IsNull());
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(pushes.size(), 2u);
    EXPECT_EQ(damages.size(), 2u);
}

TEST_F(ImpactTest, TwoDamagingHitsWithinTheSoundIntervalPlayTheDamageSoundOnce) {
    Shoot(2, 5.0f);
    EXPECT_EQ(damages.size(), 2u);
    EXPECT_EQ(Sounds("Damage Sound"), 1);
    // Longer than the 0.5 s sound interval, so the next damaging hit may be heard again. The
    // interval holds back only the sound: both hits of the first shot did damage.
    Frames(30);  // 0.6 s
    Shoot(1, 5.0f);
    EXPECT_EQ(Sounds("Damage Sound"), 2);
}

} // namespace

// A pooled cluster handed booster settings at a later spawn deals the booster's damage.
TEST_F(ImpactTest, TheDamageIsThatOfTheSettingsInForceAtTheHit) {
    Shoot(1, 5.0f);
    WildWeaveSettings* booster = Settings(1 << WallLayer);
    // Only one key is given, so the layer mask and the damage speed read by Settings have to
    // survive this second read for the second shot to do damage.
    from_json(nlohmann::json{{"_perParticleDamage", 0.5}}, *booster);
    impact->SetSettingsSO(booster);
    Shoot(1, 5.0f);
    ASSERT_EQ(damages.size(), 2u);
    EXPECT_FLOAT_EQ(damages[0], 0.1f);
    EXPECT_FLOAT_EQ(damages[1], 0.5f);
    // Destroyed after the last shot, since the impact still points at it and TearDown destroys
    // only the fixture's own settings.
    Engine::Object::DestroyImmediate(booster);
}
