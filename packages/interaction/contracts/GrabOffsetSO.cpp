/*
 * Stores a grab offset's scale only after checking it.
 */
#include "packages/interaction/contracts/GrabOffsetSO.h"

#include "engine/base/Exceptions.h"

namespace Verrin::Interaction::GrabOffset {

void GrabOffsetSO::SetScale(float value) {
    // Written as a negated test so that NaN is refused too.
    if (!(value > 0.0f)) throw Engine::ArgumentOutOfRangeException("value", "A grab offset's scale must be positive.");
    _scale = value;
}

} // namespace Verrin::Interaction::GrabOffset
