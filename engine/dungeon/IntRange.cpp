#include "engine/dungeon/IntRange.h"

#include <cstdint>

#include "engine/core/Random.h"

namespace Engine {

int32_t IntRange::GetRandom() const {
    if (max <= min) return min;
    // Through 64 bits, so that a maximum of INT32_MAX is still included.
    const int64_t span = static_cast<int64_t>(max) - min + 1;
    return static_cast<int32_t>(min + static_cast<int64_t>(Random::NextUInt() % static_cast<uint64_t>(span)));
}

} // namespace Engine
