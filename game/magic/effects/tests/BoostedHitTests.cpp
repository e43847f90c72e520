// Real boosted hits: a lightning bolt spawned from its template strikes a crate with its particles, and
// the lightning effect bound to the bolt's settings begins with the marker the strike adds and ends
// with it.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/concepts/IsAffectedByMagicComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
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
        system->main().startSpeed = 30.0f;
        system->main().startLifetime = 1.0f;
        system->main().gravityModifier = 0.0f;
        system->main().maxParticles = 200;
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
    Entity Throw(Vector3 from, Vector3 direction) {
        return Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab(bolt))
            .WithPosition(from)
            .WithRotation(Engine::Quaternion::LookRotation(direction))
            .SpawnedBy(user);
    }

    LightningEffectHandler* lightning = nullptr;
    Engine::ObjectTemplate* bolt = nullptr;
};

TEST_F(BoltHitTest, AStruckCrateTwitchesUntilItsMarkerGoesAndTakesTheEffectsDamage) {
    const Entity crate = Crate("Crate");
    EventRecorder<EntityDamagedEvent> damage;
    const Entity thrown = Throw(Vector3(0, 0.5f, -6), Vector3(0, 0, 1));
    ASSERT_TRUE(thrown.Has<WildWeave::MagicEffectCastComponent>()) << "a bolt carries its settings";

    Run(0.5f);
    ASSERT_TRUE(crate.Has<LightningEffectComponent>()) << "the bolt's particles struck it";
    EXPECT_TRUE(lightning->IsTwitching(crate));
    EXPECT_TRUE(crate.Has<WildWeave::IsAffectedByMagicComponent>());
    ASSERT_GE(damage.Count(), 1u);
    EXPECT_EQ(damage.entries[0].source, thrown);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Type, DamageType::Kinetic);
    thrown.Destroy();
    damage.entries.clear();

    Run(7.0f);
    ASSERT_EQ(damage.Count(), 1u);
    EXPECT_EQ(damage.entries[0].source, user);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Type, DamageType::Generic);
    EXPECT_EQ(damage.entries[0].event.InflictedDamage.Amount(), 250.0f);
    EXPECT_FALSE(crate.Has<LightningEffectComponent>());
    EXPECT_FALSE(lightning->IsTwitching(crate));
    EXPECT_FALSE(crate.Has<WildWeave::IsAffectedByMagicComponent>());
}

TEST_F(BoltHitTest, ABoltOfOtherSettingsStrikesWithoutTheEffect) {
    lightning->SetWildWeaveSettings(boosterB);
    const Entity crate = Crate("Crate");
    EventRecorder<EntityDamagedEvent> damage;
    Throw(Vector3(0, 0.5f, -6), Vector3(0, 0, 1));
    Run(0.5f);
    EXPECT_GE(damage.Count(), 1u) << "the bolt struck";
    EXPECT_FALSE(crate.Has<LightningEffectComponent>());
    EXPECT_FALSE(lightning->IsTwitching(crate));
}

} // namespace
} // namespace EffectsTest
