#include "engine/core/Object.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1); // slot 0 is never used
    return slots;
}
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
std::size_t& LiveObjects() {
    static std::size_t count = 0;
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
    if (!object->CanDestroy()) return;
    object->_destroyPending = true;
    DestroyQueue::Enqueue(object, Clock()() + std::max(0.0f, delay));
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || object->_destroyed) return;
    if (!object->CanDestroy()) return;
    object->_destroyPending = true;
    object->OnObjectDestroy();
    object->MarkReleased();
    object->ReleaseObject();
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) noexcept {
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::size_t ObjectTable::LiveCount() noexcept { return LiveObjects(); }

void ObjectTable::Register(Object& object) {
    auto& slots = Slots();
    uint32_t index;
    if (!FreeSlots().empty()) {
        index = FreeSlots().back();
        FreeSlots().pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = &object;
    object._slot = index;
    object._generation = slots[index].generation;
    ++LiveObjects();
}

void ObjectTable::Unregister(Object& object) {
    auto& slots = Slots();
    if (object._slot == 0 || object._slot >= slots.size()) return;
    Slot& s = slots[object._slot];
    if (s.object != &object) return;
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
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

void DestroyQueue::Reset() { Pending().clear(); }

} // namespace Engine
