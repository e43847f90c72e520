#pragma once
// The hand-joint record of a frame and its joints in the space a node asks for.
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/math/Pose.h"
#include "packages/common/transforms/PoseScale.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/UserFrameExtensions.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/gestures/nodes/user/SpaceType.h"

namespace Verrin::Gestures::Detail {

// The frame's valid hand-joint record; null when it has none.
inline const UserHandTrackingFrame* ValidHandTracking(const UserFrame& frame) {
    bool isValid = false;
    const UserHandTrackingFrame& record = AdditionalFrameDataExtensions::TryGetAdditionalData<UserHandTrackingFrame>(frame, isValid);
    return isValid ? &record : nullptr;
}

// The right hand's joints when hand is Right, else the left's.
inline const Input::HandJoints& JointsOf(const UserHandTrackingFrame& record, Common::Hand hand) {
    return hand == Common::Hand::Right ? record.RightJoints : record.LeftJoints;
}

// A joint pose recorded relative to the hand, as it is (Hand) or in user space (User: placed by the
// frame's pose of the hand and the record's scale). ArgumentOutOfRangeException for another space.
inline Engine::Pose JointInSpace(const Engine::Pose& joint, SpaceType space, const UserFrame& frame,
                                 const UserHandTrackingFrame& record, Common::Hand hand) {
    switch (space) {
    case SpaceType::Hand: return joint;
    case SpaceType::User: {
        const Common::PoseData& handPose = UserFrameExtensions::GetPose(frame, hand);
        const Common::PoseScale parent(handPose.Position, handPose.Rotation, record.Scale);
        Engine::Pose result;
        parent.LocalToWorld(joint, result);
        return result;
    }
    }
    throw Engine::ArgumentOutOfRangeException("Space", "The space " + std::to_string(static_cast<int>(space)) +
                                                           " is neither Hand nor User.");
}

} // namespace Verrin::Gestures::Detail
