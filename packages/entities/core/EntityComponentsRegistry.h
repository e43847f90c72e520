#pragma once
// The store of every component of one type: entity -> slot, slots in fixed blocks of four that never
// move (a reference to a component stays valid while the component stays), the read overrides of each
// slot, and the added, changed and removed events. Made on first use, never destroyed. Game code goes
// through the operations on Entity (EntityComponentExtensions.h); this is what they end in.
//
// Reads of a registry that was never initialised answer that the component is absent, without
// initialising it. The first adding operation, Prewarm or a run-time-type look-up initialises it: it then
// removes its components when their entity is destroyed, at order 1000 + the type's RemoveOrderOffset in
// the After band of EntityDestroyedEvent.
//
// Main thread only. Listeners of the events may call back into the registry; the operation that raised
// an event has finished its own changes first.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/base/TypeId.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/DisabledComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/EntityComponentEvents.h"
#include "packages/entities/core/EntityComponentIterator.h"
#include "packages/entities/core/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/EntityDestroyComponentAdder.h"
#include "packages/entities/core/EntityDestroyedEvent.h"
#include "packages/entities/core/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/EntityEvents.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/core/IComponentOverride.h"
#include "packages/entities/core/IEntityComponent.h"
#include "packages/entities/core/OriginalComponent.h"

namespace Verrin::Entities::Components {

namespace Detail {

// First-in first-out queue of free slot numbers over a ring that only grows.
class SlotQueue {
public:
    void Push(int32_t slot) {
        if (_count == _ring.size()) Grow();
        _ring[(_head + _count) & (_ring.size() - 1)] = slot;
        ++_count;
    }
    int32_t Pop() noexcept {
        const int32_t slot = _ring[_head];
        _head = (_head + 1) & (_ring.size() - 1);
        --_count;
        return slot;
    }
    bool Empty() const noexcept { return _count == 0; }
    std::size_t Count() const noexcept { return _count; }

private:
    void Grow() {
        std::vector<int32_t> next(_ring.empty() ? 8 : _ring.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) next[i] = _ring[(_head + i) & (_ring.size() - 1)];
        _ring.swap(next);
        _head = 0;
    }
    std::vector<int32_t> _ring;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

// Order comparison where a NaN sorts below every number and equals another NaN.
inline int CompareOrder(float a, float b) noexcept {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    return 1;
}

} // namespace Detail

template <class TComponent>
class EntityComponentsRegistry {
    static_assert(IEntityComponent<TComponent>, "a component is a plain, default-constructible, copyable value type");

public:
    EntityComponentsRegistry() = delete;

    using IComponentOverride = Overrides::IComponentOverride<TComponent>;
    using OverridePtr = std::shared_ptr<IComponentOverride>;

    // One override of a slot. Ordered by Order alone; equal when the overrides are equal by their own
    // equality (Order takes no part).
    struct SortedOverride {
        OverridePtr Override;
        float Order = 0;

        int CompareTo(const SortedOverride& other) const noexcept { return Detail::CompareOrder(Order, other.Order); }
        friend bool operator==(const SortedOverride& a, const SortedOverride& b) noexcept {
            if (a.Override == b.Override) return true;
            return a.Override != nullptr && b.Override != nullptr && a.Override->Equals(*b.Override);
        }
    };
    using OverrideList = std::vector<SortedOverride>;

    // Slot storage: slot i is element i mod 4 of block i div 4. Free slots are reused oldest-freed first;
    // a block is made only when no slot is free, and never moved or freed.
    class ComponentBuffer {
    public:
        static constexpr int32_t BLOCK_SIZE = 4;

        int32_t Add(const TComponent& component) {
            if (_availableIndices.Empty()) CreateBlock();
            const int32_t slot = _availableIndices.Pop();
            (*this)[slot] = component;
            return slot;
        }
        void Remove(int32_t slot) {
            (*this)[slot] = TComponent{};
            _availableIndices.Push(slot);
        }
        void CreateBlock() {
            const int32_t first = static_cast<int32_t>(_blocks.size()) * BLOCK_SIZE;
            auto block = std::make_unique<std::array<TComponent, BLOCK_SIZE>>();
            for (int32_t i = 0; i < BLOCK_SIZE; ++i) _availableIndices.Push(first + i);
            _blocks.push_back(std::move(block));
        }
        void PrewarmComponents(int32_t count) {
            while (static_cast<int32_t>(_availableIndices.Count()) < count) CreateBlock();
        }
        TComponent& operator[](int32_t slot) noexcept {
            return (*_blocks[static_cast<std::size_t>(slot / BLOCK_SIZE)])[static_cast<std::size_t>(slot % BLOCK_SIZE)];
        }
        int32_t BlockCount() const noexcept { return static_cast<int32_t>(_blocks.size()); }
        int32_t Capacity() const noexcept { return BlockCount() * BLOCK_SIZE; }
        int32_t AvailableCount() const noexcept { return static_cast<int32_t>(_availableIndices.Count()); }

    private:
        std::vector<std::unique_ptr<std::array<TComponent, BLOCK_SIZE>>> _blocks;
        Detail::SlotQueue _availableIndices;
    };

    class NonGenericRegistry;

    // A zero value, handed out by reference when a read finds nothing. Only read through it.
    inline static TComponent Default{};

    static void Initialize();
    static bool HasInitialized() noexcept { return _state != nullptr; }

    static bool HasComponent(Entity entity) noexcept {
        return _state != nullptr && _state->entityComponents.find(entity) != _state->entityComponents.end();
    }
    // NullEntityException for Null; MissingComponentException when absent.
    static TComponent& Get(Entity entity) {
        if (entity.IsNull()) throw NullEntityException("Cannot get component on a null entity.");
        const int32_t slot = FindSlot(entity);
        if (slot < 0) throw MissingComponentException<TComponent>();
        return GetComponent(slot);
    }
    static TComponent GetNonRef(Entity entity) { return Get(entity); }
    // Never fails; a reference to Default when absent.
    static TComponent& TryGetByRef(Entity entity, bool& success) {
        const int32_t slot = FindSlot(entity);
        success = slot >= 0;
        return success ? GetComponent(slot) : Default;
    }
    static bool IsOverridden(Entity entity) noexcept {
        const int32_t slot = FindSlot(entity);
        return slot >= 0 && _state->componentOverrides[static_cast<std::size_t>(slot)] != nullptr;
    }

    // The existing component (component ignored, nothing raised), or a new one from component with the
    // added and then the changed event.
    static TComponent& GetOrAdd(Entity entity, const TComponent& component);
    // Replaces the value (dropping the overrides) and raises changed; adds when absent.
    static void Set(Entity entity, const TComponent& component);
    static bool TryAdd(Entity entity, const TComponent& component) {
        if (HasComponent(entity)) return false;
        GetOrAdd(entity, component);
        return true;
    }
    // Calls the component's Dispose on a copy, frees the slot and raises removed with the copy.
    static bool Remove(Entity entity);

    static void AddOverride(Entity entity, OverridePtr componentOverride, float order = 0);
    // Removes the first equal override; when it was the last one, puts the original value back (or,
    // with removeIfLast, removes the component).
    static bool RemoveOverride(Entity entity, const IComponentOverride& componentOverride, bool removeIfLast = false);
    static bool RemoveOverride(Entity entity, const OverridePtr& componentOverride, bool removeIfLast = false) {
        return componentOverride != nullptr && RemoveOverride(entity, *componentOverride, removeIfLast);
    }

    // Reads a slot: the top override (highest order, newest among equals) is applied to the stored value
    // in place first.
    static TComponent& GetComponent(int32_t slot) {
        State& state = *_state;
        TComponent& stored = state.componentBuffer[slot];
        if (OverrideList* overrides = state.componentOverrides[static_cast<std::size_t>(slot)])
            overrides->back().Override->Override(stored);
        return stored;
    }

    static EntityComponentIterator GetEntities(bool includeDisabled = false) noexcept {
        if (_state == nullptr) return EntityComponentIterator(nullptr, nullptr, includeDisabled);
        return EntityComponentIterator(&_state->entityComponents, &_state->version, includeDisabled);
    }

    // Removes the component from every entity; a failure is logged and the rest go on.
    static void RemoveAll();
    // Initialises and makes blocks until at least count slots are free.
    static void Prewarm(int32_t count = 4) {
        Initialize();
        _state->componentBuffer.PrewarmComponents(count);
        _state->componentOverrides.resize(static_cast<std::size_t>(_state->componentBuffer.Capacity()), nullptr);
    }
    // Makes the type reachable by run-time type without initialising it.
    static void RegisterType() noexcept { (void)_factoryRegistered; }

    static void OnEntityDestroyed(Events::EntityDestroyedEvent& entityEvent, Entity targetEntity, Entity sourceEntity) {
        (void)entityEvent;
        (void)sourceEntity;
        Remove(targetEntity);
    }

    // The destruction order of this type: 1000 + its RemoveOrderOffset.
    static constexpr int32_t RemoveOrder() noexcept {
        return Events::EntityDestroyedListenerOrder::ComponentRemoval + ComponentRemoveOrderAttribute<TComponent>::Offset;
    }

    // The entity's slot, -1 when it has none.
    static int32_t FindSlot(Entity entity) noexcept {
        if (_state == nullptr) return -1;
        auto it = _state->entityComponents.find(entity);
        return it == _state->entityComponents.end() ? -1 : it->second;
    }
    static int32_t BlockCount() noexcept { return _state == nullptr ? 0 : _state->componentBuffer.BlockCount(); }

private:
    struct State {
        std::pmr::unsynchronized_pool_resource nodes;
        EntitySlotMap entityComponents{&nodes};
        // Indexed by slot; null while the slot has no override. Lists come from the list pool.
        std::vector<OverrideList*> componentOverrides;
        ComponentBuffer componentBuffer;
        // Counts changes to the set of entities, for iterators.
        uint64_t version = 0;
        std::unique_ptr<NonGenericRegistry> face;
    };

    // Stores the component in a new slot and maps the entity to it; raises nothing.
    static int32_t Add(Entity entity, const TComponent& component) {
        State& state = *_state;
        const int32_t slot = state.componentBuffer.Add(component);
        if (state.componentOverrides.size() < static_cast<std::size_t>(state.componentBuffer.Capacity()))
            state.componentOverrides.resize(static_cast<std::size_t>(state.componentBuffer.Capacity()), nullptr);
        state.entityComponents.insert_or_assign(entity, slot);
        ++state.version;
        return slot;
    }
    static void ReleaseOverrides(int32_t slot) noexcept {
        OverrideList*& overrides = _state->componentOverrides[static_cast<std::size_t>(slot)];
        if (overrides == nullptr) return;
        Common::ListPool<SortedOverride>::Release(overrides);
        overrides = nullptr;
    }
    // Built in place and dispatched by reference: one copy of the component per event.
    template <class TEvent>
    static void Raise(Entity entity, TEvent entityEvent) {
        Events::EntityEvents::Invoke(entityEvent, entity, Entity::Null);
    }

    inline static State* _state = nullptr;
    inline static const bool _factoryRegistered = EntityComponentsRegistryNonGeneric::RegisterFactory(
        Engine::TypeId::Of<TComponent>(), &EntityComponentsRegistry::Initialize, &EntityComponentsRegistry::Prewarm);
};

// ---- The run-time-type face -----------------------------------------------------------------------

template <class TComponent>
class EntityComponentsRegistry<TComponent>::NonGenericRegistry final : public RegistryNonGeneric {
public:
    using Registry = EntityComponentsRegistry<TComponent>;
    using AddedEvent = Events::EntityComponentAddedEvent<TComponent>;
    using ChangedEvent = Events::EntityComponentChangedEvent<TComponent>;
    using RemovedEvent = Events::EntityComponentRemovedEvent<TComponent>;

    Engine::TypeId ComponentType() const noexcept override { return Engine::TypeId::Of<TComponent>(); }

    bool Has(Entity entity, bool includeDisabled = true) override {
        return Registry::HasComponent(entity) && (includeDisabled || entity.IsComponentEnabled<TComponent>());
    }
    bool TryGet(Entity entity, BoxedValue& component, bool includeDisabled = false) override {
        if (!Has(entity, includeDisabled)) {
            component = BoxedValue::Of(TComponent{});
            return false;
        }
        component = BoxedValue::Of(Registry::Get(entity));
        return true;
    }
    void Set(Entity entity, const BoxedValue& component) override { Registry::Set(entity, component.Get<TComponent>()); }
    bool Remove(Entity entity) override { return Registry::Remove(entity); }
    bool IsOverridden(Entity entity) override { return Registry::IsOverridden(entity); }
    bool IsComponentDisabled(Entity entity) override {
        return EntityComponentsRegistry<DisabledComponent<TComponent>>::HasComponent(entity);
    }
    EntityComponentIterator GetEntities(bool includeDisabled = false) override { return Registry::GetEntities(includeDisabled); }

    void SubscribeToComponentAddedEvent(Entity target, const EntityEventHandler& handler, int32_t order = 0) override {
        Subscribe<AddedEvent>(target, handler, order);
    }
    void SubscribeToComponentChangedEvent(Entity target, const EntityEventHandler& handler, int32_t order = 0) override {
        Subscribe<ChangedEvent>(target, handler, order);
    }
    void SubscribeToComponentRemovedEvent(Entity target, const EntityEventHandler& handler, int32_t order = 0) override {
        Subscribe<RemovedEvent>(target, handler, order);
    }
    void UnsubscribeFromComponentAddedEvent(Entity target, const EntityEventHandler& handler) override {
        Unsubscribe<AddedEvent>(target, handler);
    }
    void UnsubscribeFromComponentChangedEvent(Entity target, const EntityEventHandler& handler) override {
        Unsubscribe<ChangedEvent>(target, handler);
    }
    void UnsubscribeFromComponentRemovedEvent(Entity target, const EntityEventHandler& handler) override {
        Unsubscribe<RemovedEvent>(target, handler);
    }

protected:
    void* GetRaw(Entity entity) override { return &Registry::Get(entity); }
    void SetRaw(Entity entity, const void* bytes) override {
        if constexpr (std::is_trivially_copyable_v<TComponent>) {
            TComponent value;
            std::memcpy(&value, bytes, sizeof(TComponent));
            Registry::Set(entity, value);
        } else {
            Registry::Set(entity, *static_cast<const TComponent*>(bytes));
        }
    }
    std::size_t ComponentSize() const noexcept override { return sizeof(TComponent); }
    std::size_t ComponentAlignment() const noexcept override { return alignof(TComponent); }
    bool IsTriviallyCopyable() const noexcept override { return std::is_trivially_copyable_v<TComponent>; }

private:
    template <class TEvent>
    static void Subscribe(Entity target, const EntityEventHandler& handler, int32_t order) {
        auto adapter = std::make_shared<EntityComponentsRegistryNonGeneric::EntityEventListenerDelegate<TEvent>>(handler);
        if (target.IsNull())
            Events::EntityEvents::RegisterEventHandlerAfter<TEvent>(std::move(adapter), order);
        else
            Events::EntityEvents::RegisterTargetEntityEventHandlerAfter<TEvent>(target, std::move(adapter), order);
    }
    template <class TEvent>
    static void Unsubscribe(Entity target, const EntityEventHandler& handler) {
        const EntityComponentsRegistryNonGeneric::EntityEventListenerDelegate<TEvent> probe(handler);
        if (target.IsNull())
            Events::EntityEvents::UnregisterEventHandlerAfter<TEvent>(probe);
        else
            Events::EntityEvents::UnregisterTargetEntityEventHandlerAfter<TEvent>(target, probe);
    }
};

// ---- Operations -----------------------------------------------------------------------------------

template <class TComponent>
void EntityComponentsRegistry<TComponent>::Initialize() {
    if (_state != nullptr) return;
    (void)_factoryRegistered;
    _state = new State();
    Events::EntityEvents::SubscribeTo<Events::EntityDestroyedEvent>(
        Events::EntityEventListenerDelegateFull<Events::EntityDestroyedEvent>::EntityEventHandler::From(&OnEntityDestroyed),
        RemoveOrder());
    _state->face = std::make_unique<NonGenericRegistry>();
    EntityComponentsRegistryNonGeneric::Registries().Set(Engine::TypeId::Of<TComponent>(), _state->face.get());
}

template <class TComponent>
TComponent& EntityComponentsRegistry<TComponent>::GetOrAdd(Entity entity, const TComponent& component) {
    if (entity.IsNull()) throw NullEntityException("Cannot get or add component on a null entity.");
    if (const int32_t existing = FindSlot(entity); existing >= 0) return GetComponent(existing);
    Initialize();
    const TComponent value = component;  // `component` may live in a slot that listeners change
    const int32_t slot = Add(entity, value);
    Raise(entity, Events::EntityComponentAddedEvent<TComponent>{entity});
    Raise(entity, Events::EntityComponentChangedEvent<TComponent>{value});
    // Listeners may have removed the component again; the slot itself stays valid memory.
    const int32_t now = FindSlot(entity);
    return GetComponent(now >= 0 ? now : slot);
}

template <class TComponent>
void EntityComponentsRegistry<TComponent>::Set(Entity entity, const TComponent& component) {
    const int32_t slot = FindSlot(entity);
    if (slot < 0) {
        GetOrAdd(entity, component);
        return;
    }
    ReleaseOverrides(slot);
    _state->componentBuffer[slot] = component;
    Raise(entity, Events::EntityComponentChangedEvent<TComponent>{component});
}

template <class TComponent>
bool EntityComponentsRegistry<TComponent>::Remove(Entity entity) {
    const int32_t slot = FindSlot(entity);
    if (slot < 0) return false;
    State& state = *_state;
    TComponent removed = state.componentBuffer[slot];
    DisposeComponent(removed, entity);
    state.entityComponents.erase(entity);
    ++state.version;
    state.componentBuffer.Remove(slot);
    ReleaseOverrides(slot);
    Raise(entity, Events::EntityComponentRemovedEvent<TComponent>{removed});
    return true;
}

template <class TComponent>
void EntityComponentsRegistry<TComponent>::AddOverride(Entity entity, OverridePtr componentOverride, float order) {
    if (entity.IsNull()) throw NullEntityException("Cannot add component override on null entity.");
    if (componentOverride == nullptr) throw Engine::ArgumentNullException("componentOverride");
    Initialize();
    int32_t slot = FindSlot(entity);
    const bool hadComponent = slot >= 0;
    if (!hadComponent) slot = Add(entity, TComponent{});
    GetComponent(slot);  // applies the current top override once
    OverrideList* overrides = _state->componentOverrides[static_cast<std::size_t>(slot)];
    const bool newList = overrides == nullptr;
    if (newList) {
        overrides = Common::ListPool<SortedOverride>::Get();
        _state->componentOverrides[static_cast<std::size_t>(slot)] = overrides;
    }
    // After every entry of lower or equal order: among equals the newest wins.
    Common::InsertIntoSortedList(*overrides, SortedOverride{std::move(componentOverride), order});
    if (hadComponent && !newList) return;
    if (!hadComponent) overrides->back().Override->Override(_state->componentBuffer[slot]);
    const TComponent current = _state->componentBuffer[slot];
    EntityComponentsRegistry<Overrides::OriginalComponent<TComponent>>::Set(entity, Overrides::OriginalComponent<TComponent>{current});
    if (hadComponent) return;
    Raise(entity, Events::EntityComponentAddedEvent<TComponent>{entity});
    Raise(entity, Events::EntityComponentChangedEvent<TComponent>{current});
}

template <class TComponent>
bool EntityComponentsRegistry<TComponent>::RemoveOverride(Entity entity, const IComponentOverride& componentOverride,
                                                          bool removeIfLast) {
    if (entity.IsNull()) throw NullEntityException("Cannot remove component override on null entity.");
    const int32_t slot = FindSlot(entity);
    if (slot < 0) return false;
    OverrideList* overrides = _state->componentOverrides[static_cast<std::size_t>(slot)];
    if (overrides == nullptr) return false;
    auto it = overrides->begin();
    for (; it != overrides->end(); ++it)
        if (it->Override.get() == &componentOverride || it->Override->Equals(componentOverride)) break;
    if (it == overrides->end()) return false;
    // Kept to the end: componentOverride may be the very override held by the entry.
    const OverridePtr keep = std::move(it->Override);
    overrides->erase(it);
    if (!overrides->empty()) return true;

    ReleaseOverrides(slot);
    using Original = Overrides::OriginalComponent<TComponent>;
    using OriginalRegistry = EntityComponentsRegistry<Original>;
    if (removeIfLast) {
        Remove(entity);
        OriginalRegistry::Remove(entity);
    } else {
        if (OriginalRegistry::HasComponent(entity) && entity.IsComponentEnabled<Original>())
            _state->componentBuffer[slot] = OriginalRegistry::Get(entity).Value;
        OriginalRegistry::Remove(entity);
    }
    return true;
}

template <class TComponent>
void EntityComponentsRegistry<TComponent>::RemoveAll() {
    if (_state == nullptr) return;
    // Appended after whatever an enclosing RemoveAll holds, and cut back to it afterwards.
    std::vector<Entity>& buffer = EntityDestroyComponentAdder::EntityBuffer;
    const std::size_t start = buffer.size();
    for (const auto& entry : _state->entityComponents) buffer.push_back(entry.first);
    for (std::size_t i = start; i < buffer.size(); ++i) {
        try {
            Remove(buffer[i]);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
    if (buffer.size() > start) buffer.resize(start);
}

// ---- Enabled state --------------------------------------------------------------------------------

namespace Detail {
// TComponent is enabled unless a DisabledComponent<TComponent> is present and itself enabled.
template <class TComponent, int Depth>
bool IsComponentEnabledAt(Entity entity) noexcept {
    if constexpr (Depth >= MaxDisabledNesting) {
        return true;
    } else {
        if (!EntityComponentsRegistry<DisabledComponent<TComponent>>::HasComponent(entity)) return true;
        return !IsComponentEnabledAt<DisabledComponent<TComponent>, Depth + 1>(entity);
    }
}
} // namespace Detail

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

template <class TComponent>
bool Entity::IsComponentEnabled() const {
    return Components::Detail::IsComponentEnabledAt<TComponent, 0>(*this);
}

template <class TComponent>
void Entity::SetEnabled(bool enabled) const {
    using Marker = Components::DisabledComponent<TComponent>;
    if (enabled)
        Components::EntityComponentsRegistry<Marker>::Remove(*this);
    else
        Components::EntityComponentsRegistry<Marker>::TryAdd(*this, Marker{});
}

} // namespace Verrin::Entities

namespace Verrin::Entities::Events {

template <class TComponent>
TComponent& EntityComponentAddedEvent<TComponent>::Component() const {
    return Components::EntityComponentsRegistry<TComponent>::Get(_entity);
}

} // namespace Verrin::Entities::Events
