/*
 * Keeps including files from instantiating the listed registries implicitly, so they link against
 * one shared copy. Including it also brings in the component types and the registry template
 * themselves.
 */
#pragma once
// The registries of the framework's core components (the hierarchy's are in
// HierarchyComponentRegistries.h), instantiated once in
// StandardComponentRegistries.cpp instead of in every file that uses them.
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/core/components/StandardComponents.h"

namespace Verrin::Entities::Components {

// In a translation unit that has both, the extern declaration must come before the instantiation
// definition, which the source file ensures by including this header first.
extern template class EntityComponentsRegistry<NameComponent>;
extern template class EntityComponentsRegistry<VelocityComponent>;
extern template class EntityComponentsRegistry<CenterOfMassComponent>;
extern template class EntityComponentsRegistry<BoundsComponent>;
extern template class EntityComponentsRegistry<ScaleComponent>;
extern template class EntityComponentsRegistry<RenderersComponent>;
extern template class EntityComponentsRegistry<MassComponent>;
extern template class EntityComponentsRegistry<ChildEntityComponent>;
extern template class EntityComponentsRegistry<IsBeingDestroyedComponent>;
extern template class EntityComponentsRegistry<IsDestroyedComponent>;
extern template class EntityComponentsRegistry<GameObjectBeingDestroyedComponent>;
// Covers the default template argument only; DisabledComponent with another argument is a
// different type, whose registry is not affected by this line.
extern template class EntityComponentsRegistry<DisabledComponent<>>;

} // namespace Verrin::Entities::Components
