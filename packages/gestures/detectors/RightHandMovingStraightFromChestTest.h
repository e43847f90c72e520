#pragma once
// The right hand pushed straight out from the chest (DidMoveHandStraightFromChest for the right
// hand), watching "Extendedness", "Velocity" (the hand velocity's magnitude), "MinDistanceFromChest"
// and "Straightness".
#include <memory>

#include "packages/gestures/detectors/ConditionDetectorTest.h"
#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"

namespace Verrin::Gestures {

class RightHandMovingStraightFromChestTest final : public ConditionDetectorTest {
public:
    // The detector judged; null before the first TestState.
    const std::shared_ptr<DidMoveHandStraightFromChest>& Detector() const noexcept { return _detector; }

protected:
    ConditionPtr BuildCondition(IDetectionDebugWriter& debugWriter) override;

private:
    std::shared_ptr<DidMoveHandStraightFromChest> _detector;
};

} // namespace Verrin::Gestures
