/*
 * Names each area by its own bit and supplies the operators that combine and mask those bits. The
 * enum is scoped, so without these overloads | and & would not compile on it.
 */
#pragma once
// The areas the player has opened, as 32-bit flags (stored as the integer).
#include <cstdint>

namespace Verrin::WildWeave::Save {

enum class SceneProgression : int32_t {
    None = 0,
    Tower = 1,
    TrainStop = 2,
    Courtyard = 4,
    RitualCircle = 8,
    ObserverFortress = 16,
    InfinityFortress = 32,
    Elevated = 64,
    Hallway = 128,
    RuzuDivavuz = 256,
    Ruins = 512,
    TheCell = 1024,
    Passthrough = 2048,
    // Sets all 32 bits, including those that belong to no named area.
    All = -1,
    // 64 + 128 + 256 + 512 + 1024 + 2048, Elevated through Passthrough.
    TeleportScenes = 4032,
    // 16 + 32, both fortress areas.
    Fortress = 48,
};

constexpr SceneProgression operator|(SceneProgression a, SceneProgression b) noexcept {
    return static_cast<SceneProgression>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr SceneProgression operator&(SceneProgression a, SceneProgression b) noexcept {
    return static_cast<SceneProgression>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr SceneProgression& operator|=(SceneProgression& a, SceneProgression b) noexcept { return a = a | b; }

} // namespace Verrin::WildWeave::Save
