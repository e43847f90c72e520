/*
 * Vector, layer-mask, box and spherical-harmonics helpers, each computed from its arguments alone.
 * The box functions partly build on one another: GetEdges calls the signed-coordinate GetCorner,
 * which picks min or max per axis. The indexed GetCorner has its own bit pattern instead.
 */
#include "packages/common/math/VanticExtensions.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Verrin::Common {

using Engine::Mathf;
using Engine::Vector3;

Vector3 ClampMagnitude(Vector3 vector, float maxMagnitude) {
    const float sqr = vector.sqrMagnitude();
    // Comparing squares spares the root for short vectors. A zero vector cannot get here, as 0
    // exceeds no square, so the divisor is not zero.
    if (sqr > maxMagnitude * maxMagnitude) return vector / std::sqrt(sqr) * maxMagnitude;
    return vector;
}

Vector3 Lerp(Vector3 a, Vector3 b, Vector3 t) {
    return {a.x + (b.x - a.x) * Mathf::Clamp01(t.x), a.y + (b.y - a.y) * Mathf::Clamp01(t.y),
            a.z + (b.z - a.z) * Mathf::Clamp01(t.z)};
}

Vector3 Lerp(const Engine::Bounds& bounds, Vector3 t) {
    const Vector3 min = bounds.center() - bounds.extents();
    const Vector3 max = bounds.center() + bounds.extents();
    return {min.x + Mathf::Clamp01(t.x) * (max.x - min.x), min.y + Mathf::Clamp01(t.y) * (max.y - min.y),
            min.z + Mathf::Clamp01(t.z) * (max.z - min.z)};
}

void GetNormalizedAndMagnitude(Vector3 vector, Vector3& normalized, float& magnitude) {
    magnitude = vector.magnitude();
    normalized = magnitude > 1e-5f ? vector / magnitude : Vector3::zero();
}

bool Contains(Engine::LayerMask mask, int layer) {
    const uint32_t bit = static_cast<uint32_t>(layer) & 31u; // mod 32, also for negative layers
    return (static_cast<uint32_t>(mask.value) >> bit & 1u) != 0;
}

Vector3 GetCorner(const Engine::Bounds& bounds, int i) {
    const Vector3 min = bounds.min();
    const Vector3 max = bounds.max();
    // The xor makes x follow min, max, max, min as i counts up: 2 ^ 1 = 3 is odd and gives max, 3
    // ^ 1 = 2 is even and gives min.
    return {((i ^ (i / 2)) & 1) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y, i >= 4 ? max.z : min.z};
}

Vector3 GetCorner(const Engine::Bounds& bounds, Engine::Vector3Int coord) {
    const Vector3 min = bounds.min();
    const Vector3 max = bounds.max();
    // Integer division maps -1 and 0 to 0 and 1 to 1, so Lerp lands on a bound.
    auto pick = [](float lo, float hi, int c) { return Mathf::Lerp(lo, hi, static_cast<float>((c + 1) / 2)); };
    return {pick(min.x, max.x, coord.x), pick(min.y, max.y, coord.y), pick(min.z, max.z, coord.z)};
}

void GetEdges(const Engine::Bounds& bounds, Engine::Vector3Int coord, LineSegment& xEdge, LineSegment& yEdge,
              LineSegment& zEdge) {
    const Vector3 corner = GetCorner(bounds, coord);
    xEdge = {corner, GetCorner(bounds, Engine::Vector3Int(-coord.x, coord.y, coord.z))};
    yEdge = {corner, GetCorner(bounds, Engine::Vector3Int(coord.x, -coord.y, coord.z))};
    zEdge = {corner, GetCorner(bounds, Engine::Vector3Int(coord.x, coord.y, -coord.z))};
}

Engine::SphericalHarmonicsL2 Subtract(const Engine::SphericalHarmonicsL2& lhs, const Engine::SphericalHarmonicsL2& rhs) {
    Engine::SphericalHarmonicsL2 result = lhs;
    // Three colour channels of nine coefficients; the copy of lhs is overwritten in full.
    for (int channel = 0; channel < 3; ++channel) {
        for (int coefficient = 0; coefficient < 9; ++coefficient)
            result(channel, coefficient) = lhs(channel, coefficient) - rhs(channel, coefficient);
    }
    return result;
}

} // namespace Verrin::Common
