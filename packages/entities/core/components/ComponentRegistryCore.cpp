/*
 * Stores the components of a type without knowing that type: a hash index leads from an entity id
 * to a slot, whose record holds the value's address, the owner and the overrides. Initialize comes
 * first, since it makes the state that the other methods change. Add takes a slot from the free
 * queue and maps it to an entity, and Erase unmaps it and queues it again. The inline reads in the
 * header use raw pointers into the state's vectors, so code that resizes one of these vectors must
 * refresh its pointer.
 */
#include "packages/entities/core/components/ComponentRegistryCore.h"

#include <cmath>
#include <exception>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeTable.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/entities/core/components/DisabledComponent.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"
#include "packages/entities/core/components/EntityDestroyComponentAdder.h"
#include "packages/entities/core/dispatch/EntityDestroyedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/EntityExceptions.h"

namespace Verrin::Entities::Components {

namespace Detail {

void SlotQueue::Grow() {
    // Starting at 8 and doubling keeps the size a power of two, which the index masks rely on.
    // Entries are copied in queue order: with a full ring of 8 and the head at 6, old places 6, 7,
    // 0 to 5 become 0 to 7.
    std::vector<int32_t> next(_ring.empty() ? 8 : _ring.size() * 2);
    for (std::size_t i = 0; i < _count; ++i) next[i] = _ring[(_head + i) & (_ring.size() - 1)];
    _ring.swap(next);
    _head = 0;
}

int CompareOrder(float a, float b) noexcept {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // Reached only when at least one value is NaN, because all three comparisons above are then
    // false.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    return 1;
}

} // namespace Detail

namespace {

// Marker registries by the type they mark; entries are never removed.
Engine::TypeTable<ComponentRegistryCore*>& MarkerTable() {
    static Engine::TypeTable<ComponentRegistryCore*> table;
    return table;
}

// The registry's removal when an entity is destroyed.
class RemoveOnDestroyed final : public Events::IEntityEventHandler<Events::EntityDestroyedEvent> {
public:
    explicit RemoveOnDestroyed(const ComponentRegistryCore* core) noexcept : _core(core) {}
    void OnEntityEvent(Events::EntityDestroyedEvent&, Entity targetEntity, Entity) override {
        // Goes through the typed removal and not straight to Erase, which expects the value to be
        // reset already.
        _core->Info().Remove(targetEntity);
    }

private:
    const ComponentRegistryCore* _core;
};

} // namespace

void ThrowNullEntity(const char* message) { throw NullEntityException(message); }

// ---- Disabled markers -----------------------------------------------------------------------------

void DisabledMarkerLink::Link(Engine::TypeId markedType, ComponentRegistryCore* marker) {
    WW_ASSERT_MAIN_THREAD("DisabledMarkerLink::Link");
    MarkerTable().Set(markedType, marker);
    // Makes every cached link stale, including those that had found no marker. Links start at
    // generation 0 and this counter at 1, so a link's first read always resolves.
    ++_markerGeneration;
}

void DisabledMarkerLink::Resolve() const noexcept {
    ComponentRegistryCore* const* found = MarkerTable().Find(_type);
    _marker = found != nullptr ? *found : nullptr;
    _generation = _markerGeneration;
}

// Each round steps to the marker of the marker and flips the answer. If X's marker is on the
// entity and has no marker of its own there, the second round returns false: X is disabled. If
// that marker is itself marked, the third round returns true.
bool IsTypeEnabledAt(const ComponentRegistryCore* core, Entity entity, int depth) noexcept {
    for (bool negate = false;; negate = !negate, ++depth) {
        if (depth >= MaxDisabledNesting) return !negate;
        const ComponentRegistryCore* marker = core->MarkerCore();
        if (marker == nullptr || !marker->Contains(entity)) return !negate;
        core = marker;
    }
}

// ---- State ----------------------------------------------------------------------------------------

struct ComponentRegistryCore::State {
    explicit State(ComponentRegistryCore* core) : face(core) {}

    std::vector<IndexBucket> index;
    std::vector<SlotRecord> records;
    std::vector<void*> blocks;
    Detail::SlotQueue available;
    // Counts changes to the set of entities, for iterators.
    uint64_t version = 0;
    RegistryNonGeneric face;
};

void ComponentRegistryCore::Initialize(const ComponentTypeInfo& info) {
    WW_ASSERT_MAIN_THREAD("ComponentRegistryCore::Initialize");
    if (_state != nullptr) return;
    // Only the address is kept, so the info must live as long as the registry.
    _info = &info;
    _state = new State(this);
    Events::EntityEvents::RegisterEventHandlerAfter<Events::EntityDestroyedEvent>(std::make_shared<RemoveOnDestroyed>(this),
                                                                                  info.RemoveOrder);
    EntityComponentsRegistryNonGeneric::Registries().Set(info.Type, &_state->face);
    if (!info.MarkedType.IsNull()) DisabledMarkerLink::Link(info.MarkedType, this);
}

RegistryNonGeneric& ComponentRegistryCore::Face() noexcept { return _state->face; }

const uint64_t* ComponentRegistryCore::Version() const noexcept { return _state == nullptr ? nullptr : &_state->version; }

int32_t ComponentRegistryCore::BlockCount() const noexcept {
    return _state == nullptr ? 0 : static_cast<int32_t>(_state->blocks.size());
}

// ---- Slots ----------------------------------------------------------------------------------------

void ComponentRegistryCore::CreateBlock() {
    State& state = *_state;
    // Slot numbers continue across blocks: with two blocks present, the new one holds slots 8 to
    // 11.
    const int32_t first = static_cast<int32_t>(state.blocks.size()) * BlockSize;
    void* block = ::operator new(_info->Size * BlockSize, std::align_val_t(_info->Alignment));
    try {
        _info->ConstructBlock(block);
    } catch (...) {
        ::operator delete(block, std::align_val_t(_info->Alignment));
        throw;
    }
    state.blocks.push_back(block);
    for (int32_t i = 0; i < BlockSize; ++i) {
        state.records.push_back(SlotRecord{static_cast<std::byte*>(block) + static_cast<std::size_t>(i) * _info->Size, nullptr, Entity::Null});
        state.available.Push(first + i);
    }
    // The vectors may have moved while growing, so the cached pointers are taken again; the blocks
    // themselves stay where they are.
    _records = state.records.data();
    _recordCount = static_cast<uint32_t>(state.records.size());
    _blocks = state.blocks.data();
}

void ComponentRegistryCore::Prewarm(int32_t count) {
    WW_ASSERT_MAIN_THREAD("ComponentRegistryCore::Prewarm");
    while (static_cast<int32_t>(_state->available.Count()) < count) CreateBlock();
}

int32_t ComponentRegistryCore::Add(Entity entity) {
    WW_ASSERT_MAIN_THREAD("ComponentRegistryCore::Add");
    State& state = *_state;
    if (state.available.Empty()) CreateBlock();
    // Mapped first: growing the index may fail, and the slot must then stay free.
    const int32_t slot = state.available.Pop();
    try {
        IndexInsert(entity.ID, slot);
    } catch (...) {
        state.available.Push(slot);
        throw;
    }
    _records[slot].Owner = entity;
    ++_count;
    ++state.version;
    return slot;
}

void ComponentRegistryCore::Erase(Entity entity, int32_t slot) {
    WW_ASSERT_MAIN_THREAD("ComponentRegistryCore::Erase");
    State& state = *_state;
    // The index entry goes before the slot is queued, so no entity still maps to a slot that Add
    // can hand out.
    IndexErase(entity.ID, slot);
    --_count;
    ++state.version;
    _records[slot].Owner = Entity::Null;
    state.available.Push(slot);
    ReleaseOverrides(slot);
}

void ComponentRegistryCore::ReleaseOverridesSlow(int32_t slot) noexcept {
    ErasedOverrideList* overrides = _records[slot].Overrides;
    Common::ListPool<ErasedOverride>::Release(overrides);
    _records[slot].Overrides = nullptr;
    // When this reaches zero, reads of every slot skip the override lookup again.
    --_overriddenSlots;
}

void ComponentRegistryCore::InsertOverride(int32_t slot, std::shared_ptr<void> componentOverride, float order) {
    WW_ASSERT_MAIN_THREAD("ComponentRegistryCore::InsertOverride");
    ErasedOverrideList*& overrides = _records[slot].Overrides;
    if (overrides == nullptr) {
        overrides = Common::ListPool<ErasedOverride>::Get();
        ++_overriddenSlots;
    }
    // Upper bound: after every entry of lower or equal order.
    std::size_t lo = 0;
    std::size_t hi = overrides->size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        // For orders 1, 2, 2, 3 and a new 2, the search ends at position 3, behind the equal
        // entries and before the 3.
        if (Detail::CompareOrder((*overrides)[mid].Order, order) > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    overrides->insert(overrides->begin() + static_cast<std::ptrdiff_t>(lo), ErasedOverride{std::move(componentOverride), order});
}

void ComponentRegistryCore::RemoveAll() {
    WW_ASSERT_MAIN_THREAD("ComponentRegistryCore::RemoveAll");
    if (_state == nullptr) return;
    // The owners are copied first: each removal edits the records. A nested RemoveAll borrows a list of its own.
    std::vector<Entity>* owners = nullptr;
    const auto borrowed = Common::ListPool<Entity>::Get(owners);
    for (uint32_t i = 0; i < _recordCount; ++i)
        if (!_records[i].Owner.IsNull()) owners->push_back(_records[i].Owner);
    for (const Entity owner : *owners) {
        // Caught per entity, so one failing removal does not keep the others from being removed.
        try {
            _info->Remove(owner);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }
}

// ---- Index ----------------------------------------------------------------------------------------

void ComponentRegistryCore::Rehash(uint32_t capacity) {
    // The capacity must be a power of two for the mask to work. The new table is allocated before
    // anything changes, so a failed allocation leaves the old one in use.
    std::vector<IndexBucket> next(capacity, EmptyIndex[0]);
    const uint32_t mask = capacity - 1;
    uint32_t used = 0;
    for (const IndexBucket& bucket : _state->index) {
        if (bucket.Key == EmptyKey) continue;
        uint32_t i = Home(bucket.Key, mask);
        while (next[i].Key != EmptyKey) i = (i + 1) & mask;
        next[i] = bucket;
        ++used;
    }
    _state->index.swap(next);
    _buckets = _state->index.data();
    _mask = mask;
    _usedBuckets = used;
}

void ComponentRegistryCore::IndexInsert(uint64_t id, int32_t slot) {
    const uint64_t key = id / GroupSize;
    // The initial one-bucket table is a shared constant and must not be written to; it only lets
    // look-ups run before the first insertion.
    if (_buckets != EmptyIndex) {
        IndexBucket* buckets = _state->index.data();
        for (uint32_t i = Home(key, _mask); buckets[i].Key != EmptyKey; i = (i + 1) & _mask) {
            if (buckets[i].Key != key) continue;
            // Id 21, for example, has key 2 and entry 5. A group that already has a bucket needs
            // no growth.
            buckets[i].Slots[id % GroupSize] = slot;
            return;
        }
    }
    // A new group: grown first, so that a failure leaves the index as it was.
    const uint32_t capacity = _buckets == EmptyIndex ? 0 : _mask + 1;
    // Keeps the table at most half full, so probing always meets an empty bucket and ends. At
    // capacity 8 a fourth group still fits (8 is not above 8), while a fifth (10) doubles the
    // table to 16.
    if ((_usedBuckets + 1) * 2 > capacity) Rehash(capacity == 0 ? 8 : capacity * 2);
    IndexBucket* buckets = _state->index.data();
    uint32_t i = Home(key, _mask);
    while (buckets[i].Key != EmptyKey) i = (i + 1) & _mask;
    // Sets all eight entries to -1 first, so the group's other ids read as absent.
    buckets[i] = EmptyIndex[0];
    buckets[i].Key = key;
    buckets[i].Slots[id % GroupSize] = slot;
    ++_usedBuckets;
}

// A group's bucket goes with its last id.
void ComponentRegistryCore::IndexErase(uint64_t id, int32_t slot) noexcept {
    const uint64_t key = id / GroupSize;
    IndexBucket* buckets = _state->index.data();
    uint32_t i = Home(key, _mask);
    while (buckets[i].Key != key) {
        if (buckets[i].Key == EmptyKey) return;
        i = (i + 1) & _mask;
    }
    const uint32_t at = static_cast<uint32_t>(id % GroupSize);
    // An entry that names a different slot is left alone.
    if (buckets[i].Slots[at] != slot) return;
    // Whether this was the group's last id, read before the store (a wide read of a just-written
    // entry stalls): then every other entry is -1, whose sign bit is set.
    uint32_t freeEntries = 0;
    for (const int32_t other : buckets[i].Slots) freeEntries += static_cast<uint32_t>(other) >> 31;
    buckets[i].Slots[at] = -1;
    // Seven free entries mean that only this id was left; with fewer, the bucket stays for the
    // others.
    if (freeEntries != GroupSize - 1) return;
    // Backward shift: pull later buckets of the run into the hole unless their home lies after it.
    for (uint32_t j = (i + 1) & _mask; buckets[j].Key != EmptyKey; j = (j + 1) & _mask) {
        const uint32_t home = Home(buckets[j].Key, _mask);
        // Look-ups stop at an empty bucket, so a hole must not cut an entry off from its home.
        // With the hole at 2 and an entry at 3, home 3 stays and home 2 moves into the hole. The
        // second form covers a run that wraps past the table's end: with the hole at 7 and an
        // entry at 0, home 0 stays and home 7 moves.
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        buckets[i] = buckets[j];
        i = j;
    }
    // Only the final hole is emptied, after every entry that had to move has moved.
    buckets[i] = EmptyIndex[0];
    --_usedBuckets;
}

} // namespace Verrin::Entities::Components
