#pragma once
// The layout generator's whole-number range (a length, a branch count, a branching depth): a minimum and a
// maximum, both included.
#include <cstdint>

namespace Engine {

struct IntRange {
    int32_t min = 0;
    int32_t max = 0;

    constexpr IntRange() = default;
    constexpr IntRange(int32_t minimum, int32_t maximum) : min(minimum), max(maximum) {}

    // A draw from the global generator between min and max, both included; min (and no draw) when max is
    // not above min.
    int32_t GetRandom() const;

    friend constexpr bool operator==(const IntRange&, const IntRange&) = default;
};

// A fraction range (a normalised depth), both ends included.
struct FloatRange {
    float min = 0.0f;
    float max = 1.0f;

    constexpr bool Contains(float value) const noexcept { return value >= min && value <= max; }
    friend constexpr bool operator==(const FloatRange&, const FloatRange&) = default;
};

} // namespace Engine
