#include "packages/gestures/detectors/DetectorCondition.h"

#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

bool DetectorCondition::Evaluate(const UserFrame& frame) {
    if (!_finalCondition) _finalCondition = BuildCondition();
    return Detail::Input(_finalCondition).Evaluate(frame);
}

} // namespace Verrin::Gestures
