#pragma once
// A joint whose six axes are each locked, limited or free, with spring drives toward a target pose.
//
// Axes: X, Y, Z are this object's local axes (world axes with configuredInWorldSpace). The linear
// position is this object's anchor relative to the connected anchor along those axes; the angular
// position is this object's rotation since the joint's rest pose, as a rotation vector about them
// (angular X is the twist, Y and Z the swings).
//
// Limits: the limited linear axes together keep the anchors within linearLimit.limit of each other;
// angular X stays between lowAngularXLimit and highAngularXLimit, Y and Z within +-angularYLimit and
// +-angularZLimit (degrees). A limit with a spring > 0 is soft (spring and damper beyond the limit);
// bounciness (0..1) makes a hard limit bounce; contactDistance makes it act that far before it is reached.
//
// Drives (on axes that are not locked) pull with spring * (target - position) + damper * (targetVelocity
// - velocity), capped at maximumForce, solved implicitly. Linear: xDrive, yDrive, zDrive toward
// targetPosition and targetVelocity. Angular toward targetRotation (the rotation since rest to reach) and
// targetAngularVelocity (rad/s): angularXDrive on X and angularYZDrive on Y and Z (XYAndZ), or slerpDrive
// on all three (Slerp).
//
// Projection settings are kept for game code; the solver corrects drift on its own.
#include <cstdint>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"

namespace Engine {

enum class ConfigurableJointMotion : int32_t {
    Locked = 0,
    Limited = 1,
    Free = 2,
};

enum class RotationDriveMode : int32_t {
    XYAndZ = 0,
    Slerp = 1,
};

enum class JointProjectionMode : int32_t {
    None = 0,
    PositionAndRotation = 1,
};

struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = std::numeric_limits<float>::max();
};

struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

struct SoftJointLimitSpring {
    float spring = 0.0f;
    float damper = 0.0f;
};

class ConfigurableJoint final : public Joint {
public:
    ConfigurableJoint();
    ConfigurableJoint(const ConfigurableJoint& other);

    ConfigurableJointMotion xMotion() const noexcept { return _linear[0]; }
    ConfigurableJointMotion yMotion() const noexcept { return _linear[1]; }
    ConfigurableJointMotion zMotion() const noexcept { return _linear[2]; }
    void SetXMotion(ConfigurableJointMotion value) noexcept { _linear[0] = value; }
    void SetYMotion(ConfigurableJointMotion value) noexcept { _linear[1] = value; }
    void SetZMotion(ConfigurableJointMotion value) noexcept { _linear[2] = value; }
    ConfigurableJointMotion angularXMotion() const noexcept { return _angular[0]; }
    ConfigurableJointMotion angularYMotion() const noexcept { return _angular[1]; }
    ConfigurableJointMotion angularZMotion() const noexcept { return _angular[2]; }
    void SetAngularXMotion(ConfigurableJointMotion value) noexcept { _angular[0] = value; }
    void SetAngularYMotion(ConfigurableJointMotion value) noexcept { _angular[1] = value; }
    void SetAngularZMotion(ConfigurableJointMotion value) noexcept { _angular[2] = value; }

    // Limits: a negative limit (but for the signed angular X limits), contact distance or bounciness, or
    // a value that is not finite, is refused with an error in the log and the setting is kept;
    // bounciness above 1 is taken as 1. Springs and dampers alike must be finite and not negative.
    const SoftJointLimit& linearLimit() const noexcept { return _linearLimit; }
    void SetLinearLimit(const SoftJointLimit& value) { Assign(_linearLimit, value, false, "SetLinearLimit"); }
    const SoftJointLimitSpring& linearLimitSpring() const noexcept { return _linearLimitSpring; }
    void SetLinearLimitSpring(const SoftJointLimitSpring& value) {
        Assign(_linearLimitSpring, value, "SetLinearLimitSpring");
    }
    const SoftJointLimit& lowAngularXLimit() const noexcept { return _lowAngularXLimit; }
    void SetLowAngularXLimit(const SoftJointLimit& value) {
        Assign(_lowAngularXLimit, value, true, "SetLowAngularXLimit");
    }
    const SoftJointLimit& highAngularXLimit() const noexcept { return _highAngularXLimit; }
    void SetHighAngularXLimit(const SoftJointLimit& value) {
        Assign(_highAngularXLimit, value, true, "SetHighAngularXLimit");
    }
    const SoftJointLimitSpring& angularXLimitSpring() const noexcept { return _angularXLimitSpring; }
    void SetAngularXLimitSpring(const SoftJointLimitSpring& value) {
        Assign(_angularXLimitSpring, value, "SetAngularXLimitSpring");
    }
    const SoftJointLimit& angularYLimit() const noexcept { return _angularYLimit; }
    void SetAngularYLimit(const SoftJointLimit& value) { Assign(_angularYLimit, value, false, "SetAngularYLimit"); }
    const SoftJointLimit& angularZLimit() const noexcept { return _angularZLimit; }
    void SetAngularZLimit(const SoftJointLimit& value) { Assign(_angularZLimit, value, false, "SetAngularZLimit"); }
    const SoftJointLimitSpring& angularYZLimitSpring() const noexcept { return _angularYZLimitSpring; }
    void SetAngularYZLimitSpring(const SoftJointLimitSpring& value) {
        Assign(_angularYZLimitSpring, value, "SetAngularYZLimitSpring");
    }

    // Drives: springs and dampers must be finite and not negative, the maximum force not negative (an
    // infinite one does not cap); other values are refused with an error in the log.
    const JointDrive& xDrive() const noexcept { return _linearDrive[0]; }
    const JointDrive& yDrive() const noexcept { return _linearDrive[1]; }
    const JointDrive& zDrive() const noexcept { return _linearDrive[2]; }
    void SetXDrive(const JointDrive& value) { Assign(_linearDrive[0], value, "SetXDrive"); }
    void SetYDrive(const JointDrive& value) { Assign(_linearDrive[1], value, "SetYDrive"); }
    void SetZDrive(const JointDrive& value) { Assign(_linearDrive[2], value, "SetZDrive"); }
    const JointDrive& angularXDrive() const noexcept { return _angularXDrive; }
    void SetAngularXDrive(const JointDrive& value) { Assign(_angularXDrive, value, "SetAngularXDrive"); }
    const JointDrive& angularYZDrive() const noexcept { return _angularYZDrive; }
    void SetAngularYZDrive(const JointDrive& value) { Assign(_angularYZDrive, value, "SetAngularYZDrive"); }
    const JointDrive& slerpDrive() const noexcept { return _slerpDrive; }
    void SetSlerpDrive(const JointDrive& value) { Assign(_slerpDrive, value, "SetSlerpDrive"); }
    RotationDriveMode rotationDriveMode() const noexcept { return _rotationDriveMode; }
    void SetRotationDriveMode(RotationDriveMode value) noexcept { _rotationDriveMode = value; }

    Vector3 targetPosition() const noexcept { return _targetPosition; }
    void SetTargetPosition(Vector3 value);
    Vector3 targetVelocity() const noexcept { return _targetVelocity; }
    void SetTargetVelocity(Vector3 value);
    Quaternion targetRotation() const noexcept { return _targetRotation; }
    void SetTargetRotation(Quaternion value);
    Vector3 targetAngularVelocity() const noexcept { return _targetAngularVelocity; }
    void SetTargetAngularVelocity(Vector3 value);
    bool configuredInWorldSpace() const noexcept { return _configuredInWorldSpace; }
    void SetConfiguredInWorldSpace(bool value) noexcept { _configuredInWorldSpace = value; }

    JointProjectionMode projectionMode() const noexcept { return _projectionMode; }
    void SetProjectionMode(JointProjectionMode value) noexcept { _projectionMode = value; }
    float projectionDistance() const noexcept { return _projectionDistance; }
    void SetProjectionDistance(float value) noexcept { _projectionDistance = value; }
    float projectionAngle() const noexcept { return _projectionAngle; }
    void SetProjectionAngle(float value) noexcept { _projectionAngle = value; }

protected:
    void DescribeLayout(Detail::JointLayout& layout) const override;

private:
    void Assign(SoftJointLimit& field, SoftJointLimit value, bool signedLimit, const char* setter);
    void Assign(SoftJointLimitSpring& field, const SoftJointLimitSpring& value, const char* setter);
    void Assign(JointDrive& field, const JointDrive& value, const char* setter);

    ConfigurableJointMotion _linear[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free};
    ConfigurableJointMotion _angular[3] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                           ConfigurableJointMotion::Free};
    SoftJointLimit _linearLimit;
    SoftJointLimitSpring _linearLimitSpring;
    SoftJointLimit _lowAngularXLimit;
    SoftJointLimit _highAngularXLimit;
    SoftJointLimitSpring _angularXLimitSpring;
    SoftJointLimit _angularYLimit;
    SoftJointLimit _angularZLimit;
    SoftJointLimitSpring _angularYZLimitSpring;
    JointDrive _linearDrive[3];
    JointDrive _angularXDrive;
    JointDrive _angularYZDrive;
    JointDrive _slerpDrive;
    RotationDriveMode _rotationDriveMode = RotationDriveMode::XYAndZ;
    Vector3 _targetPosition = Vector3::zero();
    Vector3 _targetVelocity = Vector3::zero();
    Quaternion _targetRotation = Quaternion::identity();
    Vector3 _targetAngularVelocity = Vector3::zero();
    bool _configuredInWorldSpace = false;
    JointProjectionMode _projectionMode = JointProjectionMode::None;
    float _projectionDistance = 0.1f;
    float _projectionAngle = 180.0f;
};

} // namespace Engine
