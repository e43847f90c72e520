#pragma once
// "Temporal/Delay (Pose)": the value Delay seconds before the judged frame.
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/nodes/temporal/DelayVariableNode.h"

namespace Verrin::Gestures {

class DelayPoseVariableNode final : public DelayVariableNode<Common::PoseData> {
public:
    static constexpr const char* MenuPath = "Temporal/Delay (Pose)";
};

} // namespace Verrin::Gestures
