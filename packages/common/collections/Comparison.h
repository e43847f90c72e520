#pragma once
#include <cstdint>

namespace Verrin::Common {

// Stored in tuning data by number: never renumber.
enum class Comparison : int32_t {
    Equal = 0,
    NotEqual = 1,
    GreaterThan = 2,
    GreaterThanEqual = 3,
    LessThan = 4,
    LessThanEqual = 5,
};

} // namespace Verrin::Common
