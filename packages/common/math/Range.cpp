/*
 * Equality, hashing and text for a Range. Comparison and hash both go bound by bound through the
 * helpers, which must treat NaN and signed zero alike, or equal ranges would be lost in hashed
 * containers.
 */
#include "packages/common/math/Range.h"

#include <bit>
#include <cmath>

#include "engine/text/FormatInvariant.h"

namespace Verrin::Common {

namespace {

bool BoundEquals(float a, float b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }

int32_t BoundHash(float f) noexcept {
    if (std::isnan(f)) return 0x7FC00000; // one hash for every NaN
    if (f == 0.0f) return 0;              // 0 and -0
    return std::bit_cast<int32_t>(f);
}

} // namespace

bool operator==(const Range& a, const Range& b) noexcept {
    return BoundEquals(a.min, b.min) && BoundEquals(a.max, b.max);
}

int32_t Range::GetHashCode() const noexcept {
    // Unsigned, so the product wraps on overflow. The factor keeps the bounds' order in the hash:
    // (0, 1) and (1, 0) differ.
    const uint32_t h = static_cast<uint32_t>(BoundHash(min)) * 397u ^ static_cast<uint32_t>(BoundHash(max));
    return static_cast<int32_t>(h);
}

std::string Range::ToString() const {
    return "min: " + Engine::FormatInvariant(min) + ", max: " + Engine::FormatInvariant(max);
}

} // namespace Verrin::Common
