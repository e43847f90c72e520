#pragma once
// One value for either kind of simulated body: a rigid body or a link of an articulation. Game code reads
// and drives physics through it, so the same code works on both; each call picks the engine body and
// converts what the articulated body lacks (force modes, the kinematic state of non-root links,
// collision switching).
//
// A body holds a non-owning handle to the engine component plus a flag for its kind, and is passed by
// value. The default value is the empty body. A body is null when its component is absent or destroyed
// (the flag plays no part in that).
//
// Errors: every property and forwarding operation on a body without a component raises
// NullReferenceException, on a destroyed component the engine's NullReferenceException for a destroyed
// object. IsNull, Equals, GetHashCode, the bool conversion, ToString and the TryGet... accessors never fail.
//
// Comparing two bodies goes through Equals(PhysicsBody): C++ has no boxing, so there is no body == body
// operator; == and != compare a body with an engine object or with nullptr.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace Engine {
class RigidBody;
class ArticulationBody;
class SceneObject;
class Transform;
} // namespace Engine

namespace Verrin::Common {

class PhysicsBody {
public:
    PhysicsBody() noexcept = default;
    explicit PhysicsBody(Engine::RigidBody* rigidbody) noexcept;
    explicit PhysicsBody(Engine::ArticulationBody* articulationBody) noexcept;

    // The wrapped component as either kind, whatever the flag says; null when it is gone or of the
    // other kind.
    Engine::RigidBody* rigidbody() const noexcept;
    Engine::ArticulationBody* articulationBody() const noexcept;
    // Succeed only for a live body of that kind (by the flag); on failure the out value is cleared.
    bool TryGetRigidbody(Engine::RigidBody*& rigidbody) const noexcept;
    bool TryGetArticulationBody(Engine::ArticulationBody*& articulationBody) const noexcept;

    // Absent or destroyed.
    bool IsNull() const noexcept { return _component.IsNull(); }
    bool isArticulationBody() const noexcept { return _isArticulationBody; }
    explicit operator bool() const noexcept { return !IsNull(); }

    // The component wrapper contract: the body's scene object and what it carries.
    Engine::SceneObject* gameObject() const;
    Engine::Transform& transform() const;
    const std::string& tag() const;
    Engine::HideFlags hideFlags() const;
    const std::string& name() const;

    // Properties --------------------------------------------------------------------------------------
    Engine::Vector3 velocity() const;
    void SetVelocity(Engine::Vector3 value) const;
    Engine::Vector3 angularVelocity() const;
    void SetAngularVelocity(Engine::Vector3 value) const;
    // Linear and angular damping (an articulated body's linearDamping and angularDamping).
    float drag() const;
    void SetDrag(float value) const;
    float angularDrag() const;
    void SetAngularDrag(float value) const;
    float mass() const;
    void SetMass(float value) const;
    Engine::Vector3 centerOfMass() const;
    void SetCenterOfMass(Engine::Vector3 value) const;
    Engine::Vector3 inertiaTensor() const;
    void SetInertiaTensor(Engine::Vector3 value) const;
    Engine::Quaternion inertiaTensorRotation() const;
    void SetInertiaTensorRotation(Engine::Quaternion value) const;
    float maxAngularVelocity() const;
    void SetMaxAngularVelocity(float value) const;
    float maxDepenetrationVelocity() const;
    void SetMaxDepenetrationVelocity(float value) const;
    float sleepThreshold() const;
    void SetSleepThreshold(float value) const;
    bool useGravity() const;
    void SetUseGravity(bool value) const;
    Engine::LayerMask excludeLayers() const;
    void SetExcludeLayers(Engine::LayerMask value) const;
    Engine::LayerMask includeLayers() const;
    void SetIncludeLayers(Engine::LayerMask value) const;
    // Articulated: reads the immovable flag; a write reaches only the root link and is ignored elsewhere.
    bool isKinematic() const;
    void SetIsKinematic(bool value) const;
    // Articulated: always true; writes are ignored.
    bool detectCollisions() const;
    void SetDetectCollisions(bool value) const;
    // Rigid: always true. Articulated: whether the link is its articulation's root.
    bool isRoot() const;
    // Rigid and non-root links: false. The root: whether the joint forces of the whole articulation
    // number exactly the root's own degrees of freedom.
    bool isInHierarchy() const;
    // The engine's value while the body is simulated (rigid: its object active in the hierarchy;
    // articulated: the component active and enabled), else the local centre of mass through the transform.
    Engine::Vector3 worldCenterOfMass() const;
    // Rigid: the simulated pose (setting teleports the body). Articulated: reads the link's transform;
    // setting teleports the articulation's root, keeping the other half of the link's current pose.
    Engine::Vector3 position() const;
    void SetPosition(Engine::Vector3 value) const;
    Engine::Quaternion rotation() const;
    void SetRotation(Engine::Quaternion value) const;

    // Operations --------------------------------------------------------------------------------------
    // A rigid body takes the mode unchanged (the engine checks it). An articulated body takes a plain
    // force over the next step: Force as is, Acceleration times mass, Impulse over the fixed step,
    // VelocityChange times mass over the fixed step; any other mode raises ArgumentOutOfRangeException
    // ("forceMode") and applies nothing.
    void AddForce(Engine::Vector3 force, Engine::ForceMode forceMode = Engine::ForceMode::Force) const;
    void AddForceAtPosition(Engine::Vector3 force, Engine::Vector3 position,
                            Engine::ForceMode forceMode = Engine::ForceMode::Force) const;
    void AddRelativeForce(Engine::Vector3 force, Engine::ForceMode forceMode = Engine::ForceMode::Force) const;
    void AddTorque(Engine::Vector3 torque, Engine::ForceMode forceMode = Engine::ForceMode::Force) const;
    void AddRelativeTorque(Engine::Vector3 torque, Engine::ForceMode forceMode = Engine::ForceMode::Force) const;

    Engine::Vector3 GetPointVelocity(Engine::Vector3 worldPoint) const;
    Engine::Vector3 GetRelativePointVelocity(Engine::Vector3 relativePoint) const;
    bool IsSleeping() const;
    void ResetCenterOfMass() const;
    void ResetInertiaTensor() const;
    void Sleep() const;
    void WakeUp() const;
    // Articulated: the root teleport, at once. Rigid: the interpolated moves, applied by the next step.
    void Teleport(Engine::Vector3 position, Engine::Quaternion rotation) const;

    // Identity ----------------------------------------------------------------------------------------
    // The component's text ("<object name> (<type>)", "null" once destroyed) when the body was ever given
    // one; otherwise "Verrin.Common.PhysicsBody".
    std::string ToString() const;
    // From the component reference (also for a destroyed one); 0 without one.
    int32_t GetHashCode() const noexcept;
    // Engine equality of the two components (same object, or both gone); the flags are not compared.
    bool Equals(const PhysicsBody& other) const noexcept { return _component == other._component; }
    // False for nullptr and for objects that are not components; else engine equality with the component.
    bool Equals(const Engine::Object* object) const noexcept;

    // A null body and nullptr are equal only to each other; otherwise Equals(object).
    friend bool operator==(const PhysicsBody& body, const Engine::Object* object) noexcept;
    friend bool operator==(const PhysicsBody& body, std::nullptr_t) noexcept { return body.IsNull(); }

private:
    // The live component; raises the errors described above.
    Engine::Component& Require() const;

    Engine::Handle<Engine::Component> _component;
    bool _isArticulationBody = false;
};

} // namespace Verrin::Common
