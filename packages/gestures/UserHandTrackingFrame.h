#pragma once
// The tracked joints of both hands in one frame of the body history, and the larger hand scale.
#include "packages/gestures/AdditionalFrameData.h"
#include "packages/input/hand-tracking/HandJoints.h"

namespace Verrin::Gestures {

struct UserHandTrackingFrame : AdditionalFrameData {
    float Scale = 0.0f;
    Input::HandJoints LeftJoints;
    Input::HandJoints RightJoints;
};

} // namespace Verrin::Gestures
