#include "packages/gestures/UserFingerCurlsFrameRecorder.h"

#include "packages/gestures/UserFingerCurlsFrame.h"

namespace Verrin::Gestures {

void UserFingerCurlsFrameRecorder::Record() {
    if (!_userHistory || !_fingerCurlsInput) return;
    UserFingerCurlsFrame& record = _userHistory->GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>();
    bool leftValid = false;
    const Input::FingerCurls& left = _fingerCurlsInput->TryGetState(Input::InputSource::LeftHand, leftValid);
    if (leftValid) record.LeftFingerCurls = left;
    bool rightValid = false;
    const Input::FingerCurls& right = _fingerCurlsInput->TryGetState(Input::InputSource::RightHand, rightValid);
    if (rightValid) record.RightFingerCurls = right;
    record.IsValid = leftValid || rightValid;
}

} // namespace Verrin::Gestures
