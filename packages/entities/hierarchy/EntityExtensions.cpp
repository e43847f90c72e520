/*
 * Climbs the ChildEntityComponent links, one step or to the top; an entity without a link is its
 * own answer.
 */
#include "packages/entities/hierarchy/EntityExtensions.h"

#include "packages/entities/core/components/ChildEntityComponent.h"

namespace Verrin::Entities {

using Components::ChildEntityComponent;

Entity Entity::GetDirectParent() const {
    ChildEntityComponent link;
    return TryGet(link) ? link.ParentEntity() : *this;
}

Entity Entity::GetRootParent() const {
    // A link to Null ends the climb, leaving the last real entity.
    Entity current = *this;
    ChildEntityComponent link;
    while (current.TryGet(link) && !link.ParentEntity().IsNull()) current = link.ParentEntity();
    return current;
}

} // namespace Verrin::Entities
