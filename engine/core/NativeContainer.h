#pragma once
// What the native containers (NativeArray, NativeList, NativeCounter) share: their allocator label, the
// disposal rules and the handle a job schedule names them by.
//
// A native container is a view of storage that its copies share, so a job captures it by value. It is
// made by the main thread, used by jobs and freed by one Dispose:
//   - Dispose() frees it now; InvalidOperationException while a job scheduled on it has not completed.
//   - Dispose(jobHandle) frees it once that handle and every job scheduled on it have completed.
// After either, every copy reads as not created, a job schedule naming it throws ObjectDisposedException
// and schedules nothing, and element access throws ObjectDisposedException. Disposing twice throws
// ObjectDisposedException. The memory itself is released with the last copy.
//
// Jobs learn of the containers they use from the schedule call (JobSystem's overloads taking
// NativeAccess); ordering between jobs on one container comes from their dependencies alone. Making,
// disposing, resizing and naming a container in a schedule are main-thread work; jobs read and write
// elements, append through writers and count. A job may also make, use and dispose a container of its
// own (Temp, as scratch) that no other thread sees.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Jobs.h"

namespace Engine {

// Temp: lives within one call; TempJob: lives for a job chain (freed within a frame or so);
// Persistent: lives until disposed. The label decides nothing but which live count it adds to.
enum class Allocator { Temp = 0, TempJob = 1, Persistent = 2 };

namespace NativeContainers {
// Containers made with the allocator and not yet disposed: a test's check that a pass freed what it made.
int64_t LiveCount(Allocator allocator) noexcept;
} // namespace NativeContainers

namespace Detail {

class NativeSafety {
public:
    NativeSafety(Allocator allocator, const char* kind);
    virtual ~NativeSafety();
    NativeSafety(const NativeSafety&) = delete;
    NativeSafety& operator=(const NativeSafety&) = delete;

    Allocator allocator() const noexcept { return _allocator; }
    const char* kind() const noexcept { return _kind; }
    // Dispose was asked for (now or after a job).
    bool released() const noexcept { return _released.load(std::memory_order_acquire); }
    // The disposal has happened: elements are gone.
    bool freed() const noexcept { return _freed.load(std::memory_order_acquire); }
    // Every job scheduled on the container has completed.
    bool idle() const noexcept;

    // ObjectDisposedException once released.
    void CheckUsable() const;
    // ObjectDisposedException once freed (element access, also from jobs).
    void CheckAlive() const {
        if (freed()) ThrowFreed();
    }
    // InvalidOperationException while a job uses it: for changes that move or drop the elements.
    void CheckIdle(const char* operation) const;

    void AddUse(const JobHandle& job);
    void Dispose();
    JobHandle Dispose(const JobHandle& dependsOn, const std::shared_ptr<NativeSafety>& self);

private:
    [[noreturn]] void ThrowFreed() const;
    void Free() noexcept;

    Allocator _allocator;
    const char* _kind;
    std::atomic<bool> _released{false};
    std::atomic<bool> _freed{false};
    // The jobs scheduled on it that had not completed when last looked at; main thread only. Kept
    // apart rather than combined: a combined handle completes a moment after its last part does.
    std::vector<JobHandle> _inUse;
};

} // namespace Detail

// A container named in a job schedule. Made implicitly from any native container or its writer.
class NativeAccess {
public:
    template <class Container>
    NativeAccess(const Container& container) noexcept : _safety(container.Safety()) {} // NOLINT: implicit by design

    Detail::NativeSafety* safety() const noexcept { return _safety; }

private:
    Detail::NativeSafety* _safety;
};

} // namespace Engine
