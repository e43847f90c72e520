#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Exceptions.h"
#include "packages/common/collections/Comparison.h"

namespace Verrin::Common {

// a <op> b; a value outside the six comparisons (read from bad data) throws ArgumentOutOfRangeException.
inline bool Compare(Comparison comparison, int32_t a, int32_t b) {
    switch (comparison) {
        case Comparison::Equal: return a == b;
        case Comparison::NotEqual: return a != b;
        case Comparison::GreaterThan: return a > b;
        case Comparison::GreaterThanEqual: return a >= b;
        case Comparison::LessThan: return a < b;
        case Comparison::LessThanEqual: return a <= b;
    }
    throw Engine::ArgumentOutOfRangeException(
        "comparison", "Specified argument was out of the range of valid values. Actual value was " +
                          std::to_string(static_cast<int32_t>(comparison)) + ".");
}

} // namespace Verrin::Common
