#pragma once
// A list of fixed capacity over a buffer its caller provides (usually on the stack), so that code on
// a hot path can collect results without allocating. It owns nothing and must not outlive the buffer.
#include <cstdint>
#include <span>
#include <string>

#include "engine/base/Exceptions.h"

namespace Verrin::Intents {

// Adding to a full SpanList.
class BufferOverflowException : public Engine::InvalidOperationException {
public:
    explicit BufferOverflowException(const std::string& message) : Engine::InvalidOperationException(message) {}
};

template <class T>
class SpanList {
public:
    SpanList() noexcept = default;
    explicit SpanList(std::span<T> buffer) noexcept : _buffer(buffer) {}

    int32_t Count() const noexcept { return _count; }
    int32_t Capacity() const noexcept { return static_cast<int32_t>(_buffer.size()); }

    // BufferOverflowException when the list is full; nothing is stored then.
    void Add(const T& value) {
        if (_count >= Capacity())
            throw BufferOverflowException("The list is full: it holds " + std::to_string(Capacity()) + " elements.");
        _buffer[static_cast<std::size_t>(_count++)] = value;
    }

    // ArgumentOutOfRangeException unless 0 <= index < Count.
    T& operator[](int32_t index) {
        Check(index);
        return _buffer[static_cast<std::size_t>(index)];
    }
    const T& operator[](int32_t index) const {
        Check(index);
        return _buffer[static_cast<std::size_t>(index)];
    }

    void Clear() noexcept { _count = 0; }

    const T* begin() const noexcept { return _buffer.data(); }
    const T* end() const noexcept { return _buffer.data() + _count; }

private:
    void Check(int32_t index) const {
        if (index < 0 || index >= _count) throw Engine::ArgumentOutOfRangeException("index", "The index lies outside the list.");
    }

    std::span<T> _buffer;
    int32_t _count = 0;
};

} // namespace Verrin::Intents
