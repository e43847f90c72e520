/*
 * Passes one measurement from the history to the debug writer for display; the returned value
 * carries no verdict about the hand.
 */
#include "packages/gestures/detectors/HandRaisedAmountTest.h"

#include "engine/base/Exceptions.h"
#include "packages/gestures/UserDataUtils.h"

namespace Verrin::Gestures {

bool HandRaisedAmountTest::TestState(IDetectionDebugWriter& debugWriter) {
    if (!_userHistory) throw Engine::NullReferenceException("The detector test has no body history.");
    debugWriter.Write("Right Hand Raised",
                      UserDataUtils::GetHandRaisedAmount(_userHistory->GetFrame(0.0f), Common::Hand::Right));
    return true;
}

} // namespace Verrin::Gestures
