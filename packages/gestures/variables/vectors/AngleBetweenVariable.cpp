/*
 * Measures how far apart two direction inputs point on a frame, reading both through Detail::Input
 * before Direction::Angle compares the copies.
 */
#include "packages/gestures/variables/vectors/AngleBetweenVariable.h"

#include <utility>

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

AngleBetweenVariable::AngleBetweenVariable(VariablePtr<Common::Direction> a, VariablePtr<Common::Direction> b)
    : _a(std::move(a)), _b(std::move(b)) {}

float AngleBetweenVariable::Compute(const UserFrame& frame) {
    const Common::Direction a = Detail::Input(_a).GetValue(frame);
    const Common::Direction b = Detail::Input(_b).GetValue(frame);
    // (1, 0, 0) against (0, 2, 0) gives 90.
    return Common::Direction::Angle(a, b);
}

} // namespace Verrin::Gestures
