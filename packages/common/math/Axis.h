#pragma once
#include <cstdint>

namespace Verrin::Common {

// Stored in tuning data by number; the values are the component indices of a vector.
enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

} // namespace Verrin::Common
