#pragma once
// The traffic between target spawners, their targets and whoever starts a run. All four are listened to
// globally (every listener sees every instance, whatever its target entity) and filtered by the ids
// inside. A target's id is its entity's hash code.
//
//   TargetHitEvent           on a target's entity: hit (GotHit) or shrunk away unhit
//   InitializeTargetEvent    on the spawner's entity, right after it spawned a target
//   ActivateSpawnerEvent     from whoever starts the spawner with that id
//   ClearSpawnedTargetEvent  from whoever clears the spawner with that id
#include <cstdint>

namespace WildWeave {

struct TargetHitEvent {
    bool GotHit = false;
    int32_t Id = 0;

    TargetHitEvent() = default;
    TargetHitEvent(bool hit, int32_t id) : GotHit(hit), Id(id) {}
};

struct InitializeTargetEvent {
    bool IsTimed = false;
    bool RotateWithPlayer = false;
    float DespawnTimer = 0.0f;
    int32_t TargetCounter = 0;

    InitializeTargetEvent() = default;
    InitializeTargetEvent(bool isTimed, bool rotateWithPlayer, int32_t targetCounter, float despawnTimer)
        : IsTimed(isTimed), RotateWithPlayer(rotateWithPlayer), DespawnTimer(despawnTimer), TargetCounter(targetCounter) {}
};

struct ActivateSpawnerEvent {
    int32_t SpawnerId = 0;

    ActivateSpawnerEvent() = default;
    explicit ActivateSpawnerEvent(int32_t spawnerId) : SpawnerId(spawnerId) {}
};

struct ClearSpawnedTargetEvent {
    int32_t Id = 0;

    ClearSpawnedTargetEvent() = default;
    explicit ClearSpawnedTargetEvent(int32_t id) : Id(id) {}
};

} // namespace WildWeave
