/*
 * Holds two end points as a plain value, with offsetting, exact comparison and a std::hash
 * specialisation for unordered containers. The hash mixer is shared with the 2D segment.
 */
#pragma once
// A 3D segment from Start to End. Equality is exact per component (NaN is unequal to itself).
#include <cstddef>
#include <functional>

#include "engine/math/Vector3.h"

namespace Verrin::Common {

struct LineSegment {
    Engine::Vector3 Start;
    Engine::Vector3 End;

    constexpr LineSegment() = default;
    constexpr LineSegment(Engine::Vector3 start, Engine::Vector3 end) : Start(start), End(end) {}

    // Not normalised: its length is the segment's length.
    constexpr Engine::Vector3 Direction() const { return End - Start; }
    float Length() const { return (End - Start).magnitude(); }
    // Skips the square root, so compare it with a squared limit: (0,0,0) to (3,4,0) gives 25, not
    // 5.
    constexpr float SqrLength() const { return (End - Start).sqrMagnitude(); }

    // Both ends moved by v.
    friend constexpr LineSegment operator+(const LineSegment& s, Engine::Vector3 v) { return {s.Start + v, s.End + v}; }
    friend constexpr LineSegment operator-(const LineSegment& s, Engine::Vector3 v) { return {s.Start - v, s.End - v}; }

    friend constexpr bool operator==(const LineSegment& a, const LineSegment& b) {
        return a.Start.ExactlyEquals(b.Start) && a.End.ExactlyEquals(b.End);
    }
};

namespace Detail {
inline std::size_t CombineHash(std::size_t seed, float value) noexcept {
    // Mixing in the shifted seed makes order count, so a reversed segment, which compares unequal,
    // generally hashes differently too.
    return seed ^ (std::hash<float>()(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}
} // namespace Detail

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::LineSegment> {
    std::size_t operator()(const Verrin::Common::LineSegment& s) const noexcept {
        using Verrin::Common::Detail::CombineHash;
        std::size_t h = 0;
        // Covers the same six components as operator==; equal segments must keep hashing equally
        // if either changes.
        for (float f : {s.Start.x, s.Start.y, s.Start.z, s.End.x, s.End.y, s.End.z}) h = CombineHash(h, f);
        return h;
    }
};
