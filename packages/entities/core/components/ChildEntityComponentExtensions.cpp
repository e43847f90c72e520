/*
 * Answers questions about an entity's parent links and replaces them. The queries read the child's
 * own link, never the parent's list of children.
 */
#include "packages/entities/core/components/ChildEntityComponent.h"

namespace Verrin::Entities {

using Components::ChildEntityComponent;

bool Entity::IsChild() const { return Has<ChildEntityComponent>(); }

bool Entity::IsDirectChildOf(Entity parentEntity) const {
    ChildEntityComponent link;
    return TryGet(link) && link.ParentEntity() == parentEntity;
}

bool Entity::IsChildOf(Entity parentEntity) const {
    Entity current = *this;
    ChildEntityComponent link;
    // Climbs one link per round: with A under B under C, A.IsChildOf(C) compares B first, then C.
    while (!current.IsNull() && current.TryGet(link)) {
        if (link.ParentEntity() == parentEntity) return true;
        current = link.ParentEntity();
    }
    return false;
}

void Entity::MakeChildOf(Entity parent) const {
    // A disabled link counts here: left in place it would make the Add below fail.
    bool linked = false;
    const ChildEntityComponent& link = TryGetByRef<ChildEntityComponent>(linked, true);
    if (linked) {
        if (link.ParentEntity() == parent) return;
        // The reference into the component's storage must not be read after this.
        Remove<ChildEntityComponent>();
    }
    Add(ChildEntityComponent(parent));
}

} // namespace Verrin::Entities
