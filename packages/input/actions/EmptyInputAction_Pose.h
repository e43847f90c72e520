#pragma once
// A pose action with nothing behind it: every source untracked (identity pose, lost tracking), never
// notifies, so it keeps no history and its throw estimate is zero.
#include "packages/input/actions/Base_InputAction_Pose.h"

namespace Verrin::Input {

class EmptyInputAction_Pose final : public Base_InputAction_Pose {
public:
    Common::PoseData GetState(InputSource) const override { return Common::PoseData::IdentityLostTracking(); }
    bool IsTracked(InputSource) const override { return false; }
    InputSource LastSource() const override { return InputSource::None; }
};

} // namespace Verrin::Input
