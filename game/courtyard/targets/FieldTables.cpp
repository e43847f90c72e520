/*
 * Registers the names under which stored data refers to the target events, the spawner's settings
 * component, the spawner and the target. It first calls the registrations of the armor catcher and
 * the darts, then fills its own tables in one guarded block. The builders take member pointers, so
 * a renamed member needs a change here while its stored string must stay.
 */
#include "game/courtyard/targets/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/courtyard/armor-catcher/FieldTables.h"
#include "game/courtyard/darts/FieldTables.h"
#include "game/courtyard/targets/SpawnTarget.h"
#include "game/courtyard/targets/SpawnTargetComponent.h"
#include "game/courtyard/targets/Target.h"
#include "game/courtyard/targets/TargetEvents.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"

namespace WildWeave {

void RegisterCourtyardTargetsFieldTables() {
    // Bolts and darts hit at any speed.
    RegisterArmorCatcherFieldTables();
    // This call and the one above stand outside the guard below, so they run on every call of this
    // function and not just the first.
    RegisterCourtyardDartsFieldTables();
    Engine::FieldTables::RegisterOnce("WildWeave.Courtyard.Targets", [] {
        using Engine::FieldTableBuilder;
        // This Id is a target's: the spawner looks it up in `_targetsList`, which is keyed by the
        // target entity's hash code.
        FieldTableBuilder<TargetHitEvent>("WildWeave.TargetHitEvent", "WildWeave")
            .Field("GotHit", &TargetHitEvent::GotHit)
            .Field("Id", &TargetHitEvent::Id)
            .Register();
        FieldTableBuilder<InitializeTargetEvent>("WildWeave.InitializeTargetEvent", "WildWeave")
            .Field("IsTimed", &InitializeTargetEvent::IsTimed)
            .Field("RotateWithPlayer", &InitializeTargetEvent::RotateWithPlayer)
            .Field("DespawnTimer", &InitializeTargetEvent::DespawnTimer)
            .Field("TargetCounter", &InitializeTargetEvent::TargetCounter)
            .Register();
        // Here and in the clear event below, the id names a spawner instead: each spawner compares
        // it with its own `_id` and ignores the others.
        FieldTableBuilder<ActivateSpawnerEvent>("WildWeave.ActivateSpawnerEvent", "WildWeave")
            .Field("SpawnerId", &ActivateSpawnerEvent::SpawnerId)
            .Register();
        FieldTableBuilder<ClearSpawnedTargetEvent>("WildWeave.ClearSpawnedTargetEvent", "WildWeave")
            .Field("Id", &ClearSpawnedTargetEvent::Id)
            .Register();
        // Unlike the events, this value sits on an entity and is read from it in
        // SpawnTarget::OnEnable, so besides its field table it is registered below as a boxed
        // value and as an entity component.
        FieldTableBuilder<SpawnTargetComponent>("WildWeave.SpawnTargetComponent", "WildWeave")
            .Field("SpawnLocation", &SpawnTargetComponent::SpawnLocation)
            .Field("Id", &SpawnTargetComponent::Id)
            .Register();
        Verrin::Entities::BoxedValueTypes::Register<SpawnTargetComponent>();
        Verrin::Entities::Components::EntityComponentsRegistry<SpawnTargetComponent>::RegisterType();
        using S = SpawnTarget;
        // The twenty settings here are the same ones that SpawnTarget::CopyFields copies; a new
        // one must go into both, or it would be lost from stored data or from copies. Run state
        // such as `_spawnedTargets` is in neither.
        FieldTableBuilder<S>("WildWeave.SpawnTarget", "WildWeave")
            .Field("_targetPrefab", &S::_targetPrefab)
            .Field("_findPlayerLayerMask", &S::_findPlayerLayerMask)
            .Field("_activateByEvent", &S::_activateByEvent)
            .Field("_endlessSpawn", &S::_endlessSpawn)
            .Field("_targetsToSpawn", &S::_targetsToSpawn)
            .Field("_amountAtOnce", &S::_amountAtOnce)
            .Field("_spawnDistance", &S::_spawnDistance)
            .Field("_useDynamicHeight", &S::_useDynamicHeight)
            .Field("_spawnHeight", &S::_spawnHeight)
            .Field("_spawnAngle", &S::_spawnAngle)
            .Field("_spawnIgnoreLayers", &S::_spawnIgnoreLayers)
            .Field("_rotateTowardsPlayer", &S::_rotateTowardsPlayer)
            .Field("_spawnAtPlayer", &S::_spawnAtPlayer)
            .Field("_needsLineOfSight", &S::_needsLineOfSight)
            .Field("_isTimedEvent", &S::_isTimedEvent)
            .Field("_timedEventLength", &S::_timedEventLength)
            .Field("_despawnTime", &S::_despawnTime)
            .Field("_minSpawnTime", &S::_minSpawnTime)
            .Field("_maxSpawnTime", &S::_maxSpawnTime)
            .Field("_spawnCurve", &S::_spawnCurve)
            .Register();
        FieldTableBuilder<Target>("WildWeave.Target", "WildWeave")
            .Field("_triggerVelocity", &Target::_triggerVelocity)
            .Field("_ExplodeEffect", &Target::_ExplodeEffect)
            .Field("_hitAudio", &Target::_hitAudio)
            .Register();
    });
}

} // namespace WildWeave
