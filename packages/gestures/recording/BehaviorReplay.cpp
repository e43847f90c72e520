/*
 * Walks a cursor through the recorded frames: NextDelta reads the gap at the cursor and AppendNext
 * moves it on, so a caller asks for the delta before the append it belongs to.
 */
#include "packages/gestures/recording/BehaviorReplay.h"

#include "engine/base/Exceptions.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHandTrackingFrame.h"

namespace Verrin::Gestures {

float BehaviorReplay::NextDelta() const noexcept {
    if (_next == 0 || AtEnd()) return 0.0f;
    // The cursor is at least 1 here, so the earlier index exists. With frames at 0 and 0.0125, the
    // call after the first append gives 0.0125.
    return _recording.Frames[_next].Time - _recording.Frames[_next - 1].Time;
}

const UserFrame& BehaviorReplay::AppendNext(RuntimeUserHistory& history) {
    if (AtEnd()) throw Engine::InvalidOperationException("The recording has no more frames.");
    const RecordedFrame& recorded = _recording.Frames[_next++];
    history.SetHeightWithoutRig(_recording.Height);
    UserFrame poses;
    poses.PlaySpace = recorded.PlaySpace;
    poses.LocalHead = recorded.Head;
    poses.LocalLeft = recorded.Left;
    poses.LocalRight = recorded.Right;
    const UserFrame& frame = history.Append(poses);

    // Fetched after Append, because the current additional frame has to be the one that goes with
    // the poses just stored.
    UserFingerCurlsFrame& curls = history.GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>();
    curls.LeftFingerCurls = recorded.LeftFingerCurls;
    curls.RightFingerCurls = recorded.RightFingerCurls;
    curls.IsValid = true;
    if (_recording.HasHandJoints) {
        UserHandTrackingFrame& joints = history.GetCurrentAdditionalFrameRef<UserHandTrackingFrame>();
        joints.Scale = recorded.HandScale;
        joints.LeftJoints = recorded.LeftJoints;
        joints.RightJoints = recorded.RightJoints;
        joints.IsValid = true;
    }
    return frame;
}

} // namespace Verrin::Gestures
