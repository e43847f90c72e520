/*
 * Measures a joint's bend against a reference rotation with one shared angle routine, whose result
 * the chained function clamps and the indexed one returns with its sign.
 */
#include "packages/input/hand-tracking/HandTrackingDataExtensions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/math/Vector3.h"

namespace Verrin::Input::HandTrackingDataExtensions {

namespace {

// The signed angle in degrees from forward to the joint's forward axis seen from reference, about the
// right axis.
float SignedLocalAngle(const HandJoint& joint, const Engine::Quaternion& reference) {
    // Undoing the reference first leaves the joint's own turn: a joint at -20 degrees against one
    // at 10 gives -30.
    const Engine::Quaternion local = Engine::Quaternion::Inverse(reference) * joint.Pose.rotation;
    const Engine::Vector3 forward = Engine::Vector3::forward();
    const Engine::Vector3 v = local * forward;
    const double lengths = static_cast<double>(forward.magnitude()) * static_cast<double>(v.magnitude());
    double angle = 0.0;
    if (lengths >= 1e-15) {
        // Rounding can push the cosine of nearly parallel vectors just past 1, where acos would
        // return NaN.
        const double cosine = std::clamp(static_cast<double>(Engine::Vector3::Dot(forward, v)) / lengths, -1.0, 1.0);
        angle = std::acos(cosine) * (180.0 / 3.14159265358979323846);
    }
    // acos gives no direction, so the cross product's side of the right axis supplies the sign.
    if (Engine::Vector3::Dot(Engine::Vector3::right(), Engine::Vector3::Cross(forward, v)) < 0.0f) angle = -angle;
    return static_cast<float>(angle);
}

} // namespace

float GetJointLocalSignedAngle(const HandJoint& handJoint, Engine::Quaternion& worldRotation) {
    const float angle = SignedLocalAngle(handJoint, worldRotation);
    // Replaced only after measuring, or the joint would be compared with itself and give 0.
    worldRotation = handJoint.Pose.rotation;
    return std::max(angle, 0.0f);
}

float GetJointLocalCurlAngle(const HandTrackingDataReadOnly& data, HandJointType jointType) {
    const int index = static_cast<int>(jointType);
    if (index < 1 || index >= static_cast<int>(HandJointType::Count))
        throw Engine::ArgumentOutOfRangeException("jointType", "The joint has no joint one index lower.");
    return SignedLocalAngle(data.Joints()[index], data.Joints()[index - 1].Pose.rotation);
}

} // namespace Verrin::Input::HandTrackingDataExtensions
