/*
 * Emits the code of the registries that the header declares extern, in this one translation unit.
 */
#include "packages/entities/core/components/StandardComponentRegistries.h"

namespace Verrin::Entities::Components {

// Keep this list in step with the header: a type declared extern there but not instantiated here
// leaves its users with unresolved symbols at link time.
template class EntityComponentsRegistry<NameComponent>;
template class EntityComponentsRegistry<VelocityComponent>;
template class EntityComponentsRegistry<CenterOfMassComponent>;
template class EntityComponentsRegistry<BoundsComponent>;
template class EntityComponentsRegistry<ScaleComponent>;
template class EntityComponentsRegistry<RenderersComponent>;
template class EntityComponentsRegistry<MassComponent>;
template class EntityComponentsRegistry<ChildEntityComponent>;
template class EntityComponentsRegistry<IsBeingDestroyedComponent>;
template class EntityComponentsRegistry<IsDestroyedComponent>;
template class EntityComponentsRegistry<GameObjectBeingDestroyedComponent>;
template class EntityComponentsRegistry<DisabledComponent<>>;

} // namespace Verrin::Entities::Components
