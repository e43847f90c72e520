/*
 * Defines a scoped enum used as a bit mask, with operators that compute on the underlying int32_t
 * because scoped enums have no bitwise ones built in.
 */
#pragma once
// The kinds of magic an entity can ignore, as bit flags. 2 and 4 name nothing.
#include <cstdint>

namespace Verrin::Entities::Components {

// Modification is 8 + 16, Locomotion 32 + 64 and Physics 8 + 32. Everything sets all 32 bits, so
// the named kinds together (121) do not equal it.
enum class MagicImmunities : int32_t {
    None = 0,
    Transmutation = 1,
    PhysicsModification = 8,
    NonPhysicsModification = 16,
    Modification = 24,
    PhysicsLocomotion = 32,
    NonPhysicsLocomotion = 64,
    Locomotion = 96,
    Physics = 40,
    Everything = -1,
};

constexpr MagicImmunities operator|(MagicImmunities a, MagicImmunities b) noexcept {
    return static_cast<MagicImmunities>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr MagicImmunities operator&(MagicImmunities a, MagicImmunities b) noexcept {
    return static_cast<MagicImmunities>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Serves to take bits off: 24 & ~8 leaves 16.
constexpr MagicImmunities operator~(MagicImmunities a) noexcept {
    return static_cast<MagicImmunities>(~static_cast<int32_t>(a));
}
constexpr MagicImmunities& operator|=(MagicImmunities& a, MagicImmunities b) noexcept { return a = a | b; }
constexpr MagicImmunities& operator&=(MagicImmunities& a, MagicImmunities b) noexcept { return a = a & b; }

} // namespace Verrin::Entities::Components
