/*
 * Checks and stores the settings of a six-axis joint, then copies them into the layout from which
 * the solver rows are built. Setters for limits, springs and drives go through the Assign
 * overloads, which store a value whole or log an error and keep the old one; the target setters
 * drop non-finite values without a log. The joint system asks for the layout in each step the
 * joint takes part in, so a changed setting acts from the next step.
 */
#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

namespace {

bool FiniteNonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

void Refuse(const char* setter, const char* what, const ConfigurableJoint& joint) {
    Log::Error(std::string("ConfigurableJoint.") + setter + ": " + what +
                   " must be finite and not negative; the value was ignored.",
               &joint);
}

Detail::JointLayout::Drive ToLayout(const JointDrive& d) {
    return {d.positionSpring, d.positionDamper, d.maximumForce};
}
Detail::JointLayout::Limit ToLayout(const SoftJointLimit& l) { return {l.limit, l.bounciness, l.contactDistance}; }

} // namespace

ConfigurableJoint::ConfigurableJoint() {
    // The static's initialiser runs once, at the first default construction; later joints skip the
    // registration.
    static const bool registered = (ComponentTypes::Register<ConfigurableJoint>(), true);
    (void)registered;
}

ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& other) = default;

void ConfigurableJoint::Assign(SoftJointLimit& field, SoftJointLimit value, bool signedLimit, const char* setter) {
    const bool finite =
        std::isfinite(value.limit) && std::isfinite(value.bounciness) && std::isfinite(value.contactDistance);
    // Only the angular X limits come with signedLimit, since the twist range may lie wholly on one
    // side of rest, such as -40 to -10 degrees.
    if (!finite || (!signedLimit && value.limit < 0.0f) || value.bounciness < 0.0f || value.contactDistance < 0.0f) {
        Refuse(setter, "limits", *this);
        return;
    }
    value.bounciness = std::min(value.bounciness, 1.0f);
    field = value;
}

void ConfigurableJoint::Assign(SoftJointLimitSpring& field, const SoftJointLimitSpring& value, const char* setter) {
    if (!FiniteNonNegative(value.spring) || !FiniteNonNegative(value.damper)) {
        Refuse(setter, "springs and dampers", *this);
        return;
    }
    field = value;
}

void ConfigurableJoint::Assign(JointDrive& field, const JointDrive& value, const char* setter) {
    // The negated comparison refuses a NaN force but lets infinity through, which ImpulseBound
    // turns into a drive without a cap, as it does the default.
    if (!FiniteNonNegative(value.positionSpring) || !FiniteNonNegative(value.positionDamper) ||
        !(value.maximumForce >= 0.0f)) {
        Refuse(setter, "drives", *this);
        return;
    }
    field = value;
}

void ConfigurableJoint::SetTargetPosition(Vector3 value) {
    if (IsFinite(value)) _targetPosition = value;
}

void ConfigurableJoint::SetTargetVelocity(Vector3 value) {
    if (IsFinite(value)) _targetVelocity = value;
}

void ConfigurableJoint::SetTargetRotation(Quaternion value) {
    if (IsFinite(value))
        _targetRotation = value.normalized();
}

void ConfigurableJoint::SetTargetAngularVelocity(Vector3 value) {
    if (IsFinite(value)) _targetAngularVelocity = value;
}

void ConfigurableJoint::DescribeLayout(Detail::JointLayout& layout) const {
    for (int k = 0; k < 3; ++k) {
        // The casts carry the number over unchanged, so both enums must give Locked, Limited and
        // Free the same values.
        layout.linear[k] = static_cast<Detail::JointLayout::Motion>(_linear[k]);
        layout.angular[k] = static_cast<Detail::JointLayout::Motion>(_angular[k]);
        layout.linearDrive[k] = ToLayout(_linearDrive[k]);
    }
    layout.linearLimit = ToLayout(_linearLimit);
    layout.linearLimitSpring = _linearLimitSpring.spring;
    layout.linearLimitDamper = _linearLimitSpring.damper;
    // The two may come in either order: BuildRows takes the smaller as the lower bound, so 30 and
    // -10 give a range of -10 to 30 degrees.
    layout.lowAngularXLimit = ToLayout(_lowAngularXLimit);
    layout.highAngularXLimit = ToLayout(_highAngularXLimit);
    layout.angularXLimitSpring = _angularXLimitSpring.spring;
    layout.angularXLimitDamper = _angularXLimitSpring.damper;
    layout.angularYLimit = ToLayout(_angularYLimit);
    layout.angularZLimit = ToLayout(_angularZLimit);
    layout.angularYZLimitSpring = _angularYZLimitSpring.spring;
    layout.angularYZLimitDamper = _angularYZLimitSpring.damper;
    // Axes that share a drive are still capped one by one: with a maximumForce of 10, Y and Z
    // together can reach a torque of about 14.1.
    if (_rotationDriveMode == RotationDriveMode::Slerp) {
        for (int k = 0; k < 3; ++k) layout.angularDrive[k] = ToLayout(_slerpDrive);
    } else {
        layout.angularDrive[0] = ToLayout(_angularXDrive);
        layout.angularDrive[1] = ToLayout(_angularYZDrive);
        layout.angularDrive[2] = ToLayout(_angularYZDrive);
    }
    layout.targetPosition = _targetPosition;
    layout.targetVelocity = _targetVelocity;
    layout.targetRotation = _targetRotation;
    layout.targetAngularVelocity = _targetAngularVelocity;
    layout.configuredInWorldSpace = _configuredInWorldSpace;
}

} // namespace Engine
