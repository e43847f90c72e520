#pragma once
// A fixed-length array for jobs: a view of storage its copies share, so a job captures it by value and
// writes the same elements the main thread reads after completing the job. Made, disposed and named
// in job schedules as NativeContainer.h says. Elements start value-initialised.
//
// Element access checks the index (IndexOutOfRangeException) and that the array was not disposed
// (ObjectDisposedException), also inside jobs. A view (a sub-array, or NativeList::AsArray) sees another
// container's elements; it dies with that container and cannot be disposed itself.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "engine/base/Exceptions.h"
#include "engine/core/NativeBuffer.h"

namespace Engine {

template <class T>
class NativeList;

template <class T>
class NativeArray : public Detail::NativeBufferContainer<T, NativeArray<T>> {
    static_assert(std::is_trivially_copyable_v<T>, "Native containers hold plain values.");
    using Base = Detail::NativeBufferContainer<T, NativeArray<T>>;

public:
    static constexpr const char* kKind = "native array";

    NativeArray() noexcept = default;
    // ArgumentOutOfRangeException for a negative length.
    NativeArray(int32_t length, Allocator allocator) : Base(Base::MakeBuffer(length, allocator, "length")), _length(length) {}

    int32_t Length() const noexcept { return _length; }

    T& operator[](int32_t index) const {
        this->CheckAlive();
        if (index < 0 || index >= _length) Detail::ThrowNativeIndex(index, _length);
        const auto at = static_cast<std::size_t>(_offset + index);
        if (at >= this->_buffer->elements.size()) ThrowShrunk();
        return this->_buffer->elements[at];
    }
    std::span<T> AsSpan() const {
        this->CheckAlive();
        if (static_cast<std::size_t>(_offset + _length) > this->_buffer->elements.size()) ThrowShrunk();
        return std::span<T>(this->_buffer->elements).subspan(static_cast<std::size_t>(_offset), static_cast<std::size_t>(_length));
    }

    // ArgumentOutOfRangeException unless 0 <= start and start + length <= Length().
    NativeArray GetSubArray(int32_t start, int32_t length) const {
        this->CheckAlive();
        if (start < 0 || length < 0 || start > _length - length)
            throw ArgumentOutOfRangeException("start", "The sub-array " + std::to_string(start) + " + " +
                                                           std::to_string(length) + " lies outside the array of " +
                                                           std::to_string(_length) + ".");
        NativeArray sub = *this;
        sub._offset = _offset + start;
        sub._length = length;
        sub._isView = true;
        return sub;
    }

private:
    friend Base;
    friend class NativeList<T>;

    // A view of the first `length` elements of a list's storage.
    NativeArray(std::shared_ptr<Detail::NativeBuffer<T>> buffer, int32_t length) noexcept
        : Base(std::move(buffer)), _length(length), _isView(true) {}

    void CheckDisposable() const {
        this->CheckCreated();
        if (_isView)
            throw InvalidOperationException("A view of another container's elements cannot be disposed; dispose the "
                                            "container it views.");
    }
    // Only a list's storage shrinks under a view: its capacity was lowered after the view was made.
    [[noreturn]] static void ThrowShrunk() {
        throw InvalidOperationException("The list this array views no longer holds its elements; take a new view.");
    }

    int32_t _offset = 0;
    int32_t _length = 0;
    bool _isView = false;
};

} // namespace Engine
