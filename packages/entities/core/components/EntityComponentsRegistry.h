#pragma once
// The store of every component of one type: entity -> slot, slots in fixed blocks of four that never
// move (a reference to a component stays valid while the component stays), the read overrides of each
// slot, and the added, changed and removed events. Made on first use, never destroyed. Game code goes
// through the operations on Entity (EntityComponentExtensions.h); this is what they end in.
//
// A thin typed front end over ComponentRegistryCore, which keeps the index, slots and overrides as
// bytes; this layer copies values and raises the typed events. The run-time-type face is built from
// the function pointers of one ComponentTypeInfo per type.
//
// Reads of a registry that was never initialised answer that the component is absent, without
// initialising it. The first adding operation, Prewarm or a run-time-type look-up initialises it: it then
// removes its components when their entity is destroyed, at order 1000 + the type's RemoveOrderOffset in
// the After band of EntityDestroyedEvent.
//
// Every operation here, reads included, makes the type reachable by run-time type (RegisterType) in each
// library that compiles it, before main. So a component that code reads only typed (Has<T>) and that
// reaches the entity only boxed (a proxy's component list) lands in the registry those reads look at,
// whichever library made the box and however the libraries are linked.
//
// Main thread only. Listeners of the events may call back into the registry; the operation that raised
// an event has finished its own changes first.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/base/TypeId.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/ComponentRegistryCore.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/core/components/EntityComponentIterator.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityDestroyedListenerOrder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/EntityExceptions.h"
#include "packages/entities/core/components/IComponentOverride.h"
#include "packages/entities/core/components/IEntityComponent.h"
#include "packages/entities/core/components/OriginalComponent.h"

namespace Verrin::Entities::Components {

namespace Detail {
// The type a disabled marker marks; null for other components.
template <class TComponent>
struct MarkedTypeOf {
    static constexpr Engine::TypeId Value{};
};
template <class TMarked>
struct MarkedTypeOf<DisabledComponent<TMarked>> {
    static constexpr Engine::TypeId Value = Engine::TypeId::Of<TMarked>();
};
} // namespace Detail

template <class TComponent>
class EntityComponentsRegistry {
    static_assert(IEntityComponent<TComponent>, "a component is a plain, default-constructible, copyable value type");

public:
    EntityComponentsRegistry() = delete;

    using IComponentOverride = Overrides::IComponentOverride<TComponent>;
    using OverridePtr = std::shared_ptr<IComponentOverride>;
    static constexpr int32_t BLOCK_SIZE = ComponentRegistryCore::BlockSize;

    // A zero value, handed out by reference when a read finds nothing. Only read through it.
    inline static TComponent Default{};

    static void Initialize() {
        (void)_factoryRegistered;
        _core.Initialize(_info);
    }
    static bool HasInitialized() noexcept {
        (void)_factoryRegistered;
        return _core.HasInitialized();
    }

    static bool HasComponent(Entity entity) noexcept {
        (void)_factoryRegistered;
        return _core.Contains(entity);
    }
    // NullEntityException for Null; MissingComponentException when absent.
    static TComponent& Get(Entity entity) {
        const int32_t slot = FindSlot(entity);  // never finds Null
        if (slot < 0) [[unlikely]] {
            if (entity.IsNull()) ThrowNullEntity("Cannot get component on a null entity.");
            throw MissingComponentException<TComponent>();
        }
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
        (void)_factoryRegistered;
        return _core.IsOverridden(entity);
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
        TComponent& stored = Stored(slot);
        if (const ErasedOverrideList* overrides = _core.Overrides(slot); overrides != nullptr) [[unlikely]]
            TopOverride(*overrides).Override(stored);
        return stored;
    }

    static EntityComponentIterator GetEntities(bool includeDisabled = false) noexcept {
        (void)_factoryRegistered;
        return EntityComponentIterator(&_core, includeDisabled);
    }

    // Removes the component from every entity; a failure is logged and the rest go on.
    static void RemoveAll() {
        (void)_factoryRegistered;
        _core.RemoveAll();
    }
    // Initialises and makes blocks until at least count slots are free.
    static void Prewarm(int32_t count = 4) {
        Initialize();
        _core.Prewarm(count);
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
        (void)_factoryRegistered;
        return _core.FindSlot(entity);
    }
    static int32_t BlockCount() noexcept {
        (void)_factoryRegistered;
        return _core.BlockCount();
    }
    static ComponentRegistryCore& Core() noexcept {
        (void)_factoryRegistered;
        return _core;
    }

private:
    static IComponentOverride& TopOverride(const ErasedOverrideList& overrides) noexcept {
        return *static_cast<IComponentOverride*>(overrides.back().Override.get());
    }
    static TComponent& Stored(int32_t slot) noexcept {
        return static_cast<TComponent*>(_core.Block(slot))[static_cast<uint32_t>(slot) % BLOCK_SIZE];
    }
    // The same value through the slot record, for operations that touch the record anyway.
    static TComponent& StoredAtRecord(int32_t slot) noexcept { return *static_cast<TComponent*>(_core.Value(slot)); }
    // Built in place and dispatched by reference: one copy of the component per event.
    template <class TEvent>
    static void Raise(Entity entity, TEvent entityEvent) {
        Events::EntityEvents::Invoke(entityEvent, entity, Entity::Null);
    }

    // The typed operations behind the run-time face.
    static void ConstructBlock(void* block);
    static void* GetErased(Entity entity) { return &Get(entity); }
    static void SetBoxed(Entity entity, const BoxedValue& component) { Set(entity, component.Get<TComponent>()); }
    static void SetRaw(Entity entity, const void* bytes);
    static BoxedValue Box(const void* value) {
        return value == nullptr ? BoxedValue::Of(TComponent{}) : BoxedValue::Of(*static_cast<const TComponent*>(value));
    }

    static const ComponentTypeInfo _info;
    inline static constinit ComponentRegistryCore _core{Engine::TypeId::Of<TComponent>()};
    // Named (not read) by every operation: naming it instantiates it, and its initialiser registers the
    // factory when the library that named it is loaded.
    inline static bool _factoryRegistered = EntityComponentsRegistryNonGeneric::RegisterFactory(
        Engine::TypeId::Of<TComponent>(), &EntityComponentsRegistry::Initialize, &EntityComponentsRegistry::Prewarm);
};

template <class TComponent>
const ComponentTypeInfo EntityComponentsRegistry<TComponent>::_info{
    Engine::TypeId::Of<TComponent>(),
    Detail::MarkedTypeOf<TComponent>::Value,
    sizeof(TComponent),
    alignof(TComponent),
    std::is_trivially_copyable_v<TComponent>,
    RemoveOrder(),
    &EntityComponentsRegistry::ConstructBlock,
    &EntityComponentsRegistry::GetErased,
    &EntityComponentsRegistry::Remove,
    &EntityComponentsRegistry::SetBoxed,
    &EntityComponentsRegistry::SetRaw,
    &EntityComponentsRegistry::Box,
    {&Events::EntityEvents::EventListenerList<Events::EntityComponentAddedEvent<TComponent>>::Store(),
     &Events::EntityEvents::EventListenerList<Events::EntityComponentChangedEvent<TComponent>>::Store(),
     &Events::EntityEvents::EventListenerList<Events::EntityComponentRemovedEvent<TComponent>>::Store()},
};

// ---- Operations -----------------------------------------------------------------------------------

template <class TComponent>
void EntityComponentsRegistry<TComponent>::ConstructBlock(void* block) {
    TComponent* values = static_cast<TComponent*>(block);
    int32_t made = 0;
    try {
        for (; made < BLOCK_SIZE; ++made) ::new (static_cast<void*>(values + made)) TComponent();
    } catch (...) {
        while (made > 0) values[--made].~TComponent();
        throw;
    }
}

template <class TComponent>
void EntityComponentsRegistry<TComponent>::SetRaw(Entity entity, const void* bytes) {
    if constexpr (std::is_trivially_copyable_v<TComponent>) {
        TComponent value;
        std::memcpy(static_cast<void*>(&value), bytes, sizeof(TComponent));
        Set(entity, value);
    } else {
        Set(entity, *static_cast<const TComponent*>(bytes));
    }
}

template <class TComponent>
TComponent& EntityComponentsRegistry<TComponent>::GetOrAdd(Entity entity, const TComponent& component) {
    if (entity.IsNull()) ThrowNullEntity("Cannot get or add component on a null entity.");
    if (const int32_t existing = FindSlot(entity); existing >= 0) return GetComponent(existing);
    Initialize();
    const TComponent value = component;  // `component` may live in a slot that listeners change
    const int32_t slot = _core.Add(entity);
    StoredAtRecord(slot) = value;
    Raise(entity, Events::EntityComponentAddedEvent<TComponent>{entity});
    Raise(entity, Events::EntityComponentChangedEvent<TComponent>{value});
    // Listeners may have removed the component again; the slot itself stays valid memory.
    const int32_t now = _core.FindSlot(entity);
    return GetComponent(now >= 0 ? now : slot);
}

template <class TComponent>
void EntityComponentsRegistry<TComponent>::Set(Entity entity, const TComponent& component) {
    const int32_t slot = FindSlot(entity);
    if (slot < 0) {
        GetOrAdd(entity, component);
        return;
    }
    _core.ReleaseOverrides(slot);
    Stored(slot) = component;
    Raise(entity, Events::EntityComponentChangedEvent<TComponent>{component});
}

template <class TComponent>
bool EntityComponentsRegistry<TComponent>::Remove(Entity entity) {
    const int32_t slot = FindSlot(entity);
    if (slot < 0) return false;
    TComponent& stored = StoredAtRecord(slot);
    TComponent removed = stored;
    DisposeComponent(removed, entity);
    stored = TComponent{};
    _core.Erase(entity, slot);
    Raise(entity, Events::EntityComponentRemovedEvent<TComponent>{removed});
    return true;
}

template <class TComponent>
void EntityComponentsRegistry<TComponent>::AddOverride(Entity entity, OverridePtr componentOverride, float order) {
    if (entity.IsNull()) ThrowNullEntity("Cannot add component override on null entity.");
    if (componentOverride == nullptr) throw Engine::ArgumentNullException("componentOverride");
    Initialize();
    int32_t slot = _core.FindSlot(entity);
    const bool hadComponent = slot >= 0;
    if (!hadComponent) slot = _core.Add(entity);
    GetComponent(slot);  // applies the current top override once
    const bool newList = _core.Record(slot).Overrides == nullptr;
    // After every entry of lower or equal order: among equals the newest wins.
    _core.InsertOverride(slot, std::move(componentOverride), order);
    if (hadComponent && !newList) return;
    TComponent& stored = Stored(slot);
    if (!hadComponent) TopOverride(*_core.Record(slot).Overrides).Override(stored);
    const TComponent current = stored;
    EntityComponentsRegistry<Overrides::OriginalComponent<TComponent>>::Set(entity, Overrides::OriginalComponent<TComponent>{current});
    if (hadComponent) return;
    Raise(entity, Events::EntityComponentAddedEvent<TComponent>{entity});
    Raise(entity, Events::EntityComponentChangedEvent<TComponent>{current});
}

template <class TComponent>
bool EntityComponentsRegistry<TComponent>::RemoveOverride(Entity entity, const IComponentOverride& componentOverride,
                                                          bool removeIfLast) {
    if (entity.IsNull()) ThrowNullEntity("Cannot remove component override on null entity.");
    const int32_t slot = FindSlot(entity);
    if (slot < 0) return false;
    ErasedOverrideList* overrides = _core.Record(slot).Overrides;
    if (overrides == nullptr) return false;
    auto it = overrides->begin();
    for (; it != overrides->end(); ++it) {
        const auto* candidate = static_cast<const IComponentOverride*>(it->Override.get());
        if (candidate == &componentOverride || candidate->Equals(componentOverride)) break;
    }
    if (it == overrides->end()) return false;
    // Kept to the end: componentOverride may be the very override held by the entry.
    const std::shared_ptr<void> keep = std::move(it->Override);
    overrides->erase(it);
    if (!overrides->empty()) return true;

    _core.ReleaseOverrides(slot);
    using Original = Overrides::OriginalComponent<TComponent>;
    using OriginalRegistry = EntityComponentsRegistry<Original>;
    if (removeIfLast) {
        Remove(entity);
        OriginalRegistry::Remove(entity);
    } else {
        if (OriginalRegistry::HasComponent(entity) && entity.IsComponentEnabled<Original>())
            Stored(slot) = OriginalRegistry::Get(entity).Value;
        OriginalRegistry::Remove(entity);
    }
    return true;
}

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

template <class TComponent>
bool Entity::IsComponentEnabled() const {
    return Components::EntityComponentsRegistry<TComponent>::Core().IsComponentEnabled(*this);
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
