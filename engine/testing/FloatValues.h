#pragma once
// Non-finite floats that tests feed to the guards against them.
#include <limits>

namespace EngineTesting {

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

} // namespace EngineTesting
