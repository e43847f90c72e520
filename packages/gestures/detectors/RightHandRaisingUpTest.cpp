/*
 * Builds the right-hand raise detector, has four of its float variables watched and returns it as
 * the condition.
 */
#include "packages/gestures/detectors/RightHandRaisingUpTest.h"

namespace Verrin::Gestures {

// A second run against the same writer would watch these labels twice, which the writer forbids.
ConditionPtr RightHandRaisingUpTest::BuildCondition(IDetectionDebugWriter& debugWriter) {
    auto detector = std::make_shared<DidRaiseHandUp>(Common::Hand::Right);
    detector->Build();
    debugWriter.Watch("Hand Raised Amount Min", detector->HandRaisedAmountMin());
    debugWriter.Watch("Hand Raised Amount Max", detector->HandRaisedAmountMax());
    debugWriter.Watch("Min Velocity", detector->MinVelocity());
    debugWriter.Watch("Hand Palm Up Similarity", detector->HandPalmUpSimilarity());
    _detector = detector;
    return detector;
}

} // namespace Verrin::Gestures
