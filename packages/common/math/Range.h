#pragma once
// A float interval of tuning data. The bounds may stand in either order; the operations in
// RangeExtensions.h say which of them order the bounds first.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Verrin::Common {

struct Range {
    float min = 0.0f;
    float max = 0.0f;

    static const Range ZeroToOne;
    static const Range NegativeOneToOne;
    static const Range Zero;

    constexpr Range() = default;
    constexpr Range(float min_, float max_) : min(min_), max(max_) {}

    constexpr Range Squared() const { return {min * min, max * max}; }
    // The bounds swapped when min > max.
    constexpr Range Ordered() const { return min > max ? Range(max, min) : *this; }

    friend constexpr Range operator*(Range r, float f) { return {r.min * f, r.max * f}; }
    friend constexpr Range operator*(float f, Range r) { return {r.min * f, r.max * f}; }
    // The float divides the bounds in both operand orders.
    friend constexpr Range operator/(Range r, float f) { return {r.min / f, r.max / f}; }
    friend constexpr Range operator/(float f, Range r) { return {r.min / f, r.max / f}; }

    // Bounds compare as stored values do in tuning data: NaN equals NaN, and 0 equals -0.
    friend bool operator==(const Range& a, const Range& b) noexcept;

    // Agrees with operator==: every NaN hashes alike, and so do 0 and -0.
    int32_t GetHashCode() const noexcept;

    // "min: {0}, max: {1}", each bound in the shortest invariant text that reads back to the same float.
    std::string ToString() const;
};

inline constexpr Range Range::ZeroToOne{0.0f, 1.0f};
inline constexpr Range Range::NegativeOneToOne{-1.0f, 1.0f};
inline constexpr Range Range::Zero{0.0f, 0.0f};

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::Range> {
    std::size_t operator()(const Verrin::Common::Range& r) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(r.GetHashCode()));
    }
};
