/*
 * Measures angles between directions, and hashes and prints them.
 */
#include "packages/common/transforms/Direction.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Mathf.h"
#include "packages/common/transforms/TransformStruct.h"

namespace Verrin::Common {

// For (1, 0, 0) and (0, 2, 0) the product is 4, the denominator 2 and the dot 0, giving 90
// degrees.
float Direction::Angle(Direction from, Direction to) {
    // Squared lengths of 1e20 multiply to 1e40, which overflows float but not double.
    const double product = static_cast<double>(from.sqrMagnitude()) * static_cast<double>(to.sqrMagnitude());
    const float denominator = static_cast<float>(std::sqrt(product));
    if (denominator < 1e-15f) return 0.0f;
    const float dot = from.x * to.x + from.y * to.y + from.z * to.z;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = Engine::Mathf::Clamp(dot / denominator, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
}

int32_t Direction::GetHashCode() const noexcept { return Detail::HashVector({x, y, z}); }

std::string Direction::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

} // namespace Verrin::Common
