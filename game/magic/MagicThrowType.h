#pragma once
// The hands of a throw. The values are stored and authored data: never renumber them.
#include <cstdint>

namespace WildWeave {

enum class MagicThrowType : int32_t {
    RightHand = 0,
    LeftHand = 1,
    Both = 2,
};

} // namespace WildWeave
