#pragma once
// Raised on the user's entity each time a power is used (a gather, a default cast, steering, a
// spell), for the rest of the game to react to. Two events are equal when their powers are, and the
// hash is the power's value.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/magic/WildWeavePower.h"

namespace WildWeave {

struct WildWeaveCastEvent {
    ::WildWeave::WildWeavePower WildWeavePower = ::WildWeave::WildWeavePower::Gather;

    friend constexpr bool operator==(const WildWeaveCastEvent& a, const WildWeaveCastEvent& b) noexcept {
        return a.WildWeavePower == b.WildWeavePower;
    }
    constexpr int32_t GetHashCode() const noexcept { return static_cast<int32_t>(WildWeavePower); }
};

} // namespace WildWeave

template <>
struct std::hash<WildWeave::WildWeaveCastEvent> {
    std::size_t operator()(const WildWeave::WildWeaveCastEvent& castEvent) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(castEvent.GetHashCode()));
    }
};
