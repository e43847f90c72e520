/*
 * Names the kinds of damage, stored as fixed 32-bit numbers.
 */
#pragma once
#include <cstdint>

namespace WildWeave {

enum class DamageType : int32_t {
    Kinetic = 0,
    Fire = 1,
    Generic = 2,
    Electric = 3,
};

} // namespace WildWeave
