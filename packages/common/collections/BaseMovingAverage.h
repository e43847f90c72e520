#pragma once
// Keeps the last QueueCapacity values pushed and gives their plain average (cached between pushes)
// or a power-weighted average. The plain average divides by the capacity, not by the number held, so
// missing values count as zeros until the queue is full.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

namespace Detail {

// The values of a moving average, oldest first, in a ring that grows only when it is full: once it has
// held capacity + 1 values, pushing and trimming never allocate.
template <class T>
class MovingAverageValues {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const MovingAverageValues* values, std::size_t index) : _values(values), _index(index) {}
        reference operator*() const { return _values->At(_index); }
        pointer operator->() const { return &_values->At(_index); }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a._index == b._index; }

    private:
        const MovingAverageValues* _values = nullptr;
        std::size_t _index = 0;
    };

    std::size_t size() const noexcept { return _count; }
    bool empty() const noexcept { return _count == 0; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _count}; }

    void push_back(const T& value) {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = value;
        ++_count;
    }
    // The oldest value goes; nothing happens when empty.
    void pop_front() noexcept {
        if (_count == 0) return;
        _head = (_head + 1) % _slots.size();
        --_count;
    }
    void clear() noexcept {
        _head = 0;
        _count = 0;
    }

private:
    const T& At(std::size_t index) const { return _slots[(_head + index) % _slots.size()]; }
    void Grow() {
        std::vector<T> grown(_slots.empty() ? 4 : _slots.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) grown[i] = At(i);
        _slots.swap(grown);
        _head = 0;
    }

    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

} // namespace Detail

template <class T>
class BaseMovingAverage {
public:
    explicit BaseMovingAverage(int32_t queueCapacity) : _queueCapacity(CheckedCapacity(queueCapacity, "queueCapacity")) {}
    virtual ~BaseMovingAverage() = default;

    int32_t QueueCapacity() const noexcept { return _queueCapacity; }
    // Stores the capacity only: the queue is trimmed at the next push and the cached average stays.
    void SetQueueCapacity(int32_t value) { _queueCapacity = CheckedCapacity(value, "value"); }

    int32_t QueueCount() const noexcept { return static_cast<int32_t>(ValuesQueue.size()); }

    // Extremes found by the last plain-average calculation.
    const T& MaxValue() const noexcept { return _maxValue; }
    const T& MinValue() const noexcept { return _minValue; }

    void AddValue(const T& newValue) {
        ValuesQueue.push_back(newValue);
        while (ValuesQueue.size() > static_cast<std::size_t>(_queueCapacity)) ValuesQueue.pop_front();
        IsCurrentAverageUpdated = false;
    }

    T GetAverage() {
        if (IsCurrentAverageUpdated) return CurrentAverage;
        T maxValue{};
        T minValue{};
        CurrentAverage = CalculateAverage(maxValue, minValue);
        IsCurrentAverageUpdated = true;
        _maxValue = maxValue;
        _minValue = minValue;
        return CurrentAverage;
    }

    T GetAverage(const T& newValue) {
        AddValue(newValue);
        return GetAverage();
    }

    // Not cached.
    T GetWeightedAverage(float pow, bool weightedTowardsEnd) const {
        return CalculateWeightedAverage(pow, weightedTowardsEnd);
    }

    void ClearValues() {
        ValuesQueue.clear();
        IsCurrentAverageUpdated = false;
    }

protected:
    virtual T CalculateAverage(T& maxValue, T& minValue) const = 0;
    virtual T CalculateWeightedAverage(float pow, bool weightedTowardsEnd) const = 0;

    // Oldest first.
    Detail::MovingAverageValues<T> ValuesQueue;
    T CurrentAverage{};
    // A fresh average is valid and zero, so GetAverage before any push calculates nothing.
    bool IsCurrentAverageUpdated = true;

private:
    // A negative capacity can hold nothing and would make the average divide by a negative count.
    static int32_t CheckedCapacity(int32_t capacity, const char* paramName) {
        if (capacity < 0)
            throw Engine::ArgumentOutOfRangeException(paramName, "The queue capacity must not be negative.");
        return capacity;
    }

    int32_t _queueCapacity;
    T _maxValue{};
    T _minValue{};
};

} // namespace Verrin::Common
