#pragma once
// The scaled size and volume of a capsule, shared by the capsule collider and the character controller:
// the radius takes the larger of the two scales across the axis, the height the scale along it and
// never drops below the two caps.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine::Detail {

// `direction` is the capsule's axis: 0 x, 1 y, 2 z.
inline void ScaledCapsule(float radius, float height, int32_t direction, Vector3 scale, float& r, float& h) {
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
    const float axis = direction == 0 ? sx : direction == 1 ? sy : sz;
    const float across = direction == 0 ? std::max(sy, sz) : direction == 1 ? std::max(sx, sz) : std::max(sx, sy);
    r = radius * across;
    h = std::max(height * axis, 2.0f * r);
}

// Cylinder plus the two caps, for a total height h (caps included) and radius r.
inline float CapsuleVolume(float r, float h) {
    return Mathf::PI * r * r * (h - 2.0f * r) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

} // namespace Engine::Detail
