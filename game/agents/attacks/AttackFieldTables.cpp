/*
 * Lists, for each ranged attack component, which stored field name fills which member. Everything
 * is registered in a single RegisterOnce block under one name, each builder chain taking effect
 * with its closing Register. The curve emitter is a plain struct held in a list, so it has a table
 * of its own ahead of the component that contains it.
 */
#include "game/agents/attacks/AttackFieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "packages/ai/interfaces/IProjectileAttackBehavior.h"
#include "packages/common/assets/PrefabCodec.h"

namespace Verrin::WildWeave::Agents {

void RegisterAttackFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.WildWeave.Agents.Attacks", [] {
        using Engine::FieldTableBuilder;
        using P = ProjectileAttackBehavior;
        // Implements ties the component to the interface, so that it can be referred to by that
        // interface as well as by its class. The three fields are the ones its CopyFields copies;
        // keep both lists in step.
        FieldTableBuilder<P>("Verrin.WildWeave.ProjectileAttackBehavior", "Verrin.WildWeave")
            .Implements<AI::Interfaces::IProjectileAttackBehavior>()
            .Field("_projectileSpawn", &P::_projectileSpawn)
            .Field("_projectileChargeEffect", &P::_projectileChargeEffect)
            .Field("_collidersToIgnore", &P::_collidersToIgnore)
            .Register();
        using A = AnimationEventManager;
        // These seven fields match AnimationEventManager::CopyFields; the injected parts belong in
        // neither list.
        FieldTableBuilder<A>("Verrin.WildWeave.Agents.AnimationEventManager", "Verrin.WildWeave")
            .Field("_head", &A::_head)
            .Field("_left", &A::_left)
            .Field("_right", &A::_right)
            .Field("_objectsToToggle", &A::_objectsToToggle)
            .Field("_effectsToSpawn", &A::_effectsToSpawn)
            .Field("_audioAssets", &A::_audioAssets)
            .Field("_collidersToIgnore", &A::_collidersToIgnore)
            .Register();
        using C = EmitParticleByAnimatorCurve::ParticleCurveEmitter;
        FieldTableBuilder<C>("Verrin.WildWeave.Agents.ParticleCurveEmitter", "Verrin.WildWeave")
            .Field("_curveName", &C::_curveName)
            .Field("_particleSystem", &C::_particleSystem)
            .Register();
        // The codec is spelled out because the field is a list of structs, each element being a C
        // as described just above.
        FieldTableBuilder<EmitParticleByAnimatorCurve>("Verrin.WildWeave.Agents.EmitParticleByAnimatorCurve", "Verrin.WildWeave")
            .Field("_curveEmitters", &EmitParticleByAnimatorCurve::_curveEmitters, Engine::Codecs::List(Engine::Codecs::Struct<C>()))
            .Register();
        using E = EnemySpawnTimeBased;
        FieldTableBuilder<E>("Verrin.WildWeave.EnemySpawnTimeBased", "Verrin.WildWeave")
            .Field("_enemyToSpawn", &E::_enemyToSpawn)
            .Field("_layersToTrigger", &E::_layersToTrigger)
            .Field("_spawnPos", &E::_spawnPos)
            .Field("_timeBetweenSpawns", &E::_timeBetweenSpawns)
            .Register();
        FieldTableBuilder<DebugDrawAgent>("Verrin.WildWeave.DebugDrawAgent", "Verrin.WildWeave")
            .Field("_color", &DebugDrawAgent::_color)
            .Field("_size", &DebugDrawAgent::_size)
            .Register();
    });
}

} // namespace Verrin::WildWeave::Agents
