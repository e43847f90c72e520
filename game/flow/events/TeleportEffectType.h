#pragma once
// Which teleport effects a scene change plays: Out before leaving, In on arrival.
#include <cstdint>

namespace Verrin::WildWeave {

enum class TeleportEffectType : int32_t {
    None = 0,
    In = 1,
    Out = 4,
    InAndOut = 5,
};

// Whether every bit of `flag` is set in `value`.
constexpr bool HasFlag(TeleportEffectType value, TeleportEffectType flag) noexcept {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

} // namespace Verrin::WildWeave
