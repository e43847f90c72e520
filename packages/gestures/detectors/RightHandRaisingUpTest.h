#pragma once
// The right hand raised palm up (DidRaiseHandUp for the right hand), watching "Hand Raised Amount
// Min", "Hand Raised Amount Max", "Min Velocity" and "Hand Palm Up Similarity".
#include <memory>

#include "packages/gestures/detectors/ConditionDetectorTest.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"

namespace Verrin::Gestures {

class RightHandRaisingUpTest final : public ConditionDetectorTest {
public:
    // The detector judged; null before the first TestState.
    const std::shared_ptr<DidRaiseHandUp>& Detector() const noexcept { return _detector; }

protected:
    ConditionPtr BuildCondition(IDetectionDebugWriter& debugWriter) override;

private:
    std::shared_ptr<DidRaiseHandUp> _detector;
};

} // namespace Verrin::Gestures
