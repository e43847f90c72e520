/*
 * Carries the id of a requested achievement through the entity events and compares and hashes by
 * that id alone, so equal events have equal hashes, as unordered containers need.
 */
#pragma once
// Raised globally (no target) on every unlock request, whatever the back end decides.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/services/Achievements.h"

namespace Managers::Achievements {

struct AchievementUnlockedEvent {
    Achievements Achievement = Achievements::None;

    friend constexpr bool operator==(AchievementUnlockedEvent a, AchievementUnlockedEvent b) noexcept {
        return a.Achievement == b.Achievement;
    }
    constexpr int32_t GetHashCode() const noexcept { return static_cast<int32_t>(Achievement); }
};

} // namespace Managers::Achievements

template <>
struct std::hash<Managers::Achievements::AchievementUnlockedEvent> {
    std::size_t operator()(Managers::Achievements::AchievementUnlockedEvent e) const noexcept {
        // Going through uint32_t keeps a negative code from being sign-extended in a wider size_t.
        return static_cast<std::size_t>(static_cast<uint32_t>(e.GetHashCode()));
    }
};
