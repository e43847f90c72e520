/*
 * Evaluate always goes through Build, which does nothing once a tree exists, so an early Build
 * never causes a second one.
 */
#include "packages/gestures/detectors/DetectorCondition.h"

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

void DetectorCondition::Build() {
    if (!_finalCondition) _finalCondition = BuildCondition();
}

bool DetectorCondition::Evaluate(const UserFrame& frame) {
    Build();
    return Detail::Input(_finalCondition).Evaluate(frame);
}

} // namespace Verrin::Gestures
