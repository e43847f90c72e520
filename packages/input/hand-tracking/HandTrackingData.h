#pragma once
// One hand's tracking: the root pose in the tracking space (with the hand's uniform scale; a joint's
// tracking-space position is the root pose applied to it), the joints relative to that root, and
// whether the hand is tracked. HandTrackingDataReadOnly is the read-only view of the same storage.
#include "packages/common/transforms/PoseScale.h"
#include "packages/input/hand-tracking/HandJoints.h"

namespace Verrin::Input {

class HandTrackingDataReadOnly {
public:
    const Common::PoseScale& RootPose() const noexcept { return _rootPose; }
    const HandJointsReadOnly& Joints() const noexcept { return _joints; }
    bool IsTracked() const noexcept { return _isTracked; }

protected:
    Common::PoseScale _rootPose;
    HandJoints _joints;
    bool _isTracked = false;
};

class HandTrackingData : public HandTrackingDataReadOnly {
public:
    using HandTrackingDataReadOnly::Joints;
    using HandTrackingDataReadOnly::RootPose;
    Common::PoseScale& RootPose() noexcept { return _rootPose; }
    HandJoints& Joints() noexcept { return _joints; }
    void SetIsTracked(bool isTracked) noexcept { _isTracked = isTracked; }
};

} // namespace Verrin::Input
