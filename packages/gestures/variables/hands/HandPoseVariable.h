#pragma once
// A hand's pose: a reference to the frame's own LocalLeft or LocalRight (rig-local), the hand chosen
// by the hand variable on that frame. A hand other than Left or Right throws
// ArgumentOutOfRangeException naming "hand".
#include "packages/common/transforms/PoseData.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class HandPoseVariable : public BaseRefVariable<Common::PoseData> {
public:
    explicit HandPoseVariable(VariablePtr<Common::Hand> hand);

    const Common::PoseData& GetValue(const UserFrame& frame) override;

private:
    VariablePtr<Common::Hand> _hand;
};

} // namespace Verrin::Gestures
