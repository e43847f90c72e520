#pragma once
// Direction helpers on plain vectors and directions.
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Direction.h"

namespace Verrin::Common {

// The vector's storage viewed as a Direction: writes through the view change the vector.
inline Direction& AsDirection(Engine::Vector3& vector) noexcept { return Direction::FromVector3(vector); }
inline const Direction& AsDirection(const Engine::Vector3& vector) noexcept { return Direction::FromVector3(vector); }

// (x, 0, z) normalised by the Direction rule (zero only at a length of exactly 0), so that a vertical
// direction flattens to zero.
inline Direction Flattened(const Direction& direction) { return Direction(direction.x, 0.0f, direction.z).normalized(); }

} // namespace Verrin::Common
