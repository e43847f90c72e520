#pragma once
// The request to spawn the target entity now, from the components that describe the spawn.
namespace Verrin::Entities::Spawning {

struct EntitySpawnedEvent {};

} // namespace Verrin::Entities::Spawning
