#pragma once
// The head's pose: a reference to the frame's own LocalHead (rig-local).
#include "packages/common/transforms/PoseData.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class UserHeadPoseVariable : public BaseRefVariable<Common::PoseData> {
public:
    UserHeadPoseVariable() = default;

    const Common::PoseData& GetValue(const UserFrame& frame) override { return frame.LocalHead; }
};

} // namespace Verrin::Gestures
