/*
 * Measures, hashes and prints points, leaving the hash itself to the shared vector helper.
 */
#include "packages/common/transforms/Position.h"

#include <cmath>
#include <cstdio>

#include "packages/common/transforms/TransformStruct.h"

namespace Verrin::Common {

float Position::Distance(Position a, Position b) {
    const Position d = a - b;
    // Widened before squaring: a difference of 1e20 squares to 1e40, which is beyond float's
    // range.
    const double dx = d.x, dy = d.y, dz = d.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

int32_t Position::GetHashCode() const noexcept { return Detail::HashVector({x, y, z}); }

std::string Position::ToString() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

} // namespace Verrin::Common
