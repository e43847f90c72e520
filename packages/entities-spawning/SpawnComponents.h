#pragma once
// The components that describe a spawn on the entity being spawned: which template, where, how large,
// under which parent, how fast, and whether the pool may be used. EntityPrefabSpawner reads them when
// the entity's EntitySpawnedEvent is raised.
#include <utility>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "packages/common/assets/Prefab.h"

namespace Verrin::Entities::Spawning {

// The template to instantiate; while present and enabled the spawner handles the entity's spawn event.
struct PrefabComponent {
    Common::Prefab Prefab;

    PrefabComponent() = default;
    explicit PrefabComponent(Common::Prefab prefab) noexcept : Prefab(std::move(prefab)) {}
};

// In the parent's space when IsLocal, else in world space.
struct SpawnPositionComponent {
    Engine::Vector3 Position = Engine::Vector3::zero();
    bool IsLocal = false;
};

// In the parent's space when IsLocal, else in world space.
struct SpawnRotationComponent {
    Engine::Quaternion Rotation = Engine::Quaternion::identity();
    bool IsLocal = false;
};

// Always the local scale.
struct SpawnScaleComponent {
    Engine::Vector3 Scale = Engine::Vector3::one();
};

// The initial velocity, for the spawned object's own components to read; the spawner leaves it alone.
struct SpawnVelocityComponent {
    Engine::Vector3 Velocity = Engine::Vector3::zero();
};

// The scene object to place the instance under; empty places it at the root of the active scene.
struct TransformParentComponent {
    Engine::Handle<Engine::Transform> Parent;
};

// Keep the template's own placement: its world pose (WorldSpace) or its pose as local values.
struct KeepPrefabTransformComponent {
    bool WorldSpace = false;
};

// Set in a template's proxy data: the template is spawned through its pool.
struct PoolableComponent {};

// On the spawning entity: never use the pool for this spawn.
struct SpawnWithoutPoolComponent {};

} // namespace Verrin::Entities::Spawning
