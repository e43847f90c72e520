/*
 * Ties the stored fields of the courtyard spawner and respawner to their C++ members, so that data
 * can be matched to them by name. One callback under one key builds both tables: each chain names
 * a class, pairs a string with a member pointer for each field, and ends in Register.
 */
#include "game/skull/courtyard/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/skull/courtyard/BonewickCourtyardRespawner.h"
#include "game/skull/courtyard/BonewickCourtyardSpawner.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/PrefabCodec.h"
#include "packages/common/math/RangeCodec.h"

namespace WildWeave {

void RegisterSkullCourtyardFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.Skull.Courtyard", [] {
        using Engine::FieldTableBuilder;
        using S = BonewickCourtyardSpawner;
        // The string and the member pointer are separate, so renaming a member in C++ leaves the
        // stored name alone. Change a string only together with the data that uses it, or a value
        // under the old name no longer finds its member.
        FieldTableBuilder<S>("WildWeave.BonewickCourtyardSpawner", "WildWeave")
            .Field("_bonewickPrefab", &S::_bonewickPrefab)
            .Field("_respawnDelay", &S::_respawnDelay)
            .Field("_minDistanceFromRespawnPoint", &S::_minDistanceFromRespawnPoint)
            .Field("_startDelay", &S::_startDelay)
            .Field("_windowSpawnTransform", &S::_windowSpawnTransform)
            .Field("_throwDirection", &S::_throwDirection)
            .Field("_throwRotation", &S::_throwRotation)
            .Field("_throwForce", &S::_throwForce)
            .Field("_throwTorque", &S::_throwTorque)
            .Field("_trainstopSpawnTransform", &S::_trainstopSpawnTransform)
            .Field("_controlPanelSpawnTransform", &S::_controlPanelSpawnTransform)
            .Field("_distanceNeededForControlPanelSpawn", &S::_distanceNeededForControlPanelSpawn)
            .Field("_portalCircleSpawnTransform", &S::_portalCircleSpawnTransform)
            .Field("_distanceNeededForPortalCircleSpawn", &S::_distanceNeededForPortalCircleSpawn)
            .Field("_spawnEffect", &S::_spawnEffect)
            .Field("_spawnAudioEffect", &S::_spawnAudioEffect)
            .Register();
        using R = BonewickCourtyardRespawner;
        // No field here is given a codec, unlike the GazeFactor fields of the gaze tables, so the
        // handling of a value has to follow from the member's type.
        FieldTableBuilder<R>("WildWeave.BonewickCourtyardRespawner", "WildWeave")
            .Field("_timeSinceUsedBeforeRespawn", &R::_timeSinceUsedBeforeRespawn)
            .Field("_maxPlanarDistance", &R::_maxPlanarDistance)
            .Field("_delayForRespawn", &R::_delayForRespawn)
            .Field("_dynamicPhysicsFeatureType", &R::_dynamicPhysicsFeatureType)
            .Field("_obstacleLayerMask", &R::_obstacleLayerMask)
            .Register();
    });
}

} // namespace WildWeave
