/*
 * Declares explicit instantiations of the component registries, so a file that includes this
 * header links to the one compiled copy of each instead of generating its own.
 */
#pragma once
// The registries of the framework's own components, instantiated once in
// StandardComponentRegistries.cpp instead of in every file that uses them.
#include "packages/entities/ChildEntityComponent.h"
#include "packages/entities/DisabledComponent.h"
#include "packages/entities/EntityComponentsRegistry.h"
#include "packages/entities/EntityDestroyComponentAdder.h"
#include "packages/entities/ParentEntityComponent.h"
#include "packages/entities/ScenePresenceComponents.h"
#include "packages/entities/SpawnedByComponent.h"
#include "packages/entities/StandardComponents.h"

namespace Verrin::Entities::Components {

// Each line here needs a matching explicit instantiation without extern in one source file; a line
// added without it typically shows up as unresolved symbols at link time.
extern template class EntityComponentsRegistry<NameComponent>;
extern template class EntityComponentsRegistry<VelocityComponent>;
extern template class EntityComponentsRegistry<CenterOfMassComponent>;
extern template class EntityComponentsRegistry<BoundsComponent>;
extern template class EntityComponentsRegistry<ScaleComponent>;
extern template class EntityComponentsRegistry<RenderersComponent>;
extern template class EntityComponentsRegistry<MassComponent>;
extern template class EntityComponentsRegistry<ChildEntityComponent>;
extern template class EntityComponentsRegistry<ParentEntityComponent>;
extern template class EntityComponentsRegistry<SpawnedByComponent>;
extern template class EntityComponentsRegistry<IsBeingDestroyedComponent>;
extern template class EntityComponentsRegistry<IsDestroyedComponent>;
extern template class EntityComponentsRegistry<GameObjectBeingDestroyedComponent>;
// Only the specialisation with the default template argument is covered; DisabledComponent with
// another argument is still instantiated wherever it is used.
extern template class EntityComponentsRegistry<DisabledComponent<>>;

} // namespace Verrin::Entities::Components
