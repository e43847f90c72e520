#pragma once
// The type-erased listener store of one event type: the generic list and the per-target and per-source
// lists, each sorted by order (equal orders in registration order), and the enumerations now walking
// them. EntityEvents::EventListenerList<TEvent> is the typed face of one of these; dispatch runs
// listeners through the function each listener carries, with the event given as a pointer.
//
// Enumerations live on the stack of the dispatch that runs them; the store keeps them in a list so
// that listeners added or removed while they run shift their positions. Listeners and lists dropped
// while a dispatch runs stay alive until the last enumeration ends, so a listener may remove itself
// (or its entity's list) during its own call. Main thread only.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/TypeId.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/entities/core/dispatch/EventListener.h"

namespace Verrin::Entities::Events {

// The typed operations of one event type.
struct EventTypeInfo {
    Engine::TypeId Type;
    bool (*InvokeBoxed)(const BoxedValue& entityEvent, Entity targetEntity, Entity sourceEntity) = nullptr;
    BoxedValue (*MakeDefault)() = nullptr;
    BoxedValue (*Box)(const void* entityEvent) = nullptr;
};

class EventListenerStore {
public:
    using ListenerPtr = std::shared_ptr<EventListenerBase>;
    using List = std::vector<ListenerPtr>;

    // One merge over the generic, target and source lists for one dispatch. Lowest order first; at equal
    // orders generic, then target, then source. A listener below the order already reached is passed over.
    struct Enumerator {
        int32_t GenericIndex = 0;
        int32_t TargetIndex = 0;
        int32_t SourceIndex = 0;
        // The target's and source's lists as found when the enumeration began.
        const List* TargetListeners = nullptr;
        const List* SourceListeners = nullptr;
        int32_t LastOrder = INT32_MIN;
        EventListenerBase* Current = nullptr;
        // The enumeration begun before this one and still running.
        Enumerator* Next = nullptr;
    };

    constexpr explicit EventListenerStore(const EventTypeInfo& info) noexcept : _info(&info) {}
    EventListenerStore(const EventListenerStore&) = delete;
    EventListenerStore& operator=(const EventListenerStore&) = delete;

    const EventTypeInfo& Info() const noexcept { return *_info; }
    bool HasInitialized() const noexcept { return _state != nullptr; }
    // Makes the lists, enters the type for run-time dispatch and drops a target's list when its entity
    // is destroyed.
    void Initialize();

    // ArgumentNullException("eventHandler") for a listener without a handler.
    void Add(ListenerPtr listener);
    void AddTarget(Entity entity, ListenerPtr listener);
    void AddSource(Entity entity, ListenerPtr listener);
    // Every listener whose handler equals the given one goes.
    void Remove(const IEntityEventHandler<void>& handler);
    void RemoveTarget(Entity entity, const IEntityEventHandler<void>& handler);
    void RemoveSource(Entity entity, const IEntityEventHandler<void>& handler);
    void Clear();

    // Read-only views for tools and tests; null when there is no such list.
    const List* GenericListeners() const noexcept;
    const List* TargetListenersOf(Entity entity) const noexcept;
    const List* SourceListenersOf(Entity entity) const noexcept;
    std::size_t EnumerationsInProgress() const noexcept;

    // Whether the store was initialised and no entity has a target or source list.
    bool HasOnlyGenericListeners() const noexcept { return _state != nullptr && !_hasEntityLists; }
    // The one listener of the type, when it has exactly one generic listener and no target or source
    // list; null otherwise. Kept beside the store so that a dispatch reaches it in one step.
    EventListenerBase* SoleListener() const noexcept { return _sole; }
    // A dispatch's walk; the store must have been initialised. End every begun walk.
    void BeginEnumeration(Enumerator& enumerator, Entity targetEntity, Entity sourceEntity);
    bool MoveNext(Enumerator& enumerator) const noexcept;
    void EndEnumeration(Enumerator& enumerator) noexcept;

    // The type's pre and post listeners, null when it has none.
    EntityEventsNonGeneric::NonGenericEntityEvents* NonGenericEvents() noexcept {
        return EntityEventsNonGeneric::Lookup(_info->Type, _nonGeneric);
    }

private:
    struct State;
    void RemoveFrom(List& list, const IEntityEventHandler<void>& handler, int32_t Enumerator::*index, bool generic);
    void ReleaseRetired() noexcept;
    void NoteEntityLists() noexcept;
    void NoteSoleListener() noexcept;
    static const List* Find(const State* state, bool target, Entity entity) noexcept;
    friend class TargetListenerCleanUp;
    friend class EntityEvents;

    // The event type's static description, and this store's own lists (made and freed by the store).
    const EventTypeInfo* _info;
    State* _state = nullptr;
    // Whether some entity has a target or source list (then a dispatch merges the lists).
    bool _hasEntityLists = false;
    // The only listener of the type, an entry of _state's lists; refreshed by every change of a list.
    EventListenerBase* _sole = nullptr;
    // Changes with every change of a list (a dispatch of the sole listener sees whether it must walk on).
    uint32_t _version = 0;
    // The running enumerations, newest first.
    Enumerator* _enumerators = nullptr;
    EntityEventsNonGeneric::LookupCache _nonGeneric;
};

} // namespace Verrin::Entities::Events
