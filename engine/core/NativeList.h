#pragma once
// A growable list for jobs, shared by its copies like NativeArray (NativeContainer.h has the disposal
// rules). The main thread adds, clears and changes the capacity while no job scheduled on the list is
// running (InvalidOperationException otherwise). Jobs append through a ParallelWriter: AddNoResize
// never grows the list, so many threads may append at once; an append to a full list throws
// InvalidOperationException and adds nothing. Appended elements keep no order between threads.
// AsArray() is an array view of the elements there are when it is taken, for jobs that read them.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/NativeArray.h"

namespace Engine {

template <class T>
class NativeList : public Detail::NativeBufferContainer<T, NativeList<T>> {
    static_assert(std::is_trivially_copyable_v<T>, "Native containers hold plain values.");
    using Base = Detail::NativeBufferContainer<T, NativeList<T>>;

public:
    static constexpr const char* kKind = "native list";

    class ParallelWriter {
    public:
        void AddNoResize(const T& value) const {
            _buffer->CheckAlive();
            const auto capacity = static_cast<int32_t>(_buffer->elements.size());
            int32_t index = _buffer->length.load(std::memory_order_relaxed);
            do {
                if (index >= capacity)
                    throw InvalidOperationException("The native list is full at its capacity of " +
                                                    std::to_string(capacity) + "; raise it before the job.");
            } while (!_buffer->length.compare_exchange_weak(index, index + 1, std::memory_order_relaxed));
            _buffer->elements[static_cast<std::size_t>(index)] = value;
        }
        Detail::NativeSafety* Safety() const noexcept { return _buffer.get(); }

    private:
        friend class NativeList;
        explicit ParallelWriter(std::shared_ptr<Detail::NativeBuffer<T>> buffer) : _buffer(std::move(buffer)) {}
        std::shared_ptr<Detail::NativeBuffer<T>> _buffer;
    };

    NativeList() noexcept = default;
    // ArgumentOutOfRangeException for a negative capacity.
    NativeList(int32_t initialCapacity, Allocator allocator)
        : Base(Base::MakeBuffer(initialCapacity, allocator, "initialCapacity")) {}

    int32_t Length() const {
        CheckAlive();
        return _buffer->length.load(std::memory_order_relaxed);
    }
    int32_t Capacity() const {
        CheckAlive();
        return static_cast<int32_t>(_buffer->elements.size());
    }
    // ArgumentOutOfRangeException below the length.
    void SetCapacity(int32_t capacity) const {
        CheckAlive();
        _buffer->CheckIdle("change the capacity of");
        if (capacity < Length())
            throw ArgumentOutOfRangeException("capacity", "The capacity cannot be below the length " +
                                                              std::to_string(Length()) + ".");
        _buffer->elements.resize(static_cast<std::size_t>(capacity));
    }

    void Add(const T& value) const {
        CheckAlive();
        _buffer->CheckIdle("add to");
        const int32_t length = Length();
        if (length == Capacity()) _buffer->elements.resize(std::max<std::size_t>(4, _buffer->elements.size() * 2));
        _buffer->elements[static_cast<std::size_t>(length)] = value;
        _buffer->length.store(length + 1, std::memory_order_relaxed);
    }
    // Moves the last element into `index` and drops the last; O(1), so the order is not kept.
    // ArgumentOutOfRangeException for an index outside the list.
    void RemoveAtSwapBack(int32_t index) const {
        CheckAlive();
        _buffer->CheckIdle("remove from");
        const int32_t length = Length();
        if (index < 0 || index >= length) Detail::ThrowNativeIndex(index, length);
        _buffer->elements[static_cast<std::size_t>(index)] = _buffer->elements[static_cast<std::size_t>(length - 1)];
        _buffer->length.store(length - 1, std::memory_order_relaxed);
    }
    void Clear() const {
        CheckAlive();
        _buffer->CheckIdle("clear");
        _buffer->length.store(0, std::memory_order_relaxed);
    }

    T& operator[](int32_t index) const {
        CheckAlive();
        const int32_t length = _buffer->length.load(std::memory_order_relaxed);
        if (index < 0 || index >= length) Detail::ThrowNativeIndex(index, length);
        return _buffer->elements[static_cast<std::size_t>(index)];
    }
    std::span<T> AsSpan() const {
        CheckAlive();
        return std::span<T>(_buffer->elements).first(static_cast<std::size_t>(Length()));
    }

    ParallelWriter AsParallelWriter() const {
        CheckAlive();
        return ParallelWriter(_buffer);
    }

    // A view of the elements there are now: its length stays, and it cannot be disposed.
    NativeArray<T> AsArray() const {
        CheckAlive();
        return NativeArray<T>(_buffer, Length());
    }

private:
    friend Base;
    using Base::_buffer;
    using Base::CheckAlive;
};

} // namespace Engine
