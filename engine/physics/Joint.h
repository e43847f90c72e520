#pragma once
// The base of joints. A joint ties the rigid body on its own object to a connected body: a rigid body
// (connectedBody), an articulated link (connectedArticulationBody) or, with neither, a fixed point of the
// world. It acts while its object is active and both bodies are simulated; a joint on an object without
// a rigid body does nothing (an error is logged once).
//
// Frames: `anchor` is in this object's local space; `connectedAnchor` in the connected body's local space
// (world space without one). Both are local points, scale included, read from the transforms at every
// step: a body scaled at run time (a rope segment stretched along its length) carries its anchors with
// it. With autoConfigureConnectedAnchor (the default) the connected anchor is put where the anchor is
// whenever the joint is configured: when it first acts, when the connected body changes and when the
// anchor is set to a new value (set again unchanged, it changes nothing). The joint's axes are this
// object's local axes, and its rest rotation is the two bodies' relative rotation when the joint first
// acts or its connected body changes (not when an anchor moves).
//
// Mass scales multiply the inverse masses (and inverse inertia) of this body (massScale) and of the
// connected body (connectedMassScale) as the joint sees them: a body of smaller scale weighs more to the
// joint and moves less under it, so a scale of 0.00001 on this side makes this body drive the connected
// one. Other contacts see the real masses. The joint's force (for break tests) is the true one. Against
// an articulated link the ratio connectedMassScale / massScale is applied within 1:100 either way.
//
// Between rigid bodies each step starts from most of the last step's joint impulses, so that a chain
// carrying a heavy load (a rope of light segments holding a bucket) holds within a centimetre or two
// of each joint.
//
// With enableCollision false (the default) the two joined bodies do not touch each other. A joint whose
// force in a step exceeds breakForce, or whose torque exceeds breakTorque, breaks: it stops acting at
// once and is destroyed at the end of the frame (handles to it read as null).
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

class RigidBody;
class ArticulationBody;

namespace Detail {

struct JointState;

// What each axis of a joint allows, as the solver reads it. Linear values in metres, angular limits in
// degrees, angular velocities in radians per second.
struct JointLayout {
    enum Motion : int32_t { Locked = 0, Limited = 1, Free = 2 };
    struct Drive {
        float spring = 0.0f;
        float damper = 0.0f;
        float maximumForce = std::numeric_limits<float>::max();
    };
    struct Limit {
        float limit = 0.0f;
        float bounciness = 0.0f;
        float contactDistance = 0.0f;
    };
    Motion linear[3] = {Free, Free, Free};
    Motion angular[3] = {Free, Free, Free};
    Limit linearLimit;
    float linearLimitSpring = 0.0f;
    float linearLimitDamper = 0.0f;
    Limit lowAngularXLimit;
    Limit highAngularXLimit;
    float angularXLimitSpring = 0.0f;
    float angularXLimitDamper = 0.0f;
    Limit angularYLimit;
    Limit angularZLimit;
    float angularYZLimitSpring = 0.0f;
    float angularYZLimitDamper = 0.0f;
    Drive linearDrive[3];
    Drive angularDrive[3];
    Vector3 targetPosition;
    Vector3 targetVelocity;
    Quaternion targetRotation = Quaternion::identity();
    Vector3 targetAngularVelocity;
    bool configuredInWorldSpace = false;
};

// The joints' part of every physics step (driven by the articulation step hooks).
struct JointSystem {
    static void BeforeStep(float deltaTime);
    static void AfterStep(float deltaTime);
};

} // namespace Detail

class Joint : public Component {
public:
    ~Joint() override;

    // Setting one kind of connected body clears the other; null connects to the world at the connected
    // anchor. A body on the joint's own object is refused with an error in the log. When the connected
    // body is destroyed, the joint holds its body to the world where the connection was (the connected
    // anchor becomes that world point).
    RigidBody* connectedBody() const noexcept;
    void SetConnectedBody(RigidBody* body);
    ArticulationBody* connectedArticulationBody() const noexcept;
    void SetConnectedArticulationBody(ArticulationBody* body);

    Vector3 anchor() const noexcept { return _anchor; }
    void SetAnchor(Vector3 value);
    Vector3 connectedAnchor() const noexcept { return _connectedAnchor; }
    void SetConnectedAnchor(Vector3 value);
    bool autoConfigureConnectedAnchor() const noexcept { return _autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value);

    // > 0 and finite; other values are refused with an error in the log. Defaults 1. A change acts from
    // the next step.
    float massScale() const noexcept { return _massScale; }
    void SetMassScale(float value);
    float connectedMassScale() const noexcept { return _connectedMassScale; }
    void SetConnectedMassScale(float value);

    bool enableCollision() const noexcept { return _enableCollision; }
    void SetEnableCollision(bool value) noexcept { _enableCollision = value; }
    // Newtons and newton metres; infinite by default. Negative values are taken as 0.
    float breakForce() const noexcept { return _breakForce; }
    void SetBreakForce(float value);
    float breakTorque() const noexcept { return _breakTorque; }
    void SetBreakTorque(float value);
    // Kept for game code; the solver has no preprocessing pass to switch off.
    bool enablePreprocessing() const noexcept { return _enablePreprocessing; }
    void SetEnablePreprocessing(bool value) noexcept { _enablePreprocessing = value; }

protected:
    Joint();
    Joint(const Joint& other);

    void OnComponentEnable() override;
    void OnComponentDisable() override;

    // The motion each axis allows, its limits and drives.
    virtual void DescribeLayout(Detail::JointLayout& layout) const = 0;

private:
    friend struct Detail::JointSystem;
    void Reconfigure() noexcept;
    bool RefusedAsOwnBody(const Component* body);

    Handle<RigidBody> _connectedBody;
    Handle<ArticulationBody> _connectedArticulationBody;
    Vector3 _anchor = Vector3::zero();
    Vector3 _connectedAnchor = Vector3::zero();
    bool _autoConfigureConnectedAnchor = true;
    float _massScale = 1.0f;
    float _connectedMassScale = 1.0f;
    bool _enableCollision = false;
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    bool _enablePreprocessing = true;
    std::unique_ptr<Detail::JointState> _state;
};

} // namespace Engine
