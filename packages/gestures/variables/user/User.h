#pragma once
// The user's head, hands and rig as shared variables, made together on first use and read by every
// rule that names them, so that what they compute is computed once per frame whoever reads it. All
// are rig-local except PlaySpace, the rig root's own world pose and scale.
//
// Head, LeftHand, RightHand and PlaySpace refer into the frame's own fields. Height is the frame's
// Height (1.7 m without a history); UpperChestPosition is UserDataUtils' estimate on the frame; Gaze
// is the head's forward axis. Hand(hand) is LeftHand or RightHand, and throws
// ArgumentOutOfRangeException naming "hand" for any other value.
//
// The caches are plain fields and the variables live to the end of the program: main thread only,
// and frames are told apart by timestamp alone here as everywhere.
#include <memory>

#include "packages/common/transforms/Position.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/variables/DynamicVariable.h"
#include "packages/gestures/variables/hands/HandPoseVariable.h"
#include "packages/gestures/variables/transforms/TransformDirectionVariable.h"
#include "packages/gestures/variables/user/UserHeadPoseVariable.h"
#include "packages/gestures/variables/user/UserHeightVariable.h"
#include "packages/gestures/variables/user/UserPlaySpacePoseVariable.h"

namespace Verrin::Gestures {

struct User {
    static const std::shared_ptr<UserHeadPoseVariable>& Head();
    static const std::shared_ptr<HandPoseVariable>& LeftHand();
    static const std::shared_ptr<HandPoseVariable>& RightHand();
    static const std::shared_ptr<UserPlaySpacePoseVariable>& PlaySpace();
    static const std::shared_ptr<UserHeightVariable>& Height();
    static const std::shared_ptr<DynamicVariable<Common::Position>>& UpperChestPosition();
    static const std::shared_ptr<TransformDirectionVariable>& Gaze();

    static const std::shared_ptr<HandPoseVariable>& Hand(Common::Hand hand);
};

} // namespace Verrin::Gestures
