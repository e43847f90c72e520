/*
 * Tracks a container's disposal in two steps: released once disposal is asked for, and freed once
 * it has happened, which a job may do later. The jobs recorded by AddUse hold back an immediate
 * Dispose and any change guarded by CheckIdle, while a deferred Dispose is scheduled after them.
 * NativeCounter builds on the same state and spreads its value over slots that Count adds up.
 */
#include "engine/core/NativeContainer.h"

#include "engine/core/NativeArray.h"
#include "engine/core/NativeCounter.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {
// Indexed by the numeric value of Allocator, 0 to 2, so a further label needs a longer array.
std::array<std::atomic<int64_t>, 3> liveCounts{};

std::atomic<int64_t>& LiveCounter(Allocator allocator) { return liveCounts[static_cast<std::size_t>(allocator)]; }
} // namespace

int64_t NativeContainers::LiveCount(Allocator allocator) noexcept { return LiveCounter(allocator).load(); }

namespace Detail {

NativeSafety::NativeSafety(Allocator allocator, const char* kind) : _allocator(allocator), _kind(kind) {
    LiveCounter(_allocator).fetch_add(1);
}

// A container dropped without Dispose stays in its live count: that is the leak a test looks for.
NativeSafety::~NativeSafety() = default;

// Stricter than CheckAlive: it fails from the release on, while jobs that run ahead of a deferred
// disposal may still reach the elements.
void NativeSafety::CheckUsable() const {
    if (released())
        throw ObjectDisposedException(std::string("The ") + _kind + " has been disposed.");
}

void NativeSafety::ThrowFreed() const {
    throw ObjectDisposedException(std::string("The ") + _kind + " has been disposed.");
}

void NativeSafety::CheckIdle(const char* operation) const {
    if (!idle())
        throw InvalidOperationException(std::string("Cannot ") + operation + " the " + _kind +
                                        " while a job scheduled on it is running; complete the job first.");
}

bool NativeSafety::idle() const noexcept {
    return std::all_of(_inUse.begin(), _inUse.end(), [](const JobHandle& job) { return job.IsCompleted(); });
}

void NativeSafety::AddUse(const JobHandle& job) {
    // Dropping completed handles first keeps the list from growing with every schedule.
    std::erase_if(_inUse, [](const JobHandle& use) { return use.IsCompleted(); });
    if (!job.IsCompleted()) _inUse.push_back(job);
}

void NativeSafety::Free() noexcept {
    // The exchange lets only the first call lower the live count, however often Free runs.
    if (!_freed.exchange(true, std::memory_order_acq_rel)) LiveCounter(_allocator).fetch_sub(1);
}

void NativeSafety::Dispose() {
    CheckUsable();
    if (!idle())
        throw InvalidOperationException(std::string("The ") + _kind +
                                        " is still used by a scheduled job; complete the job first, or dispose it "
                                        "after the job with Dispose(jobHandle).");
    _released.store(true, std::memory_order_release);
    Free();
}

JobHandle NativeSafety::Dispose(const JobHandle& dependsOn, const std::shared_ptr<NativeSafety>& self) {
    CheckUsable();
    JobHandle after = dependsOn;
    // With dependsOn C and recorded jobs A and B, the disposal runs after C, A and B.
    for (const JobHandle& use : _inUse) after = JobHandle::CombineDependencies(after, use);
    _released.store(true, std::memory_order_release);
    // The job keeps the state (and with it the elements) until it has run.
    JobHandle disposal = JobSystem::Schedule([self] { self->Free(); }, after);
    // The disposal already waits for every earlier use, so its handle alone can stand for them.
    _inUse.assign(1, disposal);
    return disposal;
}

void ThrowNativeIndex(int32_t index, int32_t length) {
    throw IndexOutOfRangeException("Index " + std::to_string(index) + " is outside the native container of " +
                                   std::to_string(length) + " elements.");
}

void CheckNativeLength(int32_t length, const char* name) {
    if (length < 0) throw ArgumentOutOfRangeException(name, "A native container's size cannot be negative.");
}

int32_t NativeThreadSlot() noexcept {
    static std::atomic<int32_t> next{0};
    // Threads are numbered by their first call and keep that slot. With 32 slots, the 33rd thread
    // gets 32 % 32 = 0 and shares slot 0 with the first; the atomic add keeps the sum right.
    thread_local const int32_t slot = next.fetch_add(1, std::memory_order_relaxed) % NativeCounterState::kSlots;
    return slot;
}

} // namespace Detail

NativeCounter::NativeCounter(Allocator allocator) : _state(std::make_shared<Detail::NativeCounterState>(allocator)) {}

void NativeCounter::CheckAlive() const {
    if (!_state) throw ObjectDisposedException("The native counter has been disposed or was never created.");
    _state->CheckAlive();
}

int32_t NativeCounter::Count() const {
    CheckAlive();
    int32_t sum = 0;
    // Slots are read one after another, so a sum taken while jobs still count may miss increments.
    for (const auto& slot : _state->slots) sum += slot.value.load(std::memory_order_relaxed);
    return sum;
}

void NativeCounter::SetCount(int32_t value) const {
    CheckAlive();
    _state->CheckIdle("set");
    for (auto& slot : _state->slots) slot.value.store(0, std::memory_order_relaxed);
    // The whole value goes into one slot: after SetCount(5), Count adds 5 and 31 zeros.
    _state->slots[0].value.store(value, std::memory_order_relaxed);
}

NativeCounter::ParallelWriter NativeCounter::AsParallelWriter() const {
    CheckAlive();
    return ParallelWriter(_state);
}

void NativeCounter::Dispose() {
    if (!_state) throw ObjectDisposedException("The native counter has been disposed or was never created.");
    _state->Dispose();
    _state.reset();
}

JobHandle NativeCounter::Dispose(JobHandle dependsOn) {
    if (!_state) throw ObjectDisposedException("The native counter has been disposed or was never created.");
    // Handing over _state lets the disposal job own the slots after this copy drops them.
    JobHandle disposal = _state->Dispose(dependsOn, _state);
    _state.reset();
    return disposal;
}

} // namespace Engine
