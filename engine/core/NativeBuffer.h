#pragma once
// The storage behind NativeArray and NativeList, and what the two share on top of it: being made
// visible to their copies, disposal (NativeContainer.h has the rules) and the sort job.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/NativeContainer.h"

namespace Engine::Detail {

template <class T>
class NativeBuffer final : public NativeSafety {
public:
    NativeBuffer(int32_t size, Allocator allocator, const char* kind)
        : NativeSafety(allocator, kind), elements(static_cast<std::size_t>(size)) {}
    std::vector<T> elements;         // a list's capacity, an array's length
    std::atomic<int32_t> length{0};  // lists only
};

[[noreturn]] void ThrowNativeIndex(int32_t index, int32_t length);
void CheckNativeLength(int32_t length, const char* name);

// Self is the container: it names itself (kKind, for messages), gives AsSpan() and may narrow
// CheckDisposable(). Copies share the buffer.
template <class T, class Self>
class NativeBufferContainer {
public:
    bool IsCreated() const noexcept { return _buffer && !_buffer->released(); }

    void Dispose() {
        self().CheckDisposable();
        _buffer->Dispose();
        _buffer.reset();
    }
    JobHandle Dispose(JobHandle dependsOn) {
        self().CheckDisposable();
        JobHandle disposal = _buffer->Dispose(dependsOn, _buffer);
        _buffer.reset();
        return disposal;
    }

    // Sorts the elements in a job once dependsOn has completed.
    template <class Compare = std::less<T>>
    JobHandle SortJob(JobHandle dependsOn = {}, Compare compare = {}) const {
        Self copy = self();
        return JobSystem::Schedule(
            [copy, compare] {
                std::span<T> span = copy.AsSpan();
                std::sort(span.begin(), span.end(), compare);
            },
            dependsOn, {copy});
    }

    NativeSafety* Safety() const noexcept { return _buffer.get(); }

protected:
    NativeBufferContainer() noexcept = default;
    explicit NativeBufferContainer(std::shared_ptr<NativeBuffer<T>> buffer) noexcept : _buffer(std::move(buffer)) {}

    static std::shared_ptr<NativeBuffer<T>> MakeBuffer(int32_t size, Allocator allocator, const char* sizeName) {
        CheckNativeLength(size, sizeName);
        return std::make_shared<NativeBuffer<T>>(size, allocator, Self::kKind);
    }
    void CheckCreated() const {
        if (!_buffer) throw ObjectDisposedException(std::string("The ") + Self::kKind + " has been disposed or was never created.");
    }
    void CheckAlive() const {
        CheckCreated();
        _buffer->CheckAlive();
    }
    void CheckDisposable() const { CheckCreated(); }

    std::shared_ptr<NativeBuffer<T>> _buffer;

private:
    const Self& self() const noexcept { return static_cast<const Self&>(*this); }
};

} // namespace Engine::Detail
