/*
 * Maintains, for each parent, the set of its direct children by reacting to events about
 * ChildEntityComponent. A changed link enters the child in the parent's set, creating the
 * ParentEntityComponent if there is none; a removed link takes it out, and the component goes with
 * the last child. The component's own removal event then returns the set to the pool. Version
 * counts the changes to a set, which lets iterators notice them.
 */
#include "packages/entities/hierarchy/ParentEntityComponent.h"

#include <memory>

#include "engine/base/Exceptions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::Entities::Components {

ChildEntityIterator::ChildEntityIterator(const ChildEntitySet* set) noexcept
    : _isValid(set != nullptr), _set(set), _version(set != nullptr ? set->Version : 0) {
    if (_isValid) _next = set->Entities.begin();
}

bool ChildEntityIterator::MoveNext() {
    if (!_isValid) return false;
    // Checked before _next is used, because a change to the set may have invalidated that
    // position.
    if (_set->Version != _version)
        throw Engine::InvalidOperationException("Collection was modified; enumeration operation may not execute.");
    if (_next == _set->Entities.end()) return false;
    _current = *_next;
    ++_next;
    return true;
}

// The set leaves the pool as a raw pointer, owned by the component that stores it until ReleaseSet
// gives it back. Clearing leftovers and inserting the child both raise Version, so an iterator
// from the set's earlier use throws.
ChildEntitySet* ParentEntityComponent::TakeSet(Entity child) {
    ChildEntitySet* set = _pool.Get().release();
    if (!set->Entities.empty()) {
        set->Entities.clear();
        ++set->Version;
    }
    set->Entities.insert(child);
    ++set->Version;
    return set;
}

void ParentEntityComponent::ReleaseSet(ChildEntitySet* set) { _pool.Dispose(std::unique_ptr<ChildEntitySet>(set)); }

ParentEntityComponent::ParentEntityComponent(Entity child) : _directChildren(TakeSet(child)) {}

void ParentEntityComponent::OnInitialize() {
    using namespace Events;
    using Changed = EntityComponentChangedEvent<ChildEntityComponent>;
    using ChildRemoved = EntityComponentRemovedEvent<ChildEntityComponent>;
    using ParentRemoved = EntityComponentRemovedEvent<ParentEntityComponent>;
    const auto changed = EntityEventListenerDelegateSimple<Changed>::EntityEventHandler::From(&OnChildEntityComponentChanged);
    const auto childRemoved =
        EntityEventListenerDelegateSimple<ChildRemoved>::EntityEventHandler::From(&OnChildEntityComponentRemoved);
    const auto parentRemoved =
        EntityEventListenerDelegateNone<ParentRemoved>::EntityEventHandler::From(&OnParentEntityComponentRemoved);
    // Unsubscribing first leaves one registration of each handler however often this runs.
    EntityEvents::UnsubscribeFrom<Changed>(changed);
    EntityEvents::UnsubscribeFrom<ChildRemoved>(childRemoved);
    EntityEvents::UnsubscribeFrom<ParentRemoved>(parentRemoved);
    EntityEvents::SubscribeTo<Changed>(changed, 0);
    EntityEvents::SubscribeTo<ChildRemoved>(childRemoved, 0);
    EntityEvents::SubscribeTo<ParentRemoved>(parentRemoved, 0);
}

void ParentEntityComponent::OnChildEntityComponentChanged(Events::EntityComponentChangedEvent<ChildEntityComponent>& entityEvent,
                                                          Entity child) {
    const Entity parent = entityEvent.Component.ParentEntity();
    bool listed = false;
    ParentEntityComponent& existing = EntityComponentsRegistry<ParentEntityComponent>::TryGetByRef(parent, listed);
    if (listed) {
        if (existing._directChildren == nullptr) {
            existing._directChildren = TakeSet(child);
        } else if (existing._directChildren->Entities.insert(child).second) {
            // Counted just when the child is new: a repeated link leaves Version alone and does
            // not break an iteration in progress.
            ++existing._directChildren->Version;
        }
        return;
    }
    // A Null parent fails the Add; the set must not leak with it.
    ParentEntityComponent created(child);
    try {
        parent.Add(created);
    } catch (...) {
        ReleaseSet(created._directChildren);
        throw;
    }
}

void ParentEntityComponent::OnChildEntityComponentRemoved(Events::EntityComponentRemovedEvent<ChildEntityComponent>& entityEvent,
                                                          Entity child) {
    const Entity parent = entityEvent.Component.ParentEntity();
    bool listed = false;
    ParentEntityComponent& existing = EntityComponentsRegistry<ParentEntityComponent>::TryGetByRef(parent, listed);
    if (!listed) return;
    // The child is taken off and the component goes only once nobody is left: a set holding one other
    // entity (a parent destroyed and given a new child meanwhile) keeps that entity listed.
    ChildEntitySet* set = existing._directChildren;
    if (set != nullptr && set->Entities.erase(child) != 0) ++set->Version;
    // The set is not released here, because removing the component raises the event whose handler
    // does that.
    if (set == nullptr || set->Entities.empty()) parent.Remove<ParentEntityComponent>();
}

void ParentEntityComponent::OnParentEntityComponentRemoved(Events::EntityComponentRemovedEvent<ParentEntityComponent>& entityEvent) {
    ChildEntitySet* set = entityEvent.Component._directChildren;
    if (set == nullptr) return;
    // Cleared before the set goes back, so the event's component no longer points at a set that
    // may be reused.
    entityEvent.Component._directChildren = nullptr;
    ReleaseSet(set);
}

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

Components::ChildEntityIterator Entity::GetDirectChildren() const {
    bool exists = false;
    const Components::ParentEntityComponent& component =
        Components::EntityComponentsRegistry<Components::ParentEntityComponent>::TryGetByRef(*this, exists);
    return exists ? component.GetDirectChildren() : Components::ChildEntityIterator();
}

// Depth first, appending to what the vector already holds: for root, child and grandchild in a
// chain, root yields child, then grandchild. The links must not form a cycle, since visited
// entities are not tracked.
void Entity::GetAllChildrenRecursively(std::vector<Entity>& children) const {
    for (const Entity child : GetDirectChildren()) {
        children.push_back(child);
        child.GetAllChildrenRecursively(children);
    }
}

} // namespace Verrin::Entities
