#pragma once
// Walks up from an entity through its enabled ChildEntityComponent links: the parent, the grandparent
// and so on, not the entity itself; it stops at an entity without a link or with a Null parent.
//
//   for (Entity ancestor : entity.Parents()) ...
#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities {

struct ChildEntityParentIterator {
    constexpr ChildEntityParentIterator() noexcept = default;
    constexpr explicit ChildEntityParentIterator(Entity entity) noexcept : _current(entity) {}

    bool MoveNext();
    constexpr Entity Current() const noexcept { return _current; }

    constexpr ChildEntityParentIterator GetEnumerator() const noexcept { return *this; }
    Common::EnumeratorIterator<ChildEntityParentIterator> begin() const {
        return Common::EnumeratorIterator<ChildEntityParentIterator>(*this);
    }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

private:
    Entity _current;
};

} // namespace Verrin::Entities
