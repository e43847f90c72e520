#pragma once
// Where an input comes from. Any is a listener key that hears every source and, as a query, the two
// hands together; it is also the key of every per-hand haptic and grab elsewhere.
#include <cstdint>

namespace Verrin::Input {

enum class InputSource : int32_t {
    LeftHand = 0,
    RightHand = 1,
    Head = 2,
    Any = 3,
    None = 4,
};

constexpr bool IsHand(InputSource source) noexcept {
    return static_cast<int32_t>(source) < 2 && static_cast<int32_t>(source) >= 0;
}

} // namespace Verrin::Input
