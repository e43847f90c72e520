#pragma once
// A fixed-length array for jobs: a view of storage its copies share, so a job captures it by value and
// writes the same elements the main thread reads after completing the job. Made, disposed and named
// in job schedules as NativeContainer.h says. Elements start value-initialised.
//
// Element access checks the index (IndexOutOfRangeException) and that the array was not disposed
// (ObjectDisposedException), also inside jobs. A sub-array views a run of another array's elements; it
// dies with that array and cannot be disposed itself.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/NativeContainer.h"

namespace Engine {

namespace Detail {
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
} // namespace Detail

template <class T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "Native containers hold plain values.");

public:
    NativeArray() noexcept = default;
    // ArgumentOutOfRangeException for a negative length.
    NativeArray(int32_t length, Allocator allocator)
        : _buffer(MakeBuffer(length, allocator)), _length(length) {}

    bool IsCreated() const noexcept { return _buffer && !_buffer->released(); }
    int32_t Length() const noexcept { return _length; }

    T& operator[](int32_t index) const {
        CheckAlive();
        if (index < 0 || index >= _length) Detail::ThrowNativeIndex(index, _length);
        return _buffer->elements[static_cast<std::size_t>(_offset + index)];
    }
    std::span<T> AsSpan() const {
        CheckAlive();
        return std::span<T>(_buffer->elements).subspan(static_cast<std::size_t>(_offset),
                                                       static_cast<std::size_t>(_length));
    }

    // ArgumentOutOfRangeException unless 0 <= start and start + length <= Length().
    NativeArray GetSubArray(int32_t start, int32_t length) const {
        CheckAlive();
        if (start < 0 || length < 0 || start > _length - length)
            throw ArgumentOutOfRangeException("start", "The sub-array " + std::to_string(start) + " + " +
                                                           std::to_string(length) + " lies outside the array of " +
                                                           std::to_string(_length) + ".");
        NativeArray sub = *this;
        sub._offset = _offset + start;
        sub._length = length;
        sub._isSubArray = true;
        return sub;
    }

    void Dispose() {
        CheckDisposable();
        _buffer->Dispose();
        _buffer.reset();
    }
    JobHandle Dispose(JobHandle dependsOn) {
        CheckDisposable();
        JobHandle disposal = _buffer->Dispose(dependsOn, _buffer);
        _buffer.reset();
        return disposal;
    }

    // Sorts the elements in a job once dependsOn has completed.
    template <class Compare = std::less<T>>
    JobHandle SortJob(JobHandle dependsOn = {}, Compare compare = {}) const {
        NativeArray self = *this;
        return JobSystem::Schedule(
            [self, compare] {
                std::span<T> span = self.AsSpan();
                std::sort(span.begin(), span.end(), compare);
            },
            dependsOn, {self});
    }

    Detail::NativeSafety* Safety() const noexcept { return _buffer.get(); }

private:
    static std::shared_ptr<Detail::NativeBuffer<T>> MakeBuffer(int32_t length, Allocator allocator) {
        Detail::CheckNativeLength(length, "length");
        return std::make_shared<Detail::NativeBuffer<T>>(length, allocator, "native array");
    }
    void CheckAlive() const {
        if (!_buffer) throw ObjectDisposedException("The native array has been disposed or was never created.");
        _buffer->CheckAlive();
    }
    void CheckDisposable() const {
        if (!_buffer) throw ObjectDisposedException("The native array has been disposed or was never created.");
        if (_isSubArray) throw InvalidOperationException("A sub-array cannot be disposed; dispose the array it views.");
    }

    std::shared_ptr<Detail::NativeBuffer<T>> _buffer;
    int32_t _offset = 0;
    int32_t _length = 0;
    bool _isSubArray = false;
};

} // namespace Engine
