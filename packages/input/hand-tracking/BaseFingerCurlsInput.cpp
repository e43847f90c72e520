/*
 * Turns tracked joint rotations into finger curls and keeps the last result for each hand.
 * TryGetState picks the source: the controller methods of the derived class, the stored curls if
 * this frame was already computed, or a new run of Compute. The returned reference points at
 * storage that the next computation overwrites, so a caller that needs old values must copy them.
 */
#include "packages/input/hand-tracking/BaseFingerCurlsInput.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "packages/common/types/Finger.h"
#include "packages/input/hand-tracking/HandJointTypeExtensions.h"
#include "packages/input/hand-tracking/HandTrackingDataExtensions.h"

namespace Verrin::Input {

namespace {

// The zero check guards the division, as a derived class may override MaxCurlAngle. Negative
// angles, a finger bent backwards, give 0.
float Curl(float angle, float maxAngle) {
    if (maxAngle == 0.0f) return 0.0f;
    return std::clamp(angle / maxAngle, 0.0f, 1.0f);
}

} // namespace

const FingerCurls& BaseFingerCurlsInput::TryGetState(InputSource inputSource, bool& isValid) {
    if (_handTrackingInput == nullptr || _handTrackingInput->GetTrackingLevel(inputSource) == HandTrackingLevel::None)
        return TryGetStateController(inputSource, isValid);
    // A reference must be returned even here, so the left curls serve as a filler that isValid =
    // false tells the caller to ignore.
    if (!IsHand(inputSource)) {
        isValid = false;
        return LeftFingerCurls;
    }
    const bool left = inputSource == InputSource::LeftHand;
    double& lastUpdate = left ? _leftLastUpdate : _rightLastUpdate;
    FingerCurls& curls = left ? LeftFingerCurls : RightFingerCurls;
    const double now = Engine::Time::unscaledTimeAsDouble();
    // The time moves on only after a successful computation, so stored curls from this frame are
    // valid, and a request that found invalid joints is tried again within the same frame.
    if (!(now > lastUpdate)) {
        isValid = true;
        return curls;
    }
    bool jointsValid = false;
    const HandTrackingDataReadOnly& data = _handTrackingInput->TryGetData(inputSource, jointsValid);
    if (!jointsValid) {
        isValid = false;
        return curls;
    }
    lastUpdate = now;
    Compute(data.Joints(), curls);
    isValid = true;
    return curls;
}

FingerCurlsTrackingLevel BaseFingerCurlsInput::GetTrackingLevel(InputSource inputSource) const {
    if (_handTrackingInput != nullptr && _handTrackingInput->GetTrackingLevel(inputSource) != HandTrackingLevel::None)
        return FingerCurlsTrackingLevel::Full;
    return GetTrackingLevelController(inputSource);
}

void BaseFingerCurlsInput::Compute(const HandJointsReadOnly& joints, FingerCurls& curls) const {
    using Common::Finger;
    namespace Types = HandJointTypeExtensions;
    const float maxAngle = MaxCurlAngle();
    for (int f = 0; f < static_cast<int>(Finger::Count); ++f) {
        const Finger finger = static_cast<Finger>(f);
        Engine::Quaternion reference = joints[Types::Metacarpal(finger)].Pose.rotation;
        float angle = HandTrackingDataExtensions::GetJointLocalSignedAngle(joints[Types::Proximal(finger)], reference);
        // Types::Intermediate throws for the thumb, so this check is required.
        if (finger != Finger::Thumb)
            angle +=
                HandTrackingDataExtensions::GetJointLocalSignedAngle(joints[Types::Intermediate(finger)], reference);
        angle += HandTrackingDataExtensions::GetJointLocalSignedAngle(joints[Types::Distal(finger)], reference);
        // With the default 235 the thumb divides by 117.5 and the little finger by 211.5; a sum of
        // 117.5 is a full thumb curl but 0.5 for the index finger.
        float divisor = maxAngle;
        if (finger == Finger::Thumb) divisor = maxAngle * 0.5f;
        if (finger == Finger::Little) divisor = maxAngle * 0.9f;
        curls[f] = Curl(angle, divisor);
    }
}

} // namespace Verrin::Input
