#pragma once
// Position helpers on plain vectors.
#include "engine/math/Vector3.h"
#include "packages/common/transforms/Position.h"

namespace Verrin::Common {

// The vector's storage viewed as a Position: writes through the view change the vector.
inline Position& AsPosition(Engine::Vector3& vector) noexcept { return Position::FromVector3(vector); }
inline const Position& AsPosition(const Engine::Vector3& vector) noexcept { return Position::FromVector3(vector); }

} // namespace Verrin::Common
