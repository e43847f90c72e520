#pragma once
// Bends of tracked joints, and the read-only/writable views of one hand's data (the same storage).
#include "engine/math/Quaternion.h"
#include "packages/input/hand-tracking/HandTrackingData.h"

namespace Verrin::Input::HandTrackingDataExtensions {

// The joint's bend in degrees against worldRotation (the previous joint's rotation), about the right
// axis, clamped at 0 (bending backwards is no bend); worldRotation then becomes the joint's rotation,
// so a chain of calls measures each joint against the one before it.
float GetJointLocalSignedAngle(const HandJoint& handJoint, Engine::Quaternion& worldRotation);

// The signed, unclamped bend of jointType against the joint one index lower. The wrist has none and
// throws ArgumentOutOfRangeException.
float GetJointLocalCurlAngle(const HandTrackingDataReadOnly& data, HandJointType jointType);

inline const HandTrackingDataReadOnly& AsReadOnly(const HandTrackingData& data) noexcept { return data; }
// Only for data that a producer made writable and handed out read-only.
inline HandTrackingData& AsWriteable(HandTrackingDataReadOnly& data) noexcept {
    return static_cast<HandTrackingData&>(data);
}

} // namespace Verrin::Input::HandTrackingDataExtensions
