#pragma once
// An integer counter that jobs on many threads increment at once: each thread adds to a slot of its
// own, and Count() sums the slots. Shared by its copies and disposed like every native container
// (NativeContainer.h). Read and set it on the main thread once the jobs that count have completed.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/NativeContainer.h"

namespace Engine {

namespace Detail {
// This thread's slot among kSlots.
int32_t NativeThreadSlot() noexcept;

class NativeCounterState final : public NativeSafety {
public:
    static constexpr int32_t kSlots = 32;
    explicit NativeCounterState(Allocator allocator) : NativeSafety(allocator, "native counter") {}
    struct alignas(64) Slot {
        std::atomic<int32_t> value{0};
    };
    std::array<Slot, kSlots> slots;
};
} // namespace Detail

class NativeCounter {
public:
    class ParallelWriter {
    public:
        void Increment() const {
            _state->CheckAlive();
            _state->slots[static_cast<std::size_t>(Detail::NativeThreadSlot())].value.fetch_add(
                1, std::memory_order_relaxed);
        }
        Detail::NativeSafety* Safety() const noexcept { return _state.get(); }

    private:
        friend class NativeCounter;
        explicit ParallelWriter(std::shared_ptr<Detail::NativeCounterState> state) : _state(std::move(state)) {}
        std::shared_ptr<Detail::NativeCounterState> _state;
    };

    NativeCounter() noexcept = default;
    explicit NativeCounter(Allocator allocator);

    bool IsCreated() const noexcept { return _state && !_state->released(); }
    int32_t Count() const;
    // InvalidOperationException while a job scheduled on it is running.
    void SetCount(int32_t value) const;
    void Increment() const { AsParallelWriter().Increment(); }
    ParallelWriter AsParallelWriter() const;

    void Dispose();
    JobHandle Dispose(JobHandle dependsOn);

    Detail::NativeSafety* Safety() const noexcept { return _state.get(); }

private:
    void CheckAlive() const;
    std::shared_ptr<Detail::NativeCounterState> _state;
};

} // namespace Engine
