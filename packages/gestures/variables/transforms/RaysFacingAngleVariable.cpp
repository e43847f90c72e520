/*
 * Combines two look-at angles, one for each ray, into a single measure of mutual facing.
 */
#include "packages/gestures/variables/transforms/RaysFacingAngleVariable.h"

#include <algorithm>
#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

RaysFacingAngleVariable::RaysFacingAngleVariable(VariablePtr<Common::RayData> a, VariablePtr<Common::RayData> b)
    : _a(std::move(a)), _b(std::move(b)) {}

float RaysFacingAngleVariable::Compute(const UserFrame& frame) {
    const Common::RayData a = Detail::Input(_a).GetValue(frame);
    const Common::RayData& b = Detail::Input(_b).GetValue(frame);
    const Common::Direction between = Common::Direction::Between(a.Origin, b.Origin);
    // Taking the larger angle means both rays must face. With a at (0, 0, 0) along (0, 0, 1) and b
    // at (0, 0, 2) along (1, 0, 0), the angles are 0 and 90, so the result is 90.
    return std::max(Common::Direction::Angle(a.Direction, between), Common::Direction::Angle(b.Direction, -between));
}

} // namespace Verrin::Gestures
