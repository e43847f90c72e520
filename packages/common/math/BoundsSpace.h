#pragma once
// Which parts of a transform a bounds box is edited in (flags): none is world space.
#include <cstdint>

namespace Verrin::Common {

enum class BoundsSpace : int32_t {
    World = 0,
    Position = 1,
    Rotation = 2,
    Scale = 4,
    Local = 7,
};

constexpr BoundsSpace operator|(BoundsSpace a, BoundsSpace b) noexcept {
    return static_cast<BoundsSpace>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr BoundsSpace operator&(BoundsSpace a, BoundsSpace b) noexcept {
    return static_cast<BoundsSpace>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(BoundsSpace value, BoundsSpace flag) noexcept { return (value & flag) == flag; }

} // namespace Verrin::Common
