/*
 * Describes the scene-placed proxy types to the engine's field tables, in one step that runs once
 * under its key. Tables go from base to derived, so each type named with Base has been registered
 * by then.
 */
#include "packages/entities/proxies/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities/proxies/SerializedEntityProxy.h"

namespace Verrin::Entities {

void RegisterEntitiesProxiesFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Entities.Proxies", [] {
        using Engine::FieldTableBuilder;
        FieldTableBuilder<EntityProxy>("Verrin.Entities.EntityProxy", "Verrin.Entities").Register();
        FieldTableBuilder<SerializedEntityProxy>("Verrin.Entities.SerializedEntityProxy", "Verrin.Entities")
            .Base<EntityProxy>()
            .Register();
        // The only table here with a field: the component list, read and written through the two
        // accessors given.
        FieldTableBuilder<EntityBehavior>("Verrin.Entities.EntityBehavior", "Verrin.Entities")
            .Base<SerializedEntityProxy>()
            .Field("_components", &EntityBehavior::SerializedComponents, &EntityBehavior::SetComponents)
            .Register();
    });
}

} // namespace Verrin::Entities
