#pragma once
// One registration of a material overrider on a collider: the overrider and its priority.
#include <cstdint>
#include <functional>

#include "packages/common/physics/PhysicMaterialOverrider.h"

namespace Verrin::Common {

struct OverriderPriority {
    int32_t Priority = 0;
    PhysicMaterialOverrider* Overrider = nullptr;

    friend bool operator==(const OverriderPriority& a, const OverriderPriority& b) noexcept {
        return a.Priority == b.Priority && a.Overrider == b.Overrider;
    }

    // The overrider's hash (0 without one) XOR Priority * 397, in wrapping 32-bit arithmetic.
    int32_t GetHashCode() const noexcept {
        const uint32_t overrider =
            Overrider == nullptr ? 0u : static_cast<uint32_t>(std::hash<const void*>()(Overrider));
        return static_cast<int32_t>(overrider ^ (static_cast<uint32_t>(Priority) * 397u));
    }
};

} // namespace Verrin::Common
