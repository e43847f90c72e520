/*
 * Makes UserComponent known to the field tables, the boxed value types and the component registry,
 * all within one guarded step.
 */
#include "packages/entities/hierarchy/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "packages/entities/core/BoxedValueCodec.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace Verrin::Entities::Components {

void RegisterEntitiesHierarchyFieldTables() {
    // The guard goes by name, so calling this again does not repeat the three registrations.
    Engine::FieldTables::RegisterOnce("Verrin.Entities.Hierarchy", [] {
        Engine::FieldTableBuilder<UserComponent>("Verrin.Entities.Components.UserComponent", "Verrin.Entities").Register();
        BoxedValueTypes::Register<UserComponent>();
        EntityComponentsRegistry<UserComponent>::RegisterType();
    });
}

} // namespace Verrin::Entities::Components
