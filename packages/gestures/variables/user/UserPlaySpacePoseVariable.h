#pragma once
// The rig root's world pose and scale: a reference to the frame's own PlaySpace.
#include "packages/common/transforms/PoseScale.h"
#include "packages/gestures/variables/BaseRefVariable.h"

namespace Verrin::Gestures {

class UserPlaySpacePoseVariable : public BaseRefVariable<Common::PoseScale> {
public:
    UserPlaySpacePoseVariable() = default;

    const Common::PoseScale& GetValue(const UserFrame& frame) override { return frame.PlaySpace; }
};

} // namespace Verrin::Gestures
