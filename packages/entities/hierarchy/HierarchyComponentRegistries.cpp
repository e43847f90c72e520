/*
 * Emits the code that the header's extern template declarations promise; without these lines its
 * users would not link.
 */
#include "packages/entities/hierarchy/HierarchyComponentRegistries.h"

namespace Verrin::Entities::Components {

template class EntityComponentsRegistry<ParentEntityComponent>;
template class EntityComponentsRegistry<SpawnedByComponent>;

} // namespace Verrin::Entities::Components
