#pragma once
// The field table of the pool's mark (PoolableComponent), a value of a template proxy's component list
// in template files. Guarded; main thread, at start-up.
namespace Verrin::Entities::Spawning {
void RegisterEntitiesSpawningFieldTables();
}
