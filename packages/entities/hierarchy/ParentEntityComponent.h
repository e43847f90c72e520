#pragma once
// The direct children of an entity, kept from their ChildEntityComponent links by three listeners that
// ParentEntityComponent::OnInitialize subscribes for every entity (After band, order 0):
//   - a link added or replaced lists the child with its parent, giving the parent the component with
//     its first child;
//   - a link removed takes the child off its parent's set, removing the component with its last child;
//   - a removed component gives its set back to the pool.
// So the component exists exactly while some entity names this one as its parent. Game code never sets
// it. When a parent is destroyed its component goes; its children keep their links.
//
// Walking a set while the hierarchy changes fails the walk, as walking a registry does: collect first
// (GetAllChildrenRecursively) when the walk destroys or re-parents children.
#include <cstdint>
#include <unordered_set>

#include "packages/common/collections/EnumeratorIterator.h"
#include "packages/common/collections/ObjectPool.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"

namespace Verrin::Entities::Components {

// A children set and a count of its changes, by which walks notice it changing under them.
struct ChildEntitySet {
    std::unordered_set<Entity> Entities;
    uint64_t Version = 0;
};

// Walks one children set; yields nothing when the entity had no children. Its own enumerable.
class ChildEntityIterator {
public:
    ChildEntityIterator() noexcept = default;
    explicit ChildEntityIterator(const ChildEntitySet* set) noexcept;

    // InvalidOperationException when the set changed since the walk began.
    bool MoveNext();
    Entity Current() const noexcept { return _current; }

    ChildEntityIterator GetEnumerator() const noexcept { return *this; }
    Common::EnumeratorIterator<ChildEntityIterator> begin() const {
        return Common::EnumeratorIterator<ChildEntityIterator>(*this);
    }
    Common::EnumeratorSentinel end() const noexcept { return {}; }

private:
    bool _isValid = false;
    const ChildEntitySet* _set = nullptr;
    std::unordered_set<Entity>::const_iterator _next{};
    uint64_t _version = 0;
    Entity _current;
};

struct ParentEntityComponent {
    ParentEntityComponent() noexcept = default;
    // Takes a set from the pool, holding only child.
    explicit ParentEntityComponent(Entity child);

    ChildEntityIterator GetDirectChildren() const noexcept { return ChildEntityIterator(_directChildren); }

    // Load-time hook, run before the splash screen: subscribes the three listeners above. Running it
    // again leaves one subscription of each.
    static void OnInitialize();

    // Recycles children sets: taken by the constructor, given back when the component is removed.
    inline static Common::ObjectPool<ChildEntitySet> _pool{nullptr, [](ChildEntitySet& set) {
                                                               set.Entities.clear();
                                                               ++set.Version;
                                                           }};

private:
    static ChildEntitySet* TakeSet(Entity child);
    static void ReleaseSet(ChildEntitySet* set);
    static void OnChildEntityComponentChanged(Events::EntityComponentChangedEvent<ChildEntityComponent>& entityEvent,
                                              Entity child);
    static void OnChildEntityComponentRemoved(Events::EntityComponentRemovedEvent<ChildEntityComponent>& entityEvent,
                                              Entity child);
    static void OnParentEntityComponentRemoved(Events::EntityComponentRemovedEvent<ParentEntityComponent>& entityEvent);

    ChildEntitySet* _directChildren = nullptr;
};

struct ParentEntityComponentExtensions {
    ParentEntityComponentExtensions() = delete;
    using ChildEntityIterator = Components::ChildEntityIterator;
};

} // namespace Verrin::Entities::Components
