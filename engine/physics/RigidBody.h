#pragma once
// A rigid body: makes its object (and the colliders on it and below it, down to the next body) move under
// forces, gravity and contacts. It is simulated while its object is active in the hierarchy.
//
// Pose: position()/rotation() read the simulated pose; setting them teleports the body at once (the
// transform follows after the next step). Setting the transform directly also teleports it (picked up
// before the next step). MovePosition/MoveRotation move it at the next step: a kinematic body then
// moves with the velocity that takes it there, so it pushes dynamic bodies on its way.
//
// Forces and impulses gather until the next step (velocity() does not show them before); kinematic
// bodies ignore them. Damping follows v *= 1 / (1 + drag * dt) per step.
#include <cstdint>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsBodyHost.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

class PhysicsWorld;

namespace Detail {
struct RigidBodyState;
struct PhysicsAccess;
}

class RigidBody final : public Component, public PhysicsBodyHost {
public:
    RigidBody();
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    // Mass in kg; values <= 0 or non-finite are refused with an error in the log. Default 1.
    float mass() const noexcept { return _mass; }
    void SetMass(float value);

    // Centre of mass in the transform's local (unscaled) frame; automatic from the colliders until set.
    Vector3 centerOfMass() const noexcept { return _centerOfMass; }
    void SetCenterOfMass(Vector3 value);
    void ResetCenterOfMass();
    bool automaticCenterOfMass() const noexcept { return _automaticCenterOfMass; }
    void SetAutomaticCenterOfMass(bool value);
    Vector3 worldCenterOfMass() const;

    // Diagonal inertia tensor and the rotation of its axes; automatic from colliders and mass until set.
    // Components must be >= 0 and finite.
    Vector3 inertiaTensor() const noexcept { return _inertiaTensor; }
    void SetInertiaTensor(Vector3 value);
    Quaternion inertiaTensorRotation() const noexcept { return _inertiaTensorRotation; }
    void SetInertiaTensorRotation(Quaternion value);
    void ResetInertiaTensor();
    bool automaticInertiaTensor() const noexcept { return _automaticInertiaTensor; }
    void SetAutomaticInertiaTensor(bool value);

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 value);

    // Linear and angular damping, >= 0 (negative values are clamped to 0). Defaults 0 and 0.05.
    float drag() const noexcept { return _drag; }
    void SetDrag(float value);
    float angularDrag() const noexcept { return _angularDrag; }
    void SetAngularDrag(float value);
    // Angular speed cap in rad/s (default 7); values < 0 are clamped to 0. Held inside each step before
    // the pose moves, whatever the force mode.
    float maxAngularVelocity() const noexcept { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float value);
    // Kept for game code; Bullet's penetration recovery has no per-body cap. Default 1e32.
    float maxDepenetrationVelocity() const noexcept { return _maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float value);

    bool useGravity() const noexcept { return _useGravity; }
    void SetUseGravity(bool value);
    bool isKinematic() const noexcept { return _isKinematic; }
    void SetIsKinematic(bool value);
    // When false the body's colliders touch nothing (queries still see them).
    bool detectCollisions() const noexcept { return _detectCollisions; }
    void SetDetectCollisions(bool value);
    CollisionDetectionMode collisionDetectionMode() const noexcept { return _collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);
    RigidbodyConstraints constraints() const noexcept { return _constraints; }
    void SetConstraints(RigidbodyConstraints value);
    void SetFreezeRotation(bool value);
    bool freezeRotation() const noexcept { return HasFlag(_constraints, RigidbodyConstraints::FreezeRotation); }
    // ArgumentOutOfRangeException ("value") for a mode outside RigidbodyInterpolation.
    RigidbodyInterpolation interpolation() const noexcept { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation value);

    // Layers the body's colliders touch whatever the layer matrix says, and layers they never touch
    // (exclusion wins).
    int32_t includeLayers() const noexcept { return _includeLayers; }
    void SetIncludeLayers(int32_t mask);
    int32_t excludeLayers() const noexcept { return _excludeLayers; }
    void SetExcludeLayers(int32_t mask);

    // Mass-normalised kinetic energy below which the body may fall asleep; starts at
    // Physics::sleepThreshold(). Values < 0 are clamped to 0.
    float sleepThreshold() const noexcept { return _sleepThreshold; }
    void SetSleepThreshold(float value);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    Vector3 position() const;
    void SetPosition(Vector3 value);
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Force and Acceleration act over the next step only (dv = F / m * dt, dv = F * dt); Impulse and
    // VelocityChange are added at the next step whole (dv = F / m, dv = F). Torques alike, through the
    // inertia tensor. ArgumentOutOfRangeException ("mode") for a mode outside ForceMode; non-finite vectors
    // are refused with an error in the log.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A force pushing away from `explosionPosition`, falling off linearly to 0 at `explosionRadius`
    // (radius 0: no falloff), measured to the body's nearest collider point (its centre of mass when it
    // has none); upwardsModifier moves the apparent origin down by that much.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Velocity of the body at a world point, and at a point in the body's local frame.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 relativePoint) const;

    // PhysicsBodyHost ----------------------------------------------------------------------------
    Component& hostComponent() noexcept override { return *this; }
    RigidBody* asRigidBody() noexcept override { return this; }
    btCollisionObject* hostCollisionObject() noexcept override;
    void GetCompoundFrame(Vector3& position, Quaternion& rotation) const override;
    void OnAttachedCollidersChanged() override;
    void SyncFromTransform() override;
    void OnWorldDestroyed() override;
    void PreSimulate(float deltaTime) override;
    void PostSimulate(float deltaTime) override;
    void CapVelocities() noexcept override;
    bool hostIsDynamic() const noexcept override { return !_isKinematic; }
    bool hostDetectsCollisions() const noexcept override { return _detectCollisions; }
    int32_t hostIncludeLayers() const noexcept override { return _includeLayers; }
    int32_t hostExcludeLayers() const noexcept override { return _excludeLayers; }
    bool hostIsSleeping() const noexcept override;
    // True while the transform is a root whose last change was this body's own write-back after a step:
    // then its pose is what Bullet has and its scale is unchanged.
    bool movedOnlyBySimulation() const noexcept;
    Vector3 PreStepPointVelocity(Vector3 worldPoint) const noexcept override;

protected:
    void OnComponentAwake() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct Detail::PhysicsAccess;
    void ApplyMassProperties();
    void ApplyFlags();
    void ApplySleepThresholds();
    void ApplyFactors();
    void ApplyContinuous();
    bool inWorld() const noexcept;

    float _mass = 1.0f;
    Vector3 _centerOfMass = Vector3::zero();
    bool _automaticCenterOfMass = true;
    Vector3 _inertiaTensor = Vector3::one();
    Quaternion _inertiaTensorRotation = Quaternion::identity();
    bool _automaticInertiaTensor = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.0f;
    float _maxDepenetrationVelocity = 1e32f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _detectCollisions = true;
    CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    int32_t _includeLayers = 0;
    int32_t _excludeLayers = 0;
    float _sleepThreshold;
    // Velocities kept while the body is not in the world.
    Vector3 _velocity = Vector3::zero();
    Vector3 _angularVelocity = Vector3::zero();
    std::unique_ptr<Detail::RigidBodyState> _state;
};

} // namespace Engine
