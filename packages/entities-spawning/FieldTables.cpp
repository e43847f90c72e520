/*
 * Makes PoolableComponent known to the field tables, the boxed value types and the component
 * registry, in one guarded step.
 */
#include "packages/entities-spawning/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities-spawning/SpawnComponents.h"

namespace Verrin::Entities::Spawning {

void RegisterEntitiesSpawningFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Entities.Spawning", [] {
        Engine::FieldTableBuilder<PoolableComponent>("Verrin.Entities.Spawning.PoolableComponent", "Verrin.Entities").Register();
        BoxedValueTypes::Register<PoolableComponent>();
        // The spawner's OnInitialize registers the same type, so this call has to tolerate being
        // repeated.
        Components::EntityComponentsRegistry<PoolableComponent>::RegisterType();
    });
}

} // namespace Verrin::Entities::Spawning
