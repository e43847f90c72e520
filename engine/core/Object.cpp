#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

// Slots live in fixed blocks that never move, so a worker may look a handle up while the main thread
// registers objects (and so grows the table).
struct Slot {
    std::atomic<Object*> object{nullptr};
    std::atomic<uint32_t> generation{1};
};
constexpr uint32_t kBlockBits = 10;
constexpr uint32_t kBlockSize = 1u << kBlockBits;
constexpr uint32_t kMaxBlocks = 1u << 14;

struct SlotTable {
    std::array<std::atomic<Slot*>, kMaxBlocks> blocks{};
    std::atomic<uint32_t> size{1}; // slot 0 is never used
};
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
// The objects whose release waits for the running busy scopes.
struct DeferredRelease {
    Object* object;
    uint32_t slot;
    uint32_t generation;
};
struct BusyState {
    std::vector<DeferredRelease> deferred;
    bool releasing = false;
    BusyState() { deferred.reserve(8); }
};
BusyState& Busy() {
    static BusyState state;
    return state;
}

SlotTable& MakeSlots() {
    // The free list and the busy state are made before the table, so that they outlive whatever outlives
    // the table: the engine state's owner, which makes the table first and releases objects as the
    // program ends.
    FreeSlots();
    Busy();
    static SlotTable table;
    return table;
}
// Every handle read comes here: after the first call it is one initialised-static check.
SlotTable& Slots() {
    static SlotTable& table = MakeSlots();
    return table;
}
Slot& SlotAt(SlotTable& table, uint32_t index) {
    return table.blocks[index >> kBlockBits].load(std::memory_order_acquire)[index & (kBlockSize - 1)];
}
std::atomic<std::size_t>& LiveObjects() {
    static std::atomic<std::size_t> count{0};
    return count;
}
int32_t NextInstanceId() {
    static std::atomic<int32_t> next{0};
    return ++next;
}

struct PendingDestroy {
    Object* object;
    uint32_t slot;
    uint32_t generation;
    double due;
};
std::vector<PendingDestroy>& Pending() {
    static std::vector<PendingDestroy> pending;
    return pending;
}
double ZeroClock() { return 0.0; }
double (*&Clock())() {
    static double (*clock)() = &ZeroClock;
    return clock;
}

} // namespace

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name) : _name(std::move(name)), _instanceId(NextInstanceId()) {
    ObjectTable::Register(*this);
}

Object::~Object() {
    if (!_destroyed) ObjectTable::Unregister(*this);
}

void Object::MarkReleased() {
    if (_destroyed) return;
    _destroyed = true;
    ObjectTable::Unregister(*this);
}

void Object::ReleaseObject() { delete this; }

void Object::Destroy(Object* object, float delay) {
    if (object == nullptr || object->_destroyed) return;
    MainThread::Assert("Object::Destroy");
    if (!object->CanDestroy()) return;
    object->_destroyPending = true;
    DestroyQueue::Enqueue(object, Clock()() + std::max(0.0f, delay));
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->_destroyed || object->_releasing) return;
    MainThread::Assert("Object::DestroyImmediate");
    if (!object->CanDestroy()) return;
    if (object->IsBusy()) {
        object->_destroyPending = true;
        if (object->_destroyDeferred) return;
        object->_destroyDeferred = true;
        Busy().deferred.push_back({object, object->_slot, object->_generation});
        BusyScope::_releasesWaiting = true;
#ifndef NDEBUG
        Log::Warning("'" + object->name() +
                         "' was destroyed while a callback runs on it; it is released when the callback ends.",
                     object);
#endif
        return;
    }
    object->_releasing = true;
    object->_destroyPending = true;
    // What takes the object with it waits for the release to end (a component's OnDestroy destroying
    // its root, say): the release keeps the object busy.
    const BusyScope releasing(object);
    object->OnObjectDestroy();
    object->MarkReleased();
    object->ReleaseObject();
}

bool Object::IsBusy() const noexcept {
    const Object* owner = nullptr;
    bool ownerRead = false;
    for (const BusyScope* scope = BusyScope::_innermost; scope != nullptr; scope = scope->_outer) {
        const BusyScope& entry = *scope;
        const Object* busy =
            entry._resolve != nullptr ? entry._resolve(entry._key) : ObjectTable::Lookup(entry._slot, entry._generation);
        if (busy == nullptr) continue;
        // A resolved object's own parts (an entity's scene object's components) hear its callbacks too.
        if (entry._resolve != nullptr) {
            if (!ownerRead) {
                owner = DestroyedWith();
                ownerRead = true;
            }
            if (owner == busy) return true;
        }
        for (; busy != nullptr; busy = busy->DestroyedWith())
            if (busy == this) return true;
    }
    return false;
}

BusyScope* BusyScope::_innermost = nullptr;
bool BusyScope::_releasesWaiting = false;

void BusyScope::ReleaseDeferred() noexcept {
    BusyState& state = Busy();
    // A release runs callbacks whose scopes end here too: the outer walk takes what they defer.
    if (state.releasing) return;
    state.releasing = true;
    for (std::size_t i = 0; i < state.deferred.size();) {
        const DeferredRelease entry = state.deferred[i];
        Object* object = ObjectTable::Lookup(entry.slot, entry.generation);
        if (object != entry.object) {
            state.deferred.erase(state.deferred.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (object->IsBusy()) {
            ++i;
            continue;
        }
        state.deferred.erase(state.deferred.begin() + static_cast<std::ptrdiff_t>(i));
        object->_destroyDeferred = false;
        try {
            Object::DestroyImmediate(object);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    state.releasing = false;
    _releasesWaiting = !state.deferred.empty();
}

std::size_t BusyScope::ActiveCount() noexcept {
    std::size_t count = 0;
    for (const BusyScope* scope = _innermost; scope != nullptr; scope = scope->_outer) ++count;
    return count;
}
std::size_t BusyScope::DeferredCount() noexcept { return Busy().deferred.size(); }

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) noexcept {
    SlotTable& table = Slots();
    if (slot == 0 || slot >= table.size.load(std::memory_order_acquire)) return nullptr;
    const Slot& s = SlotAt(table, slot);
    if (s.generation.load(std::memory_order_acquire) != generation) return nullptr;
    Object* object = s.object.load(std::memory_order_acquire);
    // Released and reused between the two reads: the generation moved on.
    return s.generation.load(std::memory_order_acquire) == generation ? object : nullptr;
}

std::size_t ObjectTable::LiveCount() noexcept { return LiveObjects().load(); }

void ObjectTable::Register(Object& object) {
    MainThread::Assert("Creating an engine object");
    SlotTable& table = Slots();
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = table.size.load(std::memory_order_relaxed);
        if ((index >> kBlockBits) >= kMaxBlocks) throw InvalidOperationException("The object table is full.");
        auto& block = table.blocks[index >> kBlockBits];
        if (block.load(std::memory_order_relaxed) == nullptr) block.store(new Slot[kBlockSize], std::memory_order_release);
        table.size.store(index + 1, std::memory_order_release);
    }
    Slot& s = SlotAt(table, index);
    s.object.store(&object, std::memory_order_release);
    object._slot = index;
    object._generation = s.generation.load(std::memory_order_relaxed);
    ++LiveObjects();
}

void ObjectTable::Unregister(Object& object) {
    SlotTable& table = Slots();
    if (object._slot == 0 || object._slot >= table.size.load(std::memory_order_relaxed)) return;
    Slot& s = SlotAt(table, object._slot);
    if (s.object.load(std::memory_order_relaxed) != &object) return;
    s.object.store(nullptr, std::memory_order_release);
    uint32_t next = s.generation.load(std::memory_order_relaxed) + 1;
    if (next == 0) next = 1;
    s.generation.store(next, std::memory_order_release);
    FreeSlots().push_back(object._slot);
    --LiveObjects();
}

void DestroyQueue::Enqueue(Object* object, double dueTime) {
    Pending().push_back({object, object->HandleSlot(), object->HandleGeneration(), dueTime});
}

void DestroyQueue::ProcessEndOfFrame(double now) {
    auto& pending = Pending();
    // Releasing may queue more objects (a component destroying its siblings); those wait for the next pass.
    // The due entries are taken out in one order-keeping pass, into a buffer reused from frame to frame
    // (a release that runs this again gets a buffer of its own).
    static std::vector<PendingDestroy> spare;
    std::vector<PendingDestroy> due;
    due.swap(spare);
    due.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].due <= now) due.push_back(pending[i]);
        else pending[kept++] = pending[i];
    }
    pending.resize(kept);
    for (const PendingDestroy& entry : due) {
        Object* object = ObjectTable::Lookup(entry.slot, entry.generation);
        if (object == entry.object) Object::DestroyImmediate(object);
    }
    due.clear();
    if (due.capacity() > spare.capacity()) due.swap(spare);
}

std::size_t DestroyQueue::PendingCount() noexcept { return Pending().size(); }

void DestroyQueue::SetClock(double (*now)()) { Clock() = now != nullptr ? now : &ZeroClock; }

void DestroyQueue::Reset() {
    Pending().clear();
    for (const DeferredRelease& entry : Busy().deferred)
        if (Object* object = ObjectTable::Lookup(entry.slot, entry.generation); object == entry.object)
            object->_destroyDeferred = false;
    Busy().deferred.clear();
    BusyScope::_releasesWaiting = false;
}

} // namespace Engine
