#pragma once
// The registries of the hierarchy's components, instantiated once in
// HierarchyComponentRegistries.cpp instead of in every file that uses them.
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"

namespace Verrin::Entities::Components {

extern template class EntityComponentsRegistry<ParentEntityComponent>;
extern template class EntityComponentsRegistry<SpawnedByComponent>;

} // namespace Verrin::Entities::Components
