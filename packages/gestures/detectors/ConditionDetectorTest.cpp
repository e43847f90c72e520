/*
 * Evaluates a condition supplied by the subclass, creating it on demand.
 */
#include "packages/gestures/detectors/ConditionDetectorTest.h"

#include "engine/base/Exceptions.h"
#include "packages/gestures/detail/RuleInput.h"

namespace Verrin::Gestures {

bool ConditionDetectorTest::TestState(IDetectionDebugWriter& debugWriter) {
    // Checked before the build, so a call without a history registers nothing with the writer.
    if (!_userHistory) throw Engine::NullReferenceException("The detector test has no body history.");
    if (!_condition) _condition = BuildCondition(debugWriter);
    return Detail::Input(_condition).Evaluate(_userHistory->GetFrame(0.0f));
}

} // namespace Verrin::Gestures
