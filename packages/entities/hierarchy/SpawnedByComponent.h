#pragma once
// The entity that spawned this one; set by spawning. The walks along it are declared on Entity
// (GetSpawnedBy, TryGetSpawnedBy, GetRootSpawnedBy) and read only enabled components.
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Components {

struct SpawnedByComponent {
    ::Verrin::Entities::Entity Entity;

    constexpr SpawnedByComponent() noexcept = default;
    constexpr explicit SpawnedByComponent(::Verrin::Entities::Entity entity) noexcept : Entity(entity) {}
};

} // namespace Verrin::Entities::Components
