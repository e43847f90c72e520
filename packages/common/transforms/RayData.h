#pragma once
// A ray as an origin point and a direction. The direction is kept as given, not necessarily of unit
// length; converting to the engine's ray normalises it (zero at a length of 1e-5 or less).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Ray.h"
#include "packages/common/transforms/Direction.h"
#include "packages/common/transforms/Position.h"

namespace Verrin::Common {

struct RayData {
    Common::Position Origin;
    Common::Direction Direction;

    constexpr RayData() = default;
    constexpr RayData(Common::Position origin, Common::Direction direction) : Origin(origin), Direction(direction) {}

    operator Engine::Ray() const { return Engine::Ray(Origin, Direction); }

    // Origins by Position::Lerp, directions by Direction::LerpNormalized; t not clamped.
    static RayData Lerp(const RayData& rayA, const RayData& rayB, float t) {
        return {Common::Position::Lerp(rayA.Origin, rayB.Origin, t),
                Common::Direction::LerpNormalized(rayA.Direction, rayB.Direction, t)};
    }

    // Exact per component, as Position and Direction.
    friend constexpr bool operator==(const RayData& a, const RayData& b) {
        return a.Origin == b.Origin && a.Direction == b.Direction;
    }

    int32_t GetHashCode() const noexcept {
        // Wrapping 32-bit arithmetic, done unsigned to stay defined.
        const uint32_t h = static_cast<uint32_t>(Origin.GetHashCode()) * 397u;
        return static_cast<int32_t>(h ^ static_cast<uint32_t>(Direction.GetHashCode()));
    }
    // "Origin: (x, y, z), Direction: (x, y, z)".
    std::string ToString() const { return "Origin: " + Origin.ToString() + ", Direction: " + Direction.ToString(); }
};

} // namespace Verrin::Common

template <>
struct std::hash<Verrin::Common::RayData> {
    std::size_t operator()(const Verrin::Common::RayData& r) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(r.GetHashCode()));
    }
};
