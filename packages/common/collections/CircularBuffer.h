#pragma once
// A fixed ring of slots handed out by reference, so per-frame histories are written in place.
// The ring keeps no count of filled slots: slots never written hold default values, and a reader
// that must tell them apart keeps its own count. Allocates only when made.
//
// CircularBuffer<> (no element type) is the common base of every ring.
#include <cstdint>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

template <class T = void>
class CircularBuffer;

template <>
class CircularBuffer<void> {
protected:
    CircularBuffer() = default;
    ~CircularBuffer() = default;
};

template <class T>
class CircularBuffer : public CircularBuffer<void> {
public:
    // A ring of size 0 can be made, but every slot access on it throws IndexOutOfRangeException.
    explicit CircularBuffer(int32_t size) : Buffer(CheckedSize(size)) {}

    int32_t Length() const noexcept { return static_cast<int32_t>(Buffer.size()); }
    // The slot the next add takes, which is also the oldest slot.
    int32_t NextIndex() const noexcept { return _nextIndex; }
    // The newest slot.
    int32_t CurrentIndex() const noexcept { return _nextIndex - 1 < 0 ? Length() - 1 : _nextIndex - 1; }
    int32_t GetLastIndex() const noexcept { return CurrentIndex(); }
    // True only from a Clear until the next add or step: a new ring reports false.
    bool IsEmpty() const noexcept { return _cleared; }

    // The next slot, still holding its old contents for the caller to overwrite.
    T& Add() {
        T& slot = Slot(_nextIndex);
        StepForward();
        return slot;
    }
    T& Add(const T& value) {
        T& slot = Add();
        slot = value;
        return slot;
    }
    // Advances as an add does without touching a slot.
    void StepForward() noexcept {
        if (++_nextIndex >= Length()) _nextIndex = 0;
        _cleared = false;
    }

    // Slot i modulo the length; -1 is the last slot.
    T& GetAtAbsoluteIndex(int32_t i) { return Slot(Wrap(i)); }
    const T& GetAtAbsoluteIndex(int32_t i) const { return Slot(Wrap(i)); }
    // Relative to the oldest slot: 0 is the oldest, Length() - 1 and -1 the newest.
    T& operator[](int32_t relativeIndex) { return Slot(Wrap(static_cast<int64_t>(relativeIndex) + _nextIndex)); }
    const T& operator[](int32_t relativeIndex) const {
        return Slot(Wrap(static_cast<int64_t>(relativeIndex) + _nextIndex));
    }
    T& GetNewest() { return Slot(CurrentIndex()); }
    const T& GetNewest() const { return Slot(CurrentIndex()); }
    T& GetOldest() { return Slot(_nextIndex); }
    const T& GetOldest() const { return Slot(_nextIndex); }

    // Resets every slot to its default value and the next index to 0; nothing to do when nothing
    // was added since the last clear.
    void Clear() {
        if (_cleared) return;
        for (T& slot : Buffer) slot = T();
        _nextIndex = 0;
        _cleared = true;
    }

protected:
    std::vector<T> Buffer;

private:
    static std::size_t CheckedSize(int32_t size) {
        if (size < 0) throw Engine::ArgumentOutOfRangeException("size", "The size must not be negative.");
        return static_cast<std::size_t>(size);
    }
    int32_t Wrap(int64_t i) const {
        const int64_t length = Length();
        if (length == 0) throw Engine::IndexOutOfRangeException();
        int64_t r = i % length;
        if (r < 0) r += length;
        return static_cast<int32_t>(r);
    }
    T& Slot(int32_t index) {
        if (index < 0 || index >= Length()) throw Engine::IndexOutOfRangeException();
        return Buffer[static_cast<std::size_t>(index)];
    }
    const T& Slot(int32_t index) const {
        if (index < 0 || index >= Length()) throw Engine::IndexOutOfRangeException();
        return Buffer[static_cast<std::size_t>(index)];
    }

    int32_t _nextIndex = 0;
    bool _cleared = false;
};

} // namespace Verrin::Common
