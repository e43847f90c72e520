/*
 * Moves the iterator one parent link up per call; when no parent follows, the current entity stays
 * as it was and the walk ends with false.
 */
#include "packages/entities/core/components/ChildEntityParentIterator.h"

#include "packages/entities/core/components/ChildEntityComponent.h"

namespace Verrin::Entities {

bool ChildEntityParentIterator::MoveNext() {
    Components::ChildEntityComponent link;
    if (_current.IsNull() || !_current.TryGet(link) || link.ParentEntity().IsNull()) return false;
    _current = link.ParentEntity();
    return true;
}

ChildEntityParentIterator Entity::Parents() const { return ChildEntityParentIterator(*this); }

} // namespace Verrin::Entities
