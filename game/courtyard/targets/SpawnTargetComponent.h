#pragma once
// On a target spawner's entity (put there by scene content): the spot its targets are placed around
// and the id that ActivateSpawnerEvent and ClearSpawnedTargetEvent name it by.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

struct SpawnTargetComponent {
    Engine::Handle<Engine::Transform> SpawnLocation;
    int32_t Id = 0;

    SpawnTargetComponent() = default;
    SpawnTargetComponent(Engine::Transform* spawnLocation, int32_t id) : SpawnLocation(spawnLocation), Id(id) {}
};

} // namespace WildWeave
