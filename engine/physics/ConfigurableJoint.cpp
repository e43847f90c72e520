#include "engine/physics/ConfigurableJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentTypes.h"

namespace Engine {

namespace {

float NonNegative(float v) { return std::isfinite(v) || v > 0.0f ? std::max(0.0f, v) : 0.0f; }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Detail::JointLayout::Drive ToLayout(const JointDrive& d) {
    return {d.positionSpring, d.positionDamper, d.maximumForce};
}
Detail::JointLayout::Limit ToLayout(const SoftJointLimit& l) { return {l.limit, l.bounciness, l.contactDistance}; }

} // namespace

ConfigurableJoint::ConfigurableJoint() {
    static const bool registered = (ComponentTypes::Register<ConfigurableJoint>(), true);
    (void)registered;
}

ConfigurableJoint::ConfigurableJoint(const ConfigurableJoint& other) = default;

SoftJointLimit ConfigurableJoint::Sanitised(SoftJointLimit value, bool signedLimit) {
    if (!std::isfinite(value.limit)) value.limit = 0.0f;
    if (!signedLimit) value.limit = std::max(0.0f, value.limit);
    value.bounciness = std::isfinite(value.bounciness) ? std::clamp(value.bounciness, 0.0f, 1.0f) : 0.0f;
    value.contactDistance = NonNegative(value.contactDistance);
    return value;
}

SoftJointLimitSpring ConfigurableJoint::Sanitised(SoftJointLimitSpring value) {
    value.spring = NonNegative(value.spring);
    value.damper = NonNegative(value.damper);
    return value;
}

JointDrive ConfigurableJoint::Sanitised(JointDrive value) {
    value.positionSpring = NonNegative(value.positionSpring);
    value.positionDamper = NonNegative(value.positionDamper);
    value.maximumForce = std::isnan(value.maximumForce) ? 0.0f : std::max(0.0f, value.maximumForce);
    return value;
}

void ConfigurableJoint::SetTargetPosition(Vector3 value) {
    if (Finite(value)) _targetPosition = value;
}

void ConfigurableJoint::SetTargetVelocity(Vector3 value) {
    if (Finite(value)) _targetVelocity = value;
}

void ConfigurableJoint::SetTargetRotation(Quaternion value) {
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w))
        _targetRotation = value.normalized();
}

void ConfigurableJoint::SetTargetAngularVelocity(Vector3 value) {
    if (Finite(value)) _targetAngularVelocity = value;
}

void ConfigurableJoint::DescribeLayout(Detail::JointLayout& layout) const {
    for (int k = 0; k < 3; ++k) {
        layout.linear[k] = static_cast<Detail::JointLayout::Motion>(_linear[k]);
        layout.angular[k] = static_cast<Detail::JointLayout::Motion>(_angular[k]);
        layout.linearDrive[k] = ToLayout(_linearDrive[k]);
    }
    layout.linearLimit = ToLayout(_linearLimit);
    layout.linearLimitSpring = _linearLimitSpring.spring;
    layout.linearLimitDamper = _linearLimitSpring.damper;
    layout.lowAngularXLimit = ToLayout(_lowAngularXLimit);
    layout.highAngularXLimit = ToLayout(_highAngularXLimit);
    layout.angularXLimitSpring = _angularXLimitSpring.spring;
    layout.angularXLimitDamper = _angularXLimitSpring.damper;
    layout.angularYLimit = ToLayout(_angularYLimit);
    layout.angularZLimit = ToLayout(_angularZLimit);
    layout.angularYZLimitSpring = _angularYZLimitSpring.spring;
    layout.angularYZLimitDamper = _angularYZLimitSpring.damper;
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
