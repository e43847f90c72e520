/*
 * Draws from the engine's shared generator, passing the bounds in stored order.
 */
#include "packages/common/math/RangeExtensions.h"

#include "engine/core/Random.h"

namespace Verrin::Common {

float GetRandom(const Range& range) { return Engine::Random::Range(range.min, range.max); }

} // namespace Verrin::Common
