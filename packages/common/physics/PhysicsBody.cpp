/*
 * Gives rigid bodies and articulation bodies one interface. The wrapper holds a handle to the
 * component and a flag for its kind, both set by the constructors. Operations on the body first
 * call Require, which throws when there is no live component, and then pick the kind by the flag:
 * OnEither serves members both kinds offer under the same name, and explicit branches serve the
 * rest. Forces for articulation bodies are converted to plain forces first. The identity functions
 * at the end do without Require and accept an empty or destroyed body.
 */
#include "packages/common/physics/PhysicsBody.h"

#include <functional>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "packages/common/collections/CollectionPools.h"

namespace Verrin::Common {

using Engine::ArticulationBody;
using Engine::Component;
using Engine::ForceMode;
using Engine::Quaternion;
using Engine::RigidBody;
using Engine::Vector3;

namespace {

// These casts are unchecked and valid only when the flag agrees with the component's real type, so
// callers must test _isArticulationBody first.
RigidBody& AsRigid(Component& component) noexcept { return static_cast<RigidBody&>(component); }
ArticulationBody& AsArticulation(Component& component) noexcept { return static_cast<ArticulationBody&>(component); }

// Calls fn with the component as the kind it is, for what both kinds offer under the same name.
template <class Fn>
decltype(auto) OnEither(Component& component, bool isArticulationBody, Fn&& fn) {
    // The generic lambda is compiled for both kinds, and both returns must deduce the same type. A
    // member whose name or type differs between the kinds needs its own branch instead.
    if (isArticulationBody) return fn(AsArticulation(component));
    return fn(AsRigid(component));
}

// The plain force an articulated body takes for a vector given in one of the force modes.
Vector3 ToArticulationForce(const ArticulationBody& body, Vector3 vector, ForceMode forceMode) {
    // With mass 2 and a fixed step of 0.02, a vector of length 3 becomes 3 as Force, 6 as
    // Acceleration, 150 as Impulse and 300 as VelocityChange. The divisions spread a sudden change
    // over one physics step, so the result holds for a force applied during a single step.
    switch (forceMode) {
        case ForceMode::Force: return vector;
        case ForceMode::Acceleration: return vector * body.mass();
        case ForceMode::Impulse: return vector / Engine::Time::fixedDeltaTime();
        case ForceMode::VelocityChange: return vector * body.mass() / Engine::Time::fixedDeltaTime();
    }
    // Reached only by a number cast to ForceMode that matches none of the four cases; the message
    // carries that number.
    throw Engine::ArgumentOutOfRangeException(
        "forceMode", "Specified argument was out of the range of valid values.\nActual value was " +
                         std::to_string(static_cast<int32_t>(forceMode)) + ".");
}

} // namespace

// The flag is set even when the pointer is null, so the kind is known without a component.
PhysicsBody::PhysicsBody(RigidBody* rigidbody) noexcept
    : _component(static_cast<Component*>(rigidbody)), _isArticulationBody(false) {}

PhysicsBody::PhysicsBody(ArticulationBody* articulationBody) noexcept
    : _component(static_cast<Component*>(articulationBody)), _isArticulationBody(true) {}

// Goes by the object's real type, not the flag. An empty, destroyed or articulated body gives null
// instead of an exception.
RigidBody* PhysicsBody::rigidbody() const noexcept { return dynamic_cast<RigidBody*>(_component.Get()); }

ArticulationBody* PhysicsBody::articulationBody() const noexcept {
    return dynamic_cast<ArticulationBody*>(_component.Get());
}

bool PhysicsBody::TryGetRigidbody(RigidBody*& rigidbody) const noexcept {
    Component* component = _component.Get();
    // The flag makes a dynamic_cast unnecessary here. The output is written in every case, so a
    // failed call leaves null and not the caller's old pointer.
    rigidbody = !_isArticulationBody && component != nullptr ? &AsRigid(*component) : nullptr;
    return rigidbody != nullptr;
}

bool PhysicsBody::TryGetArticulationBody(ArticulationBody*& articulationBody) const noexcept {
    Component* component = _component.Get();
    articulationBody = _isArticulationBody && component != nullptr ? &AsArticulation(*component) : nullptr;
    return articulationBody != nullptr;
}

// The gate for access to the component: callers may use the returned reference without a null
// test, but should fetch it anew for each operation, since the component can be destroyed in
// between.
Component& PhysicsBody::Require() const {
    Component* component = _component.Get();
    if (component != nullptr) return *component;
    // A handle that was never assigned and one whose component has died both give null;
    // WasAssigned tells them apart, so only the second case gets the message about destruction.
    if (!_component.WasAssigned()) throw Engine::NullReferenceException();
    throw Engine::NullReferenceException(std::string("The object of type '") +
                                         (_isArticulationBody ? "ArticulationBody" : "RigidBody") +
                                         "' has been destroyed but you are still trying to access it.");
}

// Component wrapper ---------------------------------------------------------------------------------------

Engine::SceneObject* PhysicsBody::gameObject() const { return &Require().sceneObject(); }
Engine::Transform& PhysicsBody::transform() const { return Require().transform(); }
// Tag, hide flags and name are those of the scene object that owns the component.
const std::string& PhysicsBody::tag() const { return Require().sceneObject().tag(); }
Engine::HideFlags PhysicsBody::hideFlags() const { return Require().sceneObject().hideFlags(); }
const std::string& PhysicsBody::name() const { return Require().sceneObject().name(); }

// Properties ------------------------------------------------------------------------------------------------

Vector3 PhysicsBody::velocity() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.velocity(); });
}
// The setters are const because they change the component behind the handle, not the wrapper.
// Copies of a wrapper that hold the same component therefore see the new value.
void PhysicsBody::SetVelocity(Vector3 value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetVelocity(value); });
}
Vector3 PhysicsBody::angularVelocity() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.angularVelocity(); });
}
void PhysicsBody::SetAngularVelocity(Vector3 value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetAngularVelocity(value); });
}
float PhysicsBody::drag() const {
    // Linear damping is the articulation counterpart of drag. The names differ, which rules out
    // OnEither here and in the three drag functions that follow.
    Component& c = Require();
    if (_isArticulationBody) return AsArticulation(c).linearDamping();
    return AsRigid(c).drag();
}
void PhysicsBody::SetDrag(float value) const {
    Component& c = Require();
    if (_isArticulationBody)
        AsArticulation(c).SetLinearDamping(value);
    else
        AsRigid(c).SetDrag(value);
}
float PhysicsBody::angularDrag() const {
    Component& c = Require();
    if (_isArticulationBody) return AsArticulation(c).angularDamping();
    return AsRigid(c).angularDrag();
}
void PhysicsBody::SetAngularDrag(float value) const {
    Component& c = Require();
    if (_isArticulationBody)
        AsArticulation(c).SetAngularDamping(value);
    else
        AsRigid(c).SetAngularDrag(value);
}
float PhysicsBody::mass() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.mass(); });
}
void PhysicsBody::SetMass(float value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetMass(value); });
}
Vector3 PhysicsBody::centerOfMass() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.centerOfMass(); });
}
void PhysicsBody::SetCenterOfMass(Vector3 value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetCenterOfMass(value); });
}
Vector3 PhysicsBody::inertiaTensor() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.inertiaTensor(); });
}
void PhysicsBody::SetInertiaTensor(Vector3 value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetInertiaTensor(value); });
}
Quaternion PhysicsBody::inertiaTensorRotation() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.inertiaTensorRotation(); });
}
void PhysicsBody::SetInertiaTensorRotation(Quaternion value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetInertiaTensorRotation(value); });
}
float PhysicsBody::maxAngularVelocity() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.maxAngularVelocity(); });
}
void PhysicsBody::SetMaxAngularVelocity(float value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetMaxAngularVelocity(value); });
}
float PhysicsBody::maxDepenetrationVelocity() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.maxDepenetrationVelocity(); });
}
void PhysicsBody::SetMaxDepenetrationVelocity(float value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetMaxDepenetrationVelocity(value); });
}
float PhysicsBody::sleepThreshold() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.sleepThreshold(); });
}
void PhysicsBody::SetSleepThreshold(float value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetSleepThreshold(value); });
}
bool PhysicsBody::useGravity() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.useGravity(); });
}
void PhysicsBody::SetUseGravity(bool value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetUseGravity(value); });
}
Engine::LayerMask PhysicsBody::excludeLayers() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.excludeLayers(); });
}
void PhysicsBody::SetExcludeLayers(Engine::LayerMask value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetExcludeLayers(value); });
}
Engine::LayerMask PhysicsBody::includeLayers() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.includeLayers(); });
}
void PhysicsBody::SetIncludeLayers(Engine::LayerMask value) const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.SetIncludeLayers(value); });
}

bool PhysicsBody::isKinematic() const {
    Component& c = Require();
    // An articulation link counts as kinematic when it is immovable.
    if (_isArticulationBody) return AsArticulation(c).immovable();
    return AsRigid(c).isKinematic();
}

void PhysicsBody::SetIsKinematic(bool value) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).SetIsKinematic(value);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    // Only the root link takes the change. On any other link the call does nothing and reports
    // nothing, so isKinematic may still return the old value afterwards.
    if (link.isRoot()) link.SetImmovable(value);
}

bool PhysicsBody::detectCollisions() const {
    Component& c = Require();
    // Reported as true for every live articulation body, without asking the component. Require has
    // already run, so a destroyed one throws instead of answering.
    return _isArticulationBody || AsRigid(c).detectCollisions();
}

void PhysicsBody::SetDetectCollisions(bool value) const {
    Component& c = Require();
    // An articulation body ignores the value, in keeping with the getter's constant true.
    if (!_isArticulationBody) AsRigid(c).SetDetectCollisions(value);
}

bool PhysicsBody::isRoot() const {
    Component& c = Require();
    // A rigid body has no parent link, so it counts as its own root.
    return !_isArticulationBody || AsArticulation(c).isRoot();
}

bool PhysicsBody::isInHierarchy() const {
    Component& c = Require();
    if (!_isArticulationBody) return false;
    ArticulationBody& link = AsArticulation(c);
    // Rigid bodies and links other than the root answer false before any joint data is fetched.
    if (!link.isRoot()) return false;
    std::vector<float>* forces = nullptr;
    const auto borrowed = ListPool<float>::Get(forces);
    // Only the returned count matters, compared with the root's dofCount. The list is there
    // because the call needs somewhere to write, and it is borrowed from the pool to avoid an
    // allocation per query.
    return link.GetJointForces(*forces) == link.dofCount();
}

Vector3 PhysicsBody::worldCenterOfMass() const {
    Component& c = Require();
    if (_isArticulationBody) {
        ArticulationBody& link = AsArticulation(c);
        // The body's own value is used only while the component is active and enabled. Otherwise
        // the local centre is carried through the transform: with an unrotated, unscaled object at
        // (1, 0, 0) and a local centre of (0, 2, 0) the result is (1, 2, 0).
        if (link.isActiveAndEnabled()) return link.worldCenterOfMass();
        return link.transform().TransformPoint(link.centerOfMass());
    }
    RigidBody& body = AsRigid(c);
    // For a rigid body the test looks only at whether the scene object is active in the hierarchy,
    // with the same fallback through the transform.
    if (body.sceneObject().activeInHierarchy()) return body.worldCenterOfMass();
    return body.transform().TransformPoint(body.centerOfMass());
}

Vector3 PhysicsBody::position() const {
    Component& c = Require();
    // Articulation poses are read from the transform, rigid ones from the body itself.
    if (_isArticulationBody) return AsArticulation(c).transform().position();
    return AsRigid(c).position();
}

void PhysicsBody::SetPosition(Vector3 value) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).SetPosition(value);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    // TeleportRoot takes a whole pose, so the current rotation is passed along to keep it
    // unchanged.
    link.TeleportRoot(value, link.transform().rotation());
}

Quaternion PhysicsBody::rotation() const {
    Component& c = Require();
    if (_isArticulationBody) return AsArticulation(c).transform().rotation();
    return AsRigid(c).rotation();
}

void PhysicsBody::SetRotation(Quaternion value) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).SetRotation(value);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    // The mirror image of SetPosition: the current position goes along unchanged.
    link.TeleportRoot(link.transform().position(), value);
}

// Operations ------------------------------------------------------------------------------------------------

void PhysicsBody::AddForce(Vector3 force, ForceMode forceMode) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).AddForce(force, forceMode);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    // The conversion uses the mass and the fixed step at the moment of the call; a later change of
    // either does not affect a force already added.
    link.AddForce(ToArticulationForce(link, force, forceMode));
}

void PhysicsBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode forceMode) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).AddForceAtPosition(force, position, forceMode);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    // Only the force is converted. The position is a point and passes through as it is.
    link.AddForceAtPosition(ToArticulationForce(link, force, forceMode), position);
}

void PhysicsBody::AddRelativeForce(Vector3 force, ForceMode forceMode) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).AddRelativeForce(force, forceMode);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    // The conversion only scales the vector, so it stays in the frame that AddRelativeForce
    // expects.
    link.AddRelativeForce(ToArticulationForce(link, force, forceMode));
}

void PhysicsBody::AddTorque(Vector3 torque, ForceMode forceMode) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).AddTorque(torque, forceMode);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    link.AddTorque(ToArticulationForce(link, torque, forceMode));
}

void PhysicsBody::AddRelativeTorque(Vector3 torque, ForceMode forceMode) const {
    Component& c = Require();
    if (!_isArticulationBody) {
        AsRigid(c).AddRelativeTorque(torque, forceMode);
        return;
    }
    ArticulationBody& link = AsArticulation(c);
    link.AddRelativeTorque(ToArticulationForce(link, torque, forceMode));
}

Vector3 PhysicsBody::GetPointVelocity(Vector3 worldPoint) const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.GetPointVelocity(worldPoint); });
}
Vector3 PhysicsBody::GetRelativePointVelocity(Vector3 relativePoint) const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.GetRelativePointVelocity(relativePoint); });
}
bool PhysicsBody::IsSleeping() const {
    return OnEither(Require(), _isArticulationBody, [&](auto& b) { return b.IsSleeping(); });
}
void PhysicsBody::ResetCenterOfMass() const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.ResetCenterOfMass(); });
}
void PhysicsBody::ResetInertiaTensor() const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.ResetInertiaTensor(); });
}
void PhysicsBody::Sleep() const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.Sleep(); });
}
void PhysicsBody::WakeUp() const {
    OnEither(Require(), _isArticulationBody, [&](auto& b) { b.WakeUp(); });
}

void PhysicsBody::Teleport(Vector3 position, Quaternion rotation) const {
    Component& c = Require();
    if (_isArticulationBody) {
        // Position and rotation go in one call, unlike SetPosition followed by SetRotation, which
        // would teleport twice.
        AsArticulation(c).TeleportRoot(position, rotation);
        return;
    }
    RigidBody& body = AsRigid(c);
    // A rigid body is moved through MovePosition and MoveRotation here, not through the direct
    // setters that SetPosition and SetRotation use.
    body.MovePosition(position);
    body.MoveRotation(rotation);
}

// Identity ----------------------------------------------------------------------------------------------------

std::string PhysicsBody::ToString() const {
    // An empty wrapper gives the type name and a destroyed component gives "null". For a live one,
    // an object named Hand with a component type named RigidBody gives "Hand (RigidBody)".
    if (!_component.WasAssigned()) return "Verrin.Common.PhysicsBody";
    const Component* component = _component.Get();
    if (component == nullptr) return "null";
    return component->sceneObject().name() + " (" + component->typeInfo().name + ")";
}

int32_t PhysicsBody::GetHashCode() const noexcept {
    // Needed as its own case because an empty wrapper has no component identity to hash.
    if (!_component.WasAssigned()) return 0;
    const std::size_t h = std::hash<uint64_t>()(_component.IdentityKey());
    // Folds the upper half into the lower, so 0x0000000100000005 becomes 5 XOR 1 = 4. Widening to
    // 64 bits first keeps the shift by 32 defined where size_t has only 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(h) ^ static_cast<uint32_t>(static_cast<uint64_t>(h) >> 32));
}

bool PhysicsBody::Equals(const Engine::Object* object) const noexcept {
    // The cast gives null for a null object as well as for one that is not a component, and both
    // compare unequal, even to an empty body.
    const auto* component = dynamic_cast<const Component*>(object);
    if (component == nullptr) return false;
    // A destroyed component is compared as null, matching what the handle returns for one. An
    // empty or destroyed body therefore equals any destroyed component.
    return _component.Get() == (component->IsDestroyed() ? nullptr : component);
}

bool operator==(const PhysicsBody& body, const Engine::Object* object) noexcept {
    // Nulls are settled before Equals, which would answer false for a null object even when the
    // body is null too. Two nulls are equal, a single one is not.
    if (body.IsNull() || object == nullptr) return body.IsNull() && object == nullptr;
    return body.Equals(object);
}

} // namespace Verrin::Common
