#include "packages/gestures/UserHandTrackingFrameRecorder.h"

#include <algorithm>

#include "packages/gestures/UserHandTrackingFrame.h"

namespace Verrin::Gestures {

void UserHandTrackingFrameRecorder::Record() {
    if (!_userHistory || !_handTrackingInput) return;
    UserHandTrackingFrame& record = _userHistory->GetCurrentAdditionalFrameRef<UserHandTrackingFrame>();
    bool leftValid = false;
    const Input::HandTrackingDataReadOnly& left = _handTrackingInput->TryGetData(Input::InputSource::LeftHand, leftValid);
    if (leftValid) static_cast<Input::HandJointsReadOnly&>(record.LeftJoints) = left.Joints();
    bool rightValid = false;
    const Input::HandTrackingDataReadOnly& right =
        _handTrackingInput->TryGetData(Input::InputSource::RightHand, rightValid);
    if (rightValid) static_cast<Input::HandJointsReadOnly&>(record.RightJoints) = right.Joints();
    record.Scale = std::max(left.RootPose().Scale, right.RootPose().Scale);
    record.IsValid = leftValid || rightValid;
}

} // namespace Verrin::Gestures
