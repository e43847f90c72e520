#pragma once
// The finger curls of both hands in one frame of the body history.
#include "packages/gestures/AdditionalFrameData.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace Verrin::Gestures {

struct UserFingerCurlsFrame : AdditionalFrameData {
    Input::FingerCurls LeftFingerCurls;
    Input::FingerCurls RightFingerCurls;
};

} // namespace Verrin::Gestures
