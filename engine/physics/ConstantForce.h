#pragma once
// A force and a torque applied to a rigid body at every physics step, in world space and in the frame of
// the component's object, while the component is enabled and its object active.
//
// The body is the rigid body on the component's object or the nearest one above it. On the body's own
// object the force acts at the centre of mass; on an object below the body it acts at that object's
// position, so several of them can lift and tilt one body. Torques turn the body either way. The values
// are continuous forces (as AddForce with ForceMode::Force), applied just before each step, also in steps
// run by Physics::Simulate; a kinematic body, or an object without a body above it, takes nothing.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class RigidBody;

class ConstantForce final : public Behaviour {
public:
    ConstantForce();
    ConstantForce(const ConstantForce& other);
    ~ConstantForce() override;

    // Non-finite vectors are refused with an error in the log (the value is kept).
    Vector3 force() const noexcept { return _force; }
    void SetForce(Vector3 value);
    Vector3 relativeForce() const noexcept { return _relativeForce; }
    void SetRelativeForce(Vector3 value);
    Vector3 torque() const noexcept { return _torque; }
    void SetTorque(Vector3 value);
    Vector3 relativeTorque() const noexcept { return _relativeTorque; }
    void SetRelativeTorque(Vector3 value);

    // The body the forces go to now (null when there is none).
    RigidBody* attachedRigidbody() const;

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    struct Ops;
    void Apply();
    void Unregister() noexcept;

    Vector3 _force = Vector3::zero();
    Vector3 _relativeForce = Vector3::zero();
    Vector3 _torque = Vector3::zero();
    Vector3 _relativeTorque = Vector3::zero();
    bool _registered = false;
};

} // namespace Engine
