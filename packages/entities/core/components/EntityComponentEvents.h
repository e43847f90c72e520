#pragma once
// The three events a component registry raises, with the entity as target and Entity::Null as source,
// at once (also inside another dispatch).
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Events {

// The entity has just received a TComponent. Component() reads the entity's current component (top
// override applied) and fails with the missing-component error once the component is gone.
template <class TComponent>
struct EntityComponentAddedEvent {
    Entity _entity;

    TComponent& Component() const;  // EntityComponentsRegistry.h
};

// The value given to the operation that added or replaced the component.
template <class TComponent>
struct EntityComponentChangedEvent {
    TComponent Component{};
};

// The value the component had when it was removed.
template <class TComponent>
struct EntityComponentRemovedEvent {
    TComponent Component{};
};

} // namespace Verrin::Entities::Events
