#pragma once
// Keeps the last QueueCapacity values pushed and gives their plain average (cached between pushes)
// or a power-weighted average. The plain average divides by the capacity, not by the number held, so
// missing values count as zeros until the queue is full.
#include <cstdint>
#include <deque>

#include "engine/base/Exceptions.h"

namespace Verrin::Common {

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
    std::deque<T> ValuesQueue;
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
