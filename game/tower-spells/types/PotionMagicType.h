#pragma once
// What a potion does to the one who drinks it; flags, so a potion may do several things at once.
#include <cstdint>

namespace WildWeave {

enum class PotionMagicType : int32_t {
    None = 0,
    Giant = 1,
    Dwarf = 2,
    Vision = 4,
    All = 7,
};

constexpr PotionMagicType operator|(PotionMagicType a, PotionMagicType b) noexcept {
    return static_cast<PotionMagicType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PotionMagicType operator&(PotionMagicType a, PotionMagicType b) noexcept {
    return static_cast<PotionMagicType>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Whether every bit of `flag` is set in `value`.
constexpr bool HasFlag(PotionMagicType value, PotionMagicType flag) noexcept { return (value & flag) == flag; }

} // namespace WildWeave
