#pragma once
// An entity's link to its parent. The parent's list of its children (ParentEntityComponent) is kept
// from these links by the framework. Change a parent with MakeChildOf: it removes the old link before
// adding the new one, so the old parent lets go of the child; writing a new link over an old one with
// Set tells only the new parent.
//
// The hierarchy operations on Entity are declared in Entity.h; the templates among them are defined here.
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::Entities::Components {

struct ChildEntityComponent {
    constexpr ChildEntityComponent() noexcept = default;
    constexpr explicit ChildEntityComponent(Entity parentEntity) noexcept : _parentEntity(parentEntity) {}

    // Set at construction only.
    constexpr Entity ParentEntity() const noexcept { return _parentEntity; }

private:
    Entity _parentEntity;
};

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

template <class TComponent>
bool Entity::ThisOrAParentHas(bool includeDisabled) const {
    Entity examined;
    return ThisOrAParentHas<TComponent>(examined, includeDisabled);
}

template <class TComponent>
bool Entity::ThisOrAParentHas(Entity& parentEntity, bool includeDisabled) const {
    Entity current = *this;
    for (;;) {
        parentEntity = current;
        if (current.Has<TComponent>(includeDisabled)) return true;
        bool linked = false;
        const Components::ChildEntityComponent& link = current.TryGetByRef<Components::ChildEntityComponent>(linked);
        // A Null parent has no components, so the next round ends the walk.
        if (!linked) return false;
        current = link.ParentEntity();
    }
}

} // namespace Verrin::Entities
