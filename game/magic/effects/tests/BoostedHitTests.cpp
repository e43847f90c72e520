// Real boosted hits: a lightning bolt spawned from its template strikes a crate with its particles, and
// the lightning effect bound to the bolt's settings begins with the marker the strike adds and ends
// with it; the particles of a cast cluster under a booster freeze a crate through the cluster's
// collision impact, and those of a default cast do not.
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/particles/Particle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/magic/cluster/WildWeaveParticleCollisionImpact.h"
#include "game/magic/effects/FreezeEffectHandler.h"
#include "game/magic/effects/LightningEffectHandler.h"
#include "game/magic/effects/tests/EffectsScene.h"
#include "game/magic/lightning/WildWeaveLightningBolt.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace EffectsTest {
namespace {

using WildWeave::DamageType;
using WildWeave::EntityDamagedEvent;
using WildWeave::LightningEffectComponent;
using WildWeave::LightningEffectHandler;

// The handler and the bolt template share booster A, so a strike matches the effect unless a test
// binds the handler to other settings.
class BoltHitTest : public EffectsScene {
protected:
    void SetUp() override {
        EffectsScene::SetUp();
        Floor();
        lightning = AddHandler<LightningEffectHandler>(boosterA);
        lightning->SetForceStrength(20.0f);

        // A bolt: a fast particle stream ahead that collides and reports its hits.
        bolt = Engine::ObjectTemplate::Create("Lightning Bolt");
        SceneObject& root = bolt->root();
        root.AddComponent<Verrin::Entities::EntityBehavior>();
        auto* system = root.AddComponent<Engine::ParticleSystem>();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        // With gravity off, 30 m/s for 1 s carries a particle up to 30 m in a straight line, well
        // past the crate that the tests put about 6 m away.
        system->main().startSpeed = 30.0f;
        system->main().startLifetime = 1.0f;
        system->main().gravityModifier = 0.0f;
        system->main().maxParticles = 200;
        // At 300 particles a second the cap of 200 is reached only after about 0.67 s, so it does
        // not hold back the stream during the tests' first 0.5 s.
        system->emission().rateOverTime = Engine::MinMaxCurve(300.0f);
        system->shape().enabled = false;
        system->collision().enabled = true;
        system->collision().sendCollisionMessages = true;
        auto* light = SceneObject::Create("Bolt Light", &root.transform())->AddComponent<Engine::Light>();
        auto* boltComponent = root.AddComponent<WildWeave::WildWeaveLightningBolt>();
        boltComponent->SetParticleSystem(system);
        boltComponent->SetLight(light);
        boltComponent->SetSettingsSO(boosterA);
    }
    // Spawns a fresh copy of the template facing the given direction, with the user as its
    // spawner, and returns the copy's entity, which is the source expected on the strike's damage.
    Entity Throw(Vector3 from, Vector3 direction) {
        return Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab(bolt))
            .WithPosition(from)
            .WithRotation(Engine::Quaternion::LookRotation(direction))
            .SpawnedBy(user);
    }

    LightningEffectHandler* lightning = nullptr;
    Engine::ObjectTemplate* bolt = nullptr;
};

// Follows one hit through two kinds of damage: Kinetic from the bolt when it strikes, then Generic
// from the user when the effect runs out.
TEST_F(BoltHitTest, AStruckCrateTwitchesUntilItsMarkerGoesAndTakesTheEffectsDamage) {
    const Entity crate = Crate("Crate");
    EventRecorder<EntityDamagedEvent> damage;
    const Entity thrown = Throw(Vector3(0, 0.5f, -6), Vector3(0, 0, 1));
    ASSERT_TRUE(thrown.Has<WildWeave::MagicEffectCastComponent>()) << "a bolt carries its settings";

    // The crate's near face is at z = -0.5, so the particles cover 5.5 m at 30 m/s in about 0.18
    // s; 0.5 s leaves room for the strike and its events.
    Run(0.5f);
    ASSERT_TRUE(crate.Has<LightningEffectComponent>()) << "the bolt's particles struck it";
    EXPECT_TRUE(lightning->IsTwitching(crate));
    EXPECT_TRUE(crate.Has<WildWeave::IsAffectedByMagicComponent>());
    // At least one rather than exactly one, because several particles of the stream can strike
    // within this time.
    ASSERT_GE(damage.Count(), 1u);
    EXPECT_EQ(damage.entries[0].source, thrown);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Type, DamageType::Kinetic);
    // With the bolt gone and the recorder emptied, later entries can come only from the effect,
    // which is why the next count can be exact.
    thrown.Destroy();
    damage.entries.clear();

    // The effect began before the 0.5 s mark, so after 7 more seconds it is older than the 7 s
    // default duration. The expiry test is a strict "later than", so an effect begun right at the
    // end of the first run could miss it.
    Run(7.0f);
    ASSERT_EQ(damage.Count(), 1u);
    // The user comes from the scene container's binding, injected by AddHandler; the 250 below is
    // the handler's default damage amount.
    EXPECT_EQ(damage.entries[0].source, user);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Type, DamageType::Generic);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Amount(), 250.0f);
    EXPECT_FALSE(crate.Has<LightningEffectComponent>());
    EXPECT_FALSE(lightning->IsTwitching(crate));
    EXPECT_FALSE(crate.Has<WildWeave::IsAffectedByMagicComponent>());
}

TEST_F(BoltHitTest, ABoltOfOtherSettingsStrikesWithoutTheEffect) {
    // Only the handler changes to booster B; the bolt template keeps booster A, so the two no
    // longer match.
    lightning->SetWildWeaveSettings(boosterB);
    const Entity crate = Crate("Crate");
    EventRecorder<EntityDamagedEvent> damage;
    Throw(Vector3(0, 0.5f, -6), Vector3(0, 0, 1));
    Run(0.5f);
    // Shows that the bolt really reached the crate; without this, the missing marker below would
    // prove nothing.
    EXPECT_GE(damage.Count(), 1u) << "the bolt struck";
    EXPECT_FALSE(crate.Has<LightningEffectComponent>());
    EXPECT_FALSE(lightning->IsTwitching(crate));
}

// A cast cluster's looping particles flying at a crate, their hits made game effects by the cluster's
// collision impact.
class ClusterHitTest : public EffectsScene {
protected:
    // Builds the cluster by hand: the frost settings go to both the freeze handler and the
    // collision impact, but the cluster's entity gets no cast component here. Each test decides
    // whether to add it.
    void SetUp() override {
        EffectsScene::SetUp();
        Floor();
        frost = new WildWeave::WildWeaveSettings("Frost Booster");
        from_json(nlohmann::json{{"_hitLayerMask", 1}, {"_perParticleDamage", 0.0}}, *frost);
        freeze = AddHandler<WildWeave::FreezeEffectHandler>(frost);

        cluster = SceneObject::Create("Cluster");
        clusterEntity = EntityOf(cluster);
        system = SceneObject::Create("Looping", &cluster->transform())->AddComponent<Engine::ParticleSystem>();
        system->main().simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        system->main().gravityModifier = 0.0f;
        // No particles are born by themselves, so the only ones that can hit are those Shoot
        // places.
        system->emission().enabled = false;
        system->collision().enabled = true;
        system->collision().sendCollisionMessages = true;
        auto* impact = system->sceneObject().AddComponent<WildWeave::WildWeaveParticleCollisionImpact>();
        impact->SetIsOnCastingCluster(true);
        impact->SetSuccessHitRatio(0.0f);
        // Makes the cluster's entity, not the particle object's, the source of the hits, as the
        // first test checks.
        impact->SetProjectileEntity(cluster);
        impact->SetSettingsSO(frost);
        crate = Crate("Crate");
        // Moved from the origin to z = 3, which puts its near face at z = 2.5, ahead of the
        // particles' start. The 10 frames after it let the body settle there before anything is
        // shot.
        BodyOf(crate).transform().SetPosition(Vector3(0, 0.5f, 3));
        Run(0.2f);
    }
    // Particles half a metre before the crate, flying at it; the frames that follow see them hit.
    void Shoot() {
        std::vector<Engine::Particle> particles(20);
        for (std::size_t i = 0; i < particles.size(); ++i) {
            Engine::Particle& p = particles[i];
            // The x values run from -0.25 to 0.225, inside the crate's half-width of 0.5, so all
            // 20 particles are aimed at its face. The gap from z = 2 to 2.5 takes 0.1 s at 5 m/s,
            // well within the 0.3 s run below.
            p.position = Vector3(-0.25f + 0.025f * static_cast<float>(i), 0.5f, 2.0f);
            p.velocity = Vector3(0, 0, 5);
            p.startSize = 0.02f;
            p.remainingLifetime = p.startLifetime = 10.0f;
        }
        system->SetParticles(particles);
        Run(0.3f);
    }

    WildWeave::WildWeaveSettings* frost = nullptr;
    WildWeave::FreezeEffectHandler* freeze = nullptr;
    SceneObject* cluster = nullptr;
    Entity clusterEntity;
    Engine::ParticleSystem* system = nullptr;
    Entity crate;
    EventRecorder<WildWeave::MagicParticleHitEntityEvent> hits;
};

// The cast component on the source entity is the only difference from the default-cast test, so
// the freeze depends on it.
TEST_F(ClusterHitTest, AClusterCastUnderTheBoosterFreezesWhatItsParticlesHit) {
    // As the default cast tags a cluster cast under booster settings.
    clusterEntity.Add(WildWeave::MagicEffectCastComponent{frost});
    Shoot();
    ASSERT_FALSE(hits.entries.empty());
    EXPECT_EQ(hits.entries[0].target, crate);
    EXPECT_EQ(hits.entries[0].source, clusterEntity);
    ASSERT_TRUE(crate.Has<WildWeave::FreezeEffectComponent>());
    // The material is read through the collider each time rather than kept, so the checks see
    // whichever material it has at that moment.
    const Engine::Collider* collider = Verrin::Entities::Components::GetGameObject(crate)->GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(collider->sharedMaterial()->dynamicFriction(), 0.0f);
    EXPECT_TRUE(crate.Has<WildWeave::IsAffectedByMagicComponent>());

    // The marker's removal is heard within the Remove call itself, so friction and the affected
    // mark can be checked without running another frame.
    crate.Remove<WildWeave::FreezeEffectComponent>();
    EXPECT_GT(collider->sharedMaterial()->dynamicFriction(), 0.5f) << "thawed";
    EXPECT_FALSE(crate.Has<WildWeave::IsAffectedByMagicComponent>());
}

// The same shot with the same impact settings, but the cluster is left without the cast component.
// The hits must still be recorded, which shows that contact alone does not begin the effect.
TEST_F(ClusterHitTest, ADefaultCastsParticlesHitWithoutAnEffect) {
    Shoot();
    ASSERT_FALSE(hits.entries.empty());
    EXPECT_FALSE(crate.Has<WildWeave::FreezeEffectComponent>());
    EXPECT_EQ(freeze->EffectOf(crate), nullptr);
}

} // namespace
} // namespace EffectsTest
