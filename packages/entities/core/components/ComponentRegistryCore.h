#pragma once
// The type-erased half of a component registry: everything that does not need the component's type.
// The typed registry (EntityComponentsRegistry<T>) is a thin front end over one of these: it copies
// values in and out and raises the typed events, the core keeps the index, the slots, the overrides
// and the enabled-state links.
//
// Index: entity id -> slot. Ids are never reused and can be any 64-bit value, so a flat sparse array
// indexed by id is not an option. Ids come in runs (they are counted up), so the index is a
// power-of-two open-addressing table of buckets, one per aligned group of eight ids: the group's key
// (id / 8) and the slots of its eight ids (-1 where absent). Buckets are placed by a multiplicative
// hash of the key (linear probing, deletion by backward shift, at most half full); a look-up compares
// whole keys, one per bucket probed, and then reads the id's slot straight from the bucket. A bucket
// goes when the last id of its group does.
//
// Slots: values live in blocks of BlockSize slots that never move; slot s is element s % BlockSize of
// block s / BlockSize. Free slots are reused oldest-freed first. Each slot has a record holding the
// address of its value, its override list and its entity (Null while free); iteration walks the
// records in slot order. Typed reads find the value through the block table and look at the record's
// overrides only while some slot of the type has any, so a read touches the bucket, one block-table
// entry and the value.
//
// Disabled markers: the registry of DisabledComponent<X> enters itself as the marker of X's type id
// when it is initialised; the enabled state of a component walks those links at run time.
//
// The core object of each type is constant-initialised and trivially destructible; its state is made
// by Initialize and never freed. Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/TypeId.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::Entities::Events {
class EventListenerStore;
} // namespace Verrin::Entities::Events

namespace Verrin::Entities::Components {

class ComponentRegistryCore;
class RegistryNonGeneric;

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
    void Grow();
    std::vector<int32_t> _ring;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

// Order comparison where a NaN sorts below every number and equals another NaN.
int CompareOrder(float a, float b) noexcept;

} // namespace Detail

// One read override of a slot: the override object (an IComponentOverride<T>) and its order.
struct ErasedOverride {
    std::shared_ptr<void> Override;
    float Order = 0;
};
using ErasedOverrideList = std::vector<ErasedOverride>;

// What the core needs to know of a component type: made once per type by the typed registry.
struct ComponentTypeInfo {
    using EntityEventHandler = Engine::Delegate<void(Entity)>;
    enum class EventKind : uint8_t { Added, Changed, Removed };

    Engine::TypeId Type;
    // For DisabledComponent<X>: X's type id; null otherwise.
    Engine::TypeId MarkedType;
    std::size_t Size = 0;
    std::size_t Alignment = 0;
    bool TriviallyCopyable = false;
    int32_t RemoveOrder = 0;
    // Default-constructs BlockSize values at block.
    void (*ConstructBlock)(void* block) = nullptr;
    // The typed operations, for the run-time-type face and for destruction.
    void* (*Get)(Entity entity) = nullptr;
    bool (*Remove)(Entity entity) = nullptr;
    void (*SetBoxed)(Entity entity, const BoxedValue& component) = nullptr;
    void (*SetRaw)(Entity entity, const void* bytes) = nullptr;
    BoxedValue (*Box)(const void* value) = nullptr;  // null value: a default value
    // The listener stores of the added, changed and removed events, by EventKind.
    Events::EventListenerStore* EventStores[3] = {};
};

// A link from a type to the registry of its disabled marker, looked up again only after some marker
// registry was made.
class DisabledMarkerLink {
public:
    constexpr explicit DisabledMarkerLink(Engine::TypeId type) noexcept : _type(type) {}
    constexpr Engine::TypeId Type() const noexcept { return _type; }
    const ComponentRegistryCore* Marker() const noexcept {
        if (_generation != _markerGeneration) Resolve();
        return _marker;
    }
    // Whether the type is enabled on the entity: no marker, or a marker that is itself disabled.
    bool IsEnabled(Entity entity) const noexcept;

    static void Link(Engine::TypeId markedType, ComponentRegistryCore* marker);

private:
    void Resolve() const noexcept;
    Engine::TypeId _type;
    mutable const ComponentRegistryCore* _marker = nullptr;
    mutable uint32_t _generation = 0;
    inline static uint32_t _markerGeneration = 1;
};

// Throws NullEntityException with the message; kept out of line so typed code stays small.
[[noreturn]] void ThrowNullEntity(const char* message);

// Whether the type whose registry is `core`, nested `depth` markers deep, is enabled on the entity.
// Markers nested deeper than MaxDisabledNesting (DisabledComponent.h) count as absent.
bool IsTypeEnabledAt(const ComponentRegistryCore* core, Entity entity, int depth) noexcept;

class ComponentRegistryCore {
public:
    static constexpr int32_t BlockSize = 4;

    struct SlotRecord {
        void* Value = nullptr;
        ErasedOverrideList* Overrides = nullptr;
        Entity Owner;
    };

    constexpr explicit ComponentRegistryCore(Engine::TypeId type) noexcept : _marker(type) {}
    ComponentRegistryCore(const ComponentRegistryCore&) = delete;
    ComponentRegistryCore& operator=(const ComponentRegistryCore&) = delete;

    // Makes the state, the destruction listener and the run-time face; links a marker type.
    void Initialize(const ComponentTypeInfo& info);
    bool HasInitialized() const noexcept { return _state != nullptr; }
    const ComponentTypeInfo& Info() const noexcept { return *_info; }
    Engine::TypeId Type() const noexcept { return _marker.Type(); }

    // The entity's slot, -1 when it has none (always for Null).
    int32_t FindSlot(Entity entity) const noexcept {
        const uint64_t key = entity.ID / GroupSize;
        for (uint32_t i = Home(key, _mask);; i = (i + 1) & _mask) {
            const IndexBucket& bucket = _buckets[i];
            if (bucket.Key == key) [[likely]]
                return bucket.Slots[entity.ID % GroupSize];
            if (bucket.Key == EmptyKey) return -1;
        }
    }
    bool Contains(Entity entity) const noexcept { return FindSlot(entity) >= 0; }
    const SlotRecord& Record(int32_t slot) const noexcept { return _records[slot]; }
    void* Value(int32_t slot) const noexcept { return _records[slot].Value; }
    // The block holding the slot's value (element slot % BlockSize); typed code indexes it directly.
    void* Block(int32_t slot) const noexcept { return _blocks[static_cast<uint32_t>(slot) / BlockSize]; }
    // The slot's override list, null when it has none; the record is read only while some slot has one.
    ErasedOverrideList* Overrides(int32_t slot) const noexcept {
        return _overriddenSlots == 0 ? nullptr : _records[slot].Overrides;
    }
    bool IsOverridden(Entity entity) const noexcept {
        const int32_t slot = FindSlot(entity);
        return slot >= 0 && Overrides(slot) != nullptr;
    }

    // A fresh slot (a new block when none is free) mapped to the entity, which must not have one;
    // the value there is a default value. Counts as a change for iterators.
    int32_t Add(Entity entity);
    // Unmaps the entity and frees its slot (the value must already be reset) and its overrides.
    void Erase(Entity entity, int32_t slot);
    void ReleaseOverrides(int32_t slot) noexcept {
        if (Overrides(slot) != nullptr) ReleaseOverridesSlow(slot);
    }
    // Inserts after every override of lower or equal order (newest wins among equals); makes the
    // slot's list when it has none.
    void InsertOverride(int32_t slot, std::shared_ptr<void> componentOverride, float order);

    // Makes blocks until at least count slots are free.
    void Prewarm(int32_t count);
    int32_t BlockCount() const noexcept;
    // Removes the component from every entity through the typed Remove; failures are logged.
    void RemoveAll();

    // Entities in slot order; see EntityComponentIterator.
    int32_t Count() const noexcept { return static_cast<int32_t>(_count); }
    int32_t SlotCount() const noexcept { return static_cast<int32_t>(_recordCount); }
    const uint64_t* Version() const noexcept;

    // The enabled state of this component type on the entity.
    bool IsComponentEnabled(Entity entity) const noexcept { return _marker.IsEnabled(entity); }
    // Whether the first-level marker is present.
    bool IsComponentDisabled(Entity entity) const noexcept {
        const ComponentRegistryCore* marker = _marker.Marker();
        return marker != nullptr && marker->Contains(entity);
    }
    // The registry of DisabledComponent<this type>, null while it has none.
    const ComponentRegistryCore* MarkerCore() const noexcept { return _marker.Marker(); }
    RegistryNonGeneric& Face() noexcept;

private:
    static constexpr uint64_t GroupSize = 8;
    static constexpr uint64_t EmptyKey = ~uint64_t{0};  // no id / 8 reaches it
    struct IndexBucket {
        uint64_t Key;  // id / GroupSize, EmptyKey for a free bucket
        int32_t Slots[GroupSize];
    };
    struct State;

    static uint32_t Home(uint64_t key, uint32_t mask) noexcept {
        return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    }
    void IndexInsert(uint64_t id, int32_t slot);
    void IndexErase(uint64_t id, int32_t slot) noexcept;
    void Rehash(uint32_t capacity);
    void CreateBlock();
    void ReleaseOverridesSlow(int32_t slot) noexcept;

    inline static constexpr IndexBucket EmptyIndex[1] = {{EmptyKey, {-1, -1, -1, -1, -1, -1, -1, -1}}};

    // What a read needs, together at the front.
    const IndexBucket* _buckets = EmptyIndex;
    uint32_t _mask = 0;
    uint32_t _overriddenSlots = 0;
    void* const* _blocks = nullptr;
    SlotRecord* _records = nullptr;
    uint32_t _count = 0;
    uint32_t _recordCount = 0;
    uint32_t _usedBuckets = 0;
    const ComponentTypeInfo* _info = nullptr;
    State* _state = nullptr;
    DisabledMarkerLink _marker;
};

inline bool DisabledMarkerLink::IsEnabled(Entity entity) const noexcept {
    const ComponentRegistryCore* marker = Marker();
    if (marker == nullptr || !marker->Contains(entity)) return true;
    return !IsTypeEnabledAt(marker, entity, 1);
}

} // namespace Verrin::Entities::Components
