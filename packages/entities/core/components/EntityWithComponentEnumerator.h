#pragma once
// Walks any entity sequence and keeps the entities that have a TComponent present and enabled (the
// whole-entity disabled marker plays no part). ToTuple() walks the same entities as (entity, copy of
// its component) pairs:
//
//   for (Entity child : WithComponent<Health>(children)) ...
//   for (auto [child, health] : WithComponent<Health>(children).ToTuple()) ...
#include <utility>

#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/core/IEntityEnumerator.h"

namespace Verrin::Entities::Components {

template <class TComponent, IEntityEnumerator TEnumerator>
class EntityWithComponentEnumerator {
public:
    explicit EntityWithComponentEnumerator(TEnumerator enumerator) : _enumerator(std::move(enumerator)) {}

    bool MoveNext() {
        while (_enumerator.MoveNext()) {
            const Entity entity = _enumerator.Current();
            if (EntityComponentsRegistry<TComponent>::HasComponent(entity) && entity.IsComponentEnabled<TComponent>())
                return true;
        }
        return false;
    }
    Entity Current() const { return _enumerator.Current(); }

    EntityWithComponentEnumerator GetEnumerator() const { return *this; }
    Common::EnumeratorIterator<EntityWithComponentEnumerator> begin() const {
        return Common::EnumeratorIterator<EntityWithComponentEnumerator>(*this);
    }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

    // The same entities with a copy of their component (top override applied).
    class Get {
    public:
        explicit Get(EntityWithComponentEnumerator enumerator) : _enumerator(std::move(enumerator)) {}
        bool MoveNext() { return _enumerator.MoveNext(); }
        std::pair<Entity, TComponent> Current() const {
            const Entity entity = _enumerator.Current();
            return {entity, EntityComponentsRegistry<TComponent>::Get(entity)};
        }
        Get GetEnumerator() const { return *this; }
        Common::EnumeratorIterator<Get> begin() const { return Common::EnumeratorIterator<Get>(*this); }
        Common::EnumeratorSentinel end() const noexcept { return {}; }

    private:
        EntityWithComponentEnumerator _enumerator;
    };

    Get ToTuple() const { return Get(*this); }

private:
    TEnumerator _enumerator;
};

template <class TComponent, IEntityEnumerator TEnumerator>
EntityWithComponentEnumerator<TComponent, TEnumerator> WithComponent(TEnumerator entityEnumerator) {
    return EntityWithComponentEnumerator<TComponent, TEnumerator>(std::move(entityEnumerator));
}

} // namespace Verrin::Entities::Components
