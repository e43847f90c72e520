/*
 * Ties the stored field names of the physics components to the getters and setters that read and
 * write them, so that scene and template files can carry them. Each table is built as one chain of
 * Field calls that takes effect at its closing Register. Derived components name their base table
 * through Base and add just their own fields. Enumerations, flags and nested structs pass an
 * explicit codec, and layer masks go through a pair of adapters. The four Register functions carry
 * no guard of their own, so RegisterPhysicsFieldTables is the one way in and runs them once.
 */
#include "engine/physics/PhysicsFieldTables.h"

#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

namespace {

// Masks are stored as plain integers on the bodies; files give them as masks (a value or layer names).
template <class T>
auto MaskGetter(int32_t (T::*get)() const noexcept) {
    // The member pointer is captured by value, because the returned lambda outlives this call and
    // is kept in a table; a reference to the parameter would dangle. The parameter type spells out
    // const noexcept, so a getter that loses its noexcept no longer matches and the registration
    // stops compiling.
    return [get](const T& body) { return LayerMask((body.*get)()); };
}
// Reverse of MaskGetter: gives the builder a setter that takes a LayerMask although the
// component's own setter takes an int32_t. The two are used as a pair on the same field, so that
// what is read and what is written have the same type.
template <class T>
auto MaskSetter(void (T::*set)(int32_t)) {
    // Only the raw bits reach the component. A mask of layers 0 and 2 has the value 1 + 4 = 5, so
    // the body's setter receives 5, and MaskGetter later wraps that same 5 in a LayerMask again.
    return [set](T& body, LayerMask mask) { (body.*set)(mask.value); };
}

// Builds the name-to-value codec for one degree of freedom's lock. It returns a new codec on each
// call, and the six lock fields of the articulation body each call it, so a name added here
// becomes available to all of them. The strings are what files contain: renaming an enumerator in
// C++ is harmless, while changing a string stops matching files already written.
ValueCodec<ArticulationDofLock> DofLocks() {
    return Codecs::Enum<ArticulationDofLock>({{"LockedMotion", ArticulationDofLock::LockedMotion},
                                              {"LimitedMotion", ArticulationDofLock::LimitedMotion},
                                              {"FreeMotion", ArticulationDofLock::FreeMotion}});
}

// Registers the shared collider table first, then the tables that build on it. Keep that order
// when adding a shape: its Base call refers to the Collider table, which should exist by then.
void RegisterColliders() {
    // Fields common to the collider kinds below. A field added here reaches the box, sphere,
    // capsule, mesh and character controller tables through their Base call, so it must not be
    // repeated in them.
    FieldTableBuilder<Collider>("Engine.Collider")
        .Field("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Field("contactOffset", &Collider::contactOffset, &Collider::SetContactOffset)
        .Field("sharedMaterial", &Collider::sharedMaterial, &Collider::SetSharedMaterial)
        .Register();
    FieldTableBuilder<BoxCollider>("Engine.BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Field("size", &BoxCollider::size, &BoxCollider::SetSize)
        .Register();
    FieldTableBuilder<SphereCollider>("Engine.SphereCollider")
        .Base<Collider>()
        .Field("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Field("radius", &SphereCollider::radius, &SphereCollider::SetRadius)
        .Register();
    // The direction field is given without a codec, unlike the enumerations further down, so it is
    // stored by whatever codec its own type has and not by a list of names.
    FieldTableBuilder<CapsuleCollider>("Engine.CapsuleCollider")
        .Base<Collider>()
        .Field("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Field("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Field("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Field("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection)
        .Register();
    FieldTableBuilder<MeshCollider>("Engine.MeshCollider")
        .Base<Collider>()
        .Field("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
        .Register();
    // The controller is registered as a collider too, so it takes the trigger flag, contact offset
    // and material from the base table, and adds its capsule-like dimensions and its movement
    // limits. It has no direction field, unlike the capsule.
    FieldTableBuilder<CharacterController>("Engine.CharacterController")
        .Base<Collider>()
        .Field("center", &CharacterController::center, &CharacterController::SetCenter)
        .Field("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Field("height", &CharacterController::height, &CharacterController::SetHeight)
        .Field("slopeLimit", &CharacterController::slopeLimit, &CharacterController::SetSlopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset, &CharacterController::SetStepOffset)
        .Field("skinWidth", &CharacterController::skinWidth, &CharacterController::SetSkinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance, &CharacterController::SetMinMoveDistance)
        .Register();
}

void RegisterRigidBody() {
    // Constraints use a Flags codec where the other two enumerations use Enum, because constraints
    // combine: a body may freeze its X position and its Z rotation at once, a value that has no
    // single name in the list. FreezePosition, FreezeRotation and FreezeAll are listed beside the
    // single axes as shorthand for whole groups. The layer fields go through the mask adapters,
    // since the body's accessors work in plain integers.
    FieldTableBuilder<RigidBody>("Engine.RigidBody")
        .Field("mass", &RigidBody::mass, &RigidBody::SetMass)
        .Field("drag", &RigidBody::drag, &RigidBody::SetDrag)
        .Field("angularDrag", &RigidBody::angularDrag, &RigidBody::SetAngularDrag)
        .Field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass, &RigidBody::SetAutomaticCenterOfMass)
        .Field("centerOfMass", &RigidBody::centerOfMass, &RigidBody::SetCenterOfMass)
        .Field("automaticInertiaTensor", &RigidBody::automaticInertiaTensor, &RigidBody::SetAutomaticInertiaTensor)
        .Field("inertiaTensor", &RigidBody::inertiaTensor, &RigidBody::SetInertiaTensor)
        .Field("inertiaTensorRotation", &RigidBody::inertiaTensorRotation, &RigidBody::SetInertiaTensorRotation)
        .Field("maxAngularVelocity", &RigidBody::maxAngularVelocity, &RigidBody::SetMaxAngularVelocity)
        .Field("maxDepenetrationVelocity", &RigidBody::maxDepenetrationVelocity, &RigidBody::SetMaxDepenetrationVelocity)
        .Field("useGravity", &RigidBody::useGravity, &RigidBody::SetUseGravity)
        .Field("isKinematic", &RigidBody::isKinematic, &RigidBody::SetIsKinematic)
        .Field("detectCollisions", &RigidBody::detectCollisions, &RigidBody::SetDetectCollisions)
        .Field("collisionDetectionMode", &RigidBody::collisionDetectionMode, &RigidBody::SetCollisionDetectionMode,
               Codecs::Enum<CollisionDetectionMode>({{"Discrete", CollisionDetectionMode::Discrete},
                                                     {"Continuous", CollisionDetectionMode::Continuous},
                                                     {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                                     {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}}))
        .Field("constraints", &RigidBody::constraints, &RigidBody::SetConstraints,
               Codecs::Flags<RigidbodyConstraints>({{"None", RigidbodyConstraints::None},
                                                    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                                    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                                    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                                    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                                    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                                    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                                    {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                                    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                                    {"FreezeAll", RigidbodyConstraints::FreezeAll}}))
        .Field("interpolation", &RigidBody::interpolation, &RigidBody::SetInterpolation,
               Codecs::Enum<RigidbodyInterpolation>({{"None", RigidbodyInterpolation::None},
                                                     {"Interpolate", RigidbodyInterpolation::Interpolate},
                                                     {"Extrapolate", RigidbodyInterpolation::Extrapolate}}))
        .Field("includeLayers", MaskGetter(&RigidBody::includeLayers), MaskSetter(&RigidBody::SetIncludeLayers))
        .Field("excludeLayers", MaskGetter(&RigidBody::excludeLayers), MaskSetter(&RigidBody::SetExcludeLayers))
        .Field("sleepThreshold", &RigidBody::sleepThreshold, &RigidBody::SetSleepThreshold)
        .Register();
    // This component stands alone: it has no Base call and shares nothing with the RigidBody
    // table, although both are registered in this function. Its four vectors need no explicit
    // codec.
    FieldTableBuilder<ConstantForce>("Engine.ConstantForce")
        .Field("force", &ConstantForce::force, &ConstantForce::SetForce)
        .Field("relativeForce", &ConstantForce::relativeForce, &ConstantForce::SetRelativeForce)
        .Field("torque", &ConstantForce::torque, &ConstantForce::SetTorque)
        .Field("relativeTorque", &ConstantForce::relativeTorque, &ConstantForce::SetRelativeTorque)
        .Register();
}

// Registers the drive struct before the body that holds three of them. The drive table describes a
// plain value, not a component, and serves the struct codec used for the body's drive fields.
void RegisterArticulationBody() {
    // Each field is given as a single data member pointer with no setter, because a drive is a
    // plain struct whose members are written directly. Changes reach the body only when the whole
    // drive is handed to one of its drive setters.
    FieldTableBuilder<ArticulationDrive>("Engine.ArticulationDrive")
        .Field("lowerLimit", &ArticulationDrive::lowerLimit)
        .Field("upperLimit", &ArticulationDrive::upperLimit)
        .Field("stiffness", &ArticulationDrive::stiffness)
        .Field("damping", &ArticulationDrive::damping)
        .Field("forceLimit", &ArticulationDrive::forceLimit)
        .Field("target", &ArticulationDrive::target)
        .Field("targetVelocity", &ArticulationDrive::targetVelocity)
        .Field("driveType", &ArticulationDrive::driveType,
               Codecs::Enum<ArticulationDriveType>({{"Force", ArticulationDriveType::Force},
                                                    {"Acceleration", ArticulationDriveType::Acceleration},
                                                    {"Target", ArticulationDriveType::Target},
                                                    {"Velocity", ArticulationDriveType::Velocity}}))
        .Register();
    // Must stay below the registration above, since this codec stands for a struct whose fields
    // that table describes. One codec is shared by the X, Y and Z drives, so each is read and
    // written as a whole ArticulationDrive through SetXDrive, SetYDrive or SetZDrive.
    const ValueCodec<ArticulationDrive> drive = Codecs::Struct<ArticulationDrive>();
    using A = ArticulationBody;
    // Locks and drives are separate fields: a lock says whether an axis is locked, limited or
    // free, and the limits themselves are the lowerLimit and upperLimit inside a drive. An axis
    // stored as LimitedMotion therefore needs its drive stored too for the range to be kept.
    FieldTableBuilder<A>("Engine.ArticulationBody")
        .Field("immovable", &A::immovable, &A::SetImmovable)
        .Field("jointType", &A::jointType, &A::SetJointType,
               Codecs::Enum<ArticulationJointType>({{"Fixed", ArticulationJointType::Fixed},
                                                    {"Prismatic", ArticulationJointType::Prismatic},
                                                    {"Revolute", ArticulationJointType::Revolute},
                                                    {"Spherical", ArticulationJointType::Spherical}}))
        .Field("anchorPosition", &A::anchorPosition, &A::SetAnchorPosition)
        .Field("anchorRotation", &A::anchorRotation, &A::SetAnchorRotation)
        .Field("parentAnchorPosition", &A::parentAnchorPosition, &A::SetParentAnchorPosition)
        .Field("parentAnchorRotation", &A::parentAnchorRotation, &A::SetParentAnchorRotation)
        .Field("matchAnchors", &A::matchAnchors, &A::SetMatchAnchors)
        .Field("linearLockX", &A::linearLockX, &A::SetLinearLockX, DofLocks())
        .Field("linearLockY", &A::linearLockY, &A::SetLinearLockY, DofLocks())
        .Field("linearLockZ", &A::linearLockZ, &A::SetLinearLockZ, DofLocks())
        .Field("twistLock", &A::twistLock, &A::SetTwistLock, DofLocks())
        .Field("swingYLock", &A::swingYLock, &A::SetSwingYLock, DofLocks())
        .Field("swingZLock", &A::swingZLock, &A::SetSwingZLock, DofLocks())
        .Field("xDrive", &A::xDrive, &A::SetXDrive, drive)
        .Field("yDrive", &A::yDrive, &A::SetYDrive, drive)
        .Field("zDrive", &A::zDrive, &A::SetZDrive, drive)
        .Field("mass", &A::mass, &A::SetMass)
        .Field("centerOfMass", &A::centerOfMass, &A::SetCenterOfMass)
        .Field("inertiaTensor", &A::inertiaTensor, &A::SetInertiaTensor)
        .Field("inertiaTensorRotation", &A::inertiaTensorRotation, &A::SetInertiaTensorRotation)
        .Field("linearDamping", &A::linearDamping, &A::SetLinearDamping)
        .Field("angularDamping", &A::angularDamping, &A::SetAngularDamping)
        .Field("maxAngularVelocity", &A::maxAngularVelocity, &A::SetMaxAngularVelocity)
        .Field("maxDepenetrationVelocity", &A::maxDepenetrationVelocity, &A::SetMaxDepenetrationVelocity)
        .Field("sleepThreshold", &A::sleepThreshold, &A::SetSleepThreshold)
        .Field("useGravity", &A::useGravity, &A::SetUseGravity)
        .Field("includeLayers", MaskGetter(&A::includeLayers), MaskSetter(&A::SetIncludeLayers))
        .Field("excludeLayers", MaskGetter(&A::excludeLayers), MaskSetter(&A::SetExcludeLayers))
        .Register();
}

// The joints a scene ties its bodies with (a rope of segments, a bucket on its handle): the connection
// and its break limits, and for configurable joints the motion of each axis.
void RegisterJoints() {
    // The connected body has two fields, one for a rigid body and one for an articulation body,
    // because the two are unrelated component types with setters of their own. This table comes
    // first in the function, as both joint tables below name it as their base.
    FieldTableBuilder<Joint>("Engine.Joint")
        .Field("connectedBody", &Joint::connectedBody, &Joint::SetConnectedBody)
        .Field("connectedArticulationBody", &Joint::connectedArticulationBody, &Joint::SetConnectedArticulationBody)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor, &Joint::SetAutoConfigureConnectedAnchor)
        .Field("anchor", &Joint::anchor, &Joint::SetAnchor)
        .Field("connectedAnchor", &Joint::connectedAnchor, &Joint::SetConnectedAnchor)
        .Field("massScale", &Joint::massScale, &Joint::SetMassScale)
        .Field("connectedMassScale", &Joint::connectedMassScale, &Joint::SetConnectedMassScale)
        .Field("enableCollision", &Joint::enableCollision, &Joint::SetEnableCollision)
        .Field("breakForce", &Joint::breakForce, &Joint::SetBreakForce)
        .Field("breakTorque", &Joint::breakTorque, &Joint::SetBreakTorque)
        .Register();
    // One codec serves all six motion fields, three linear and three angular, so they accept the
    // same three names. These differ from the articulation lock names: "Locked" here,
    // "LockedMotion" there.
    const ValueCodec<ConfigurableJointMotion> motion =
        Codecs::Enum<ConfigurableJointMotion>({{"Locked", ConfigurableJointMotion::Locked},
                                                {"Limited", ConfigurableJointMotion::Limited},
                                                {"Free", ConfigurableJointMotion::Free}});
    using C = ConfigurableJoint;
    // Adds only the motion of each axis. The connection, anchors, mass scales and break limits
    // come from the Joint table.
    FieldTableBuilder<C>("Engine.ConfigurableJoint")
        .Base<Joint>()
        .Field("xMotion", &C::xMotion, &C::SetXMotion, motion)
        .Field("yMotion", &C::yMotion, &C::SetYMotion, motion)
        .Field("zMotion", &C::zMotion, &C::SetZMotion, motion)
        .Field("angularXMotion", &C::angularXMotion, &C::SetAngularXMotion, motion)
        .Field("angularYMotion", &C::angularYMotion, &C::SetAngularYMotion, motion)
        .Field("angularZMotion", &C::angularZMotion, &C::SetAngularZMotion, motion)
        .Register();
    // A fixed joint has no fields of its own, yet it still needs a table: this gives it its stored
    // name and, through Base, the Joint fields.
    FieldTableBuilder<FixedJoint>("Engine.FixedJoint").Base<Joint>().Register();
}

} // namespace

// The public entry point, and the only function here with external linkage. Later calls do
// nothing, so callers need not coordinate who goes first.
void RegisterPhysicsFieldTables() {
    // The string is the key of the guard, so it must differ from the key of any other group of
    // tables, or one of the two groups would be skipped. Tables for a new physics component belong
    // in one of the functions called inside this lambda; registered elsewhere, they would lose the
    // protection against running twice.
    FieldTables::RegisterOnce("Engine.Physics", [] {
        RegisterColliders();
        RegisterRigidBody();
        RegisterArticulationBody();
        RegisterJoints();
    });
}

} // namespace Engine
