#pragma once
// A 2D segment from Start to End. It widens to a LineSegment at z = 0; narrowing a LineSegment drops
// the z components and is explicit.
#include <cstddef>
#include <functional>

#include "engine/math/Vector2.h"
#include "packages/common/math/LineSegment.h"

namespace Verrin::Common {

struct LineSegment2D {
    Engine::Vector2 Start;
    Engine::Vector2 End;

    constexpr LineSegment2D() = default;
    constexpr LineSegment2D(Engine::Vector2 start, Engine::Vector2 end) : Start(start), End(end) {}
    constexpr explicit LineSegment2D(const LineSegment& s) : Start(s.Start.x, s.Start.y), End(s.End.x, s.End.y) {}

    constexpr operator LineSegment() const { return {{Start.x, Start.y, 0.0f}, {End.x, End.y, 0.0f}}; }

    constexpr Engine::Vector2 Direction() const { return End - Start; }
    float Length() const { return (End - Start).magnitude(); }
    constexpr float SqrLength() const { return (End - Start).sqrMagnitude(); }

    friend constexpr LineSegment2D operator+(const LineSegment2D& s, Engine::Vector2 v) { return {s.Start + v, s.End + v}; }
    friend constexpr LineSegment2D operator-(const LineSegment2D& s, Engine::Vector2 v) { return {s.Start - v, s.End - v}; }

    friend constexpr bool operator==(const LineSegment2D& a, const LineSegment2D& b) {
        return a.Start.ExactlyEquals(b.Start) && a.End.ExactlyEquals(b.End);
    }
    // A segment of the other kind is never equal, not even after widening.
    friend bool operator==(const LineSegment2D&, const LineSegment&) = delete;
};

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::LineSegment2D> {
    std::size_t operator()(const Verrin::Common::LineSegment2D& s) const noexcept {
        using Verrin::Common::Detail::CombineHash;
        std::size_t h = 0;
        for (float f : {s.Start.x, s.Start.y, s.End.x, s.End.y}) h = CombineHash(h, f);
        return h;
    }
};
