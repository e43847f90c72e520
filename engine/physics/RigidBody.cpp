/*
 * Couples a scene object to a Bullet rigid body. Settings live in the component and are pushed
 * into Bullet by the Apply methods, which do nothing unless inWorld() holds; the Bullet body
 * exists only while the component is enabled. Bullet places a body at its centre of mass, so poses
 * are converted through the frame in comPosition and comRotation. Around a step, SyncFromTransform
 * takes in Transform edits, PreSimulate spends queued moves and impulses, and PostSimulate writes
 * the result back to the Transform. Changes of pose or membership first complete pending query
 * jobs, which read the same world.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Rejects integers cast to an unknown mode. The force methods call it before any other check, so a
// bad mode throws even when the body is kinematic or out of the world.
void CheckMode(ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
        case ForceMode::Acceleration: return;
    }
    throw ArgumentOutOfRangeException("mode", "Unknown force mode " + std::to_string(static_cast<int32_t>(mode)) + ".");
}


// True (with an error in the log) when a force, torque or point is not finite.
bool Refused(const char* operation, Vector3 v, const Object* body) {
    if (IsFinite(v)) return false;
    Log::Error(std::string("RigidBody.") + operation + " needs finite vectors; " + v.ToString() + " ignored.", body);
    return true;
}

// Turns freeze flags into per-axis multipliers, 0 for frozen and 1 for free: with only the y flag
// set the result is (1, 0, 1).
Vector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

} // namespace

RigidBody::RigidBody() : _sleepThreshold(Detail::PhysicsSettings::Get().sleepThreshold) {
    Detail::EnsurePhysicsComponentTypes();
}

// Copies the settings but neither the velocities nor _state, so the copy starts at rest and gets
// its own Bullet body when it is enabled.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other), PhysicsBodyHost(other), _mass(other._mass), _centerOfMass(other._centerOfMass),
      _automaticCenterOfMass(other._automaticCenterOfMass), _inertiaTensor(other._inertiaTensor),
      _inertiaTensorRotation(other._inertiaTensorRotation), _automaticInertiaTensor(other._automaticInertiaTensor),
      _drag(other._drag), _angularDrag(other._angularDrag), _maxAngularVelocity(other._maxAngularVelocity),
      _maxDepenetrationVelocity(other._maxDepenetrationVelocity), _useGravity(other._useGravity),
      _isKinematic(other._isKinematic), _detectCollisions(other._detectCollisions),
      _collisionDetectionMode(other._collisionDetectionMode), _constraints(other._constraints),
      _interpolation(other._interpolation), _includeLayers(other._includeLayers),
      _excludeLayers(other._excludeLayers), _sleepThreshold(other._sleepThreshold) {}

// The dynamics world holds a raw pointer to the body, so the body must leave it before _state
// frees it. When the physics world is already gone there is nothing to leave.
RigidBody::~RigidBody() {
    if (_state && _state->registered) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) {
            world->dynamicsWorld().removeRigidBody(_state->body.get());
            world->UnregisterHost(*this);
        }
    }
}

// The gate for touching Bullet. While it is false, setters only store their value for the next
// enable, and pose calls go to the Transform instead.
bool RigidBody::inWorld() const noexcept { return _state && _state->registered && _state->body; }

// Lifecycle ----------------------------------------------------------------------------------------

void RigidBody::OnComponentAwake() {}

// Builds a new Bullet body from the stored settings on each enable. The order matters: the body
// needs its pose and flags before it is added, and the mass properties need the colliders that
// Sync attaches.
void RigidBody::OnComponentEnable() {
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.CompleteQueryJobs();
    if (!_state) _state = std::make_unique<Detail::RigidBodyState>();
    Detail::RigidBodyState& s = *_state;
    world.RegisterHost(*this);
    btCompoundShape* compound = world.CompoundOf(*this);
    // Bullet expects zero mass for a kinematic body. No motion state is passed: poses are written
    // to the body and read from it directly.
    btRigidBody::btRigidBodyConstructionInfo info(_isKinematic ? 0.0f : _mass, nullptr, compound,
                                                  _isKinematic ? btVector3(0, 0, 0) : ToBt(_inertiaTensor));
    // PreSimulate applies drag itself, so Bullet's own damping stays off; otherwise the body would
    // be slowed twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    info.m_friction = PhysicMaterial::DefaultDynamicFriction;
    s.body = std::make_unique<btRigidBody>(info);
    // Starts from a neutral frame for automatic values, as the colliders are not known yet;
    // ApplyMassProperties below moves the frame once they are.
    s.comPosition = _automaticCenterOfMass ? Vector3::zero() : _centerOfMass;
    s.comRotation = _automaticInertiaTensor ? Quaternion::identity() : _inertiaTensorRotation;
    const Transform& t = transform();
    s.cachedPosition = t.position();
    s.cachedRotation = t.rotation();
    // Written and cached poses start out equal to the Transform, so PostSimulate has nothing to
    // write until the body really moves.
    s.writtenPosition = s.cachedPosition;
    s.writtenRotation = s.cachedRotation;
    const btTransform pose = Detail::MakeTransform(s.cachedPosition, s.cachedRotation) *
                             Detail::MakeTransform(s.comPosition, s.comRotation);
    s.body->setWorldTransform(pose);
    s.body->setInterpolationWorldTransform(pose);
    world.PrepareHostObject(*s.body, *this);
    // Must be set before the Apply calls below, because they return early while inWorld() is
    // false.
    s.registered = true;
    ApplyFlags();
    world.dynamicsWorld().addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Repeated after the add, since addRigidBody can set gravity and the activation state on its
    // own.
    ApplyFlags();
    ApplyFactors();
    ApplySleepThresholds();
    // Restores the velocity set while disabled or saved by the last disable. A kinematic body gets
    // its velocity from its poses instead.
    if (!_isKinematic) {
        s.body->setLinearVelocity(ToBt(_velocity));
        s.body->setAngularVelocity(ToBt(_angularVelocity));
    }
    // Colliders on and below this object join its compound.
    world.Sync();
    // Runs after Sync so that both the mass frame and the sweep sizes are taken from the filled
    // compound.
    ApplyMassProperties();
    ApplyContinuous();
}

void RigidBody::OnComponentDisable() {
    if (!inWorld()) return;
    PhysicsWorld* world = PhysicsWorld::Existing();
    Detail::RigidBodyState& s = *_state;
    // Saved before the body is freed, so velocity() keeps answering while disabled and a later
    // enable resumes the motion.
    _velocity = FromBt(s.body->getLinearVelocity());
    _angularVelocity = FromBt(s.body->getAngularVelocity());
    if (world != nullptr) {
        world->CompleteQueryJobs();
        // Must precede the reset below, or the dynamics world would keep a pointer to a freed
        // body.
        world->dynamicsWorld().removeRigidBody(s.body.get());
        s.registered = false;
        world->UnregisterHost(*this);
    }
    s.registered = false;
    s.body.reset();
}

void RigidBody::OnComponentDestroy() {}

// The world itself is going away, so the body is freed without being removed from it; the
// velocities are kept for a later enable as in OnComponentDisable.
void RigidBody::OnWorldDestroyed() {
    if (!_state) return;
    if (_state->body) {
        _velocity = FromBt(_state->body->getLinearVelocity());
        _angularVelocity = FromBt(_state->body->getAngularVelocity());
    }
    _state->registered = false;
    _state->body.reset();
}

// Mass properties --------------------------------------------------------------------------------

void RigidBody::GetCompoundFrame(Vector3& position, Quaternion& rotation) const {
    // Prefers the frame the Bullet body uses now over the configured fields, which run ahead of it
    // until ApplyMassProperties has carried them over.
    if (_state) {
        position = _state->comPosition;
        rotation = _state->comRotation;
    } else {
        position = _centerOfMass;
        rotation = _inertiaTensorRotation;
    }
}

btCollisionObject* RigidBody::hostCollisionObject() noexcept { return inWorld() ? _state->body.get() : nullptr; }

// New colliders change both the mass distribution and the compound's extents, from which the sweep
// sizes are derived.
void RigidBody::OnAttachedCollidersChanged() {
    ApplyMassProperties();
    ApplyContinuous();
}

// Recomputes the automatic values, moves the body's frame if the centre of mass or inertia axes
// changed, then hands mass and inertia to Bullet. Values set by hand are left alone, as each is
// overwritten only while its automatic flag is on.
void RigidBody::ApplyMassProperties() {
    if (!inWorld()) return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    Detail::RigidBodyState& s = *_state;
    Vector3 com, inertia;
    Quaternion rot;
    const bool has = world.ComputeMassProperties(*this, _mass, com, inertia, rot);
    // Without usable colliders the centre falls back to the origin and the inertia below to (1, 1,
    // 1), which still lets the body rotate.
    if (_automaticCenterOfMass) _centerOfMass = has ? com : Vector3::zero();
    if (_automaticInertiaTensor) {
        _inertiaTensor = has ? inertia : Vector3::one();
        _inertiaTensorRotation = has ? rot : Quaternion::identity();
    }
    const Quaternion frameRotation = _inertiaTensorRotation.normalized();
    if (!_centerOfMass.ExactlyEquals(s.comPosition) || !frameRotation.ExactlyEquals(s.comRotation)) {
        // The object's origin must stay put while the frame moves. With an unrotated body at (5,
        // 0, 0) and a centre going from zero to (0, 1, 0), the origin remains (5, 0, 0) and
        // Bullet's pose becomes (5, 1, 0).
        const btTransform origin = s.body->getWorldTransform() * Detail::MakeTransform(s.comPosition, s.comRotation).inverse();
        // Read before the pose is set, because setCenterOfMassTransform overwrites the
        // interpolation pose. Restoring it afterwards in the new frame keeps the shift from
        // looking like motion.
        const btTransform originPrev =
            s.body->getInterpolationWorldTransform() * Detail::MakeTransform(s.comPosition, s.comRotation).inverse();
        s.comPosition = _centerOfMass;
        s.comRotation = frameRotation;
        const btTransform frame = Detail::MakeTransform(s.comPosition, s.comRotation);
        s.body->setCenterOfMassTransform(origin * frame);
        s.body->setInterpolationWorldTransform(originPrev * frame);
        // The child shapes are placed relative to the frame that just moved, so the compound has
        // to follow.
        world.RefreshCompound(*this);
    }
    if (_isKinematic) {
        s.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        s.body->setMassProps(_mass, ToBt(_inertiaTensor));
    }
    s.body->updateInertiaTensor();
    // setMassProps keeps the world gravity only for bodies that use it.
    ApplyFlags();
}

// Brings Bullet's collision flags, activation state and gravity in line with _isKinematic and
// _useGravity. Safe to repeat, and needed after each call that lets Bullet change them, such as
// setMassProps or addRigidBody.
void RigidBody::ApplyFlags() {
    if (!inWorld()) return;
    btRigidBody& b = *_state->body;
    // Bullet marks a body of zero mass as static. The flag is cleared here so that a kinematic
    // body counts as moving.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // A kinematic body must not fall asleep, or its scripted moves could be skipped.
    // forceActivationState is needed in both directions because plain setActivationState does not
    // leave DISABLE_DEACTIVATION.
    if (_isKinematic) {
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.getActivationState() == DISABLE_DEACTIVATION) {
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0.0f);
    }
    PhysicsWorld* world = PhysicsWorld::Existing();
    // The flag stops Bullet from handing out world gravity when the body is added, and the zero
    // vector removes gravity it already has.
    if (_useGravity && !_isKinematic) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (world != nullptr) b.setGravity(world->dynamicsWorld().getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
}

void RigidBody::ApplySleepThresholds() {
    if (!inWorld()) return;
    // The threshold is kinetic energy per unit of mass, v * v / 2, while Bullet wants a speed:
    // 0.005 gives sqrt(0.01) = 0.1. The same number serves as linear and angular limit.
    const float v = std::sqrt(2.0f * _sleepThreshold);
    _state->body->setSleepingThresholds(v, v);
}

void RigidBody::ApplyFactors() {
    if (!inWorld()) return;
    btRigidBody& b = *_state->body;
    b.setLinearFactor(ToBt(AxisFactors(_constraints, RigidbodyConstraints::FreezePositionX,
                                       RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(ToBt(AxisFactors(_constraints, RigidbodyConstraints::FreezeRotationX,
                                        RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ)));
}

void RigidBody::ApplyContinuous() {
    if (!inWorld()) return;
    btRigidBody& b = *_state->body;
    // A motion threshold of zero switches Bullet's continuous test off for this body; every other
    // mode gets the same sweep.
    if (_collisionDetectionMode == CollisionDetectionMode::Discrete) {
        b.setCcdMotionThreshold(0.0f);
        b.setCcdSweptSphereRadius(0.0f);
        return;
    }
    // Sweep a sphere inside the body's smallest extent whenever it moves more than half of it in a step.
    btVector3 lo, hi;
    b.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // The floor keeps the threshold above zero for flat shapes, as zero would turn the sweep off.
    // A 1 x 0.2 x 2 box gives smallest 0.2, threshold 0.1 and radius 0.08.
    const float smallest = std::max(0.001f, std::min({size.x(), size.y(), size.z()}));
    b.setCcdMotionThreshold(smallest * 0.5f);
    b.setCcdSweptSphereRadius(smallest * 0.4f);
}

// Properties -------------------------------------------------------------------------------------

void RigidBody::SetMass(float value) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("A rigid body's mass must be positive and finite; " + std::to_string(value) + " ignored.", this);
        return;
    }
    _mass = value;
    ApplyMassProperties();
}

void RigidBody::SetCenterOfMass(Vector3 value) {
    if (!IsFinite(value)) {
        Log::Error("A rigid body's centre of mass must be finite.", this);
        return;
    }
    _centerOfMass = value;
    // Cleared before the apply, which would otherwise replace the value with the computed centre.
    _automaticCenterOfMass = false;
    ApplyMassProperties();
}

void RigidBody::ResetCenterOfMass() { SetAutomaticCenterOfMass(true); }

void RigidBody::SetAutomaticCenterOfMass(bool value) {
    _automaticCenterOfMass = value;
    ApplyMassProperties();
}

Vector3 RigidBody::worldCenterOfMass() const {
    if (inWorld()) return FromBt(_state->body->getCenterOfMassPosition());
    const Transform& t = transform();
    // Leaves out the Transform's scale: the centre is only rotated and moved.
    return t.position() + t.rotation() * _centerOfMass;
}

void RigidBody::SetInertiaTensor(Vector3 value) {
    // Zero components are allowed: Bullet turns them into a zero inverse inertia, so torque cannot
    // spin the body about that axis.
    if (!IsFinite(value) || value.x < 0.0f || value.y < 0.0f || value.z < 0.0f) {
        Log::Error("A rigid body's inertia tensor must be finite and not negative.", this);
        return;
    }
    _inertiaTensor = value;
    _automaticInertiaTensor = false;
    ApplyMassProperties();
}

void RigidBody::SetInertiaTensorRotation(Quaternion value) {
    _inertiaTensorRotation = value.normalized();
    // Tensor and rotation share one automatic flag, so setting only the rotation also holds the
    // tensor at its present value.
    _automaticInertiaTensor = false;
    ApplyMassProperties();
}

void RigidBody::ResetInertiaTensor() { SetAutomaticInertiaTensor(true); }

void RigidBody::SetAutomaticInertiaTensor(bool value) {
    _automaticInertiaTensor = value;
    ApplyMassProperties();
}

Vector3 RigidBody::velocity() const { return inWorld() ? FromBt(_state->body->getLinearVelocity()) : _velocity; }

void RigidBody::SetVelocity(Vector3 value) {
    if (!inWorld()) {
        _velocity = value;
        return;
    }
    _state->body->setLinearVelocity(ToBt(value));
    // Only a nonzero velocity wakes the body; writing zero to a sleeping one leaves it asleep.
    if (value.sqrMagnitude() > 0.0f) _state->body->activate(true);
}

Vector3 RigidBody::angularVelocity() const {
    return inWorld() ? FromBt(_state->body->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(Vector3 value) {
    // Clamped before the branch, so the stored value respects the limit as well as the live one.
    value = Vector3::ClampMagnitude(value, _maxAngularVelocity);
    if (!inWorld()) {
        _angularVelocity = value;
        return;
    }
    _state->body->setAngularVelocity(ToBt(value));
    if (value.sqrMagnitude() > 0.0f) _state->body->activate(true);
}

void RigidBody::SetDrag(float value) { _drag = std::isfinite(value) ? std::max(0.0f, value) : _drag; }
void RigidBody::SetAngularDrag(float value) { _angularDrag = std::isfinite(value) ? std::max(0.0f, value) : _angularDrag; }
void RigidBody::SetMaxAngularVelocity(float value) {
    // std::max(0.0f, NaN) would return 0 and stop all spin, so NaN is turned away first. Infinity
    // is accepted and means no limit. A lower limit takes effect at the next cap, not here.
    if (std::isnan(value)) return;
    _maxAngularVelocity = std::max(0.0f, value);
}
void RigidBody::SetMaxDepenetrationVelocity(float value) {
    if (std::isnan(value)) return;
    _maxDepenetrationVelocity = std::max(0.0f, value);
}

void RigidBody::SetUseGravity(bool value) {
    _useGravity = value;
    ApplyFlags();
}

// Switches a live body by taking it out of the dynamics world and adding it again, which drops its
// broadphase proxy and the contact pairs formed under the old mode. inWorld() stays true
// meanwhile, so the Apply calls still work.
void RigidBody::SetIsKinematic(bool value) {
    if (value == _isKinematic) return;
    if (!inWorld()) {
        _isKinematic = value;
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.CompleteQueryJobs();
    btRigidBody& b = *_state->body;
    world.dynamicsWorld().removeRigidBody(&b);
    _isKinematic = value;
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    // Levels the previous pose with the current one; otherwise the first kinematic step would
    // derive a velocity from an old difference.
    b.setInterpolationWorldTransform(b.getWorldTransform());
    ApplyMassProperties();
    world.dynamicsWorld().addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyFlags();
}

void RigidBody::SetDetectCollisions(bool value) {
    if (value == _detectCollisions) return;
    _detectCollisions = value;
    // Pairs already formed were filtered under the old setting and have to be judged again; an
    // unchanged value returns above to avoid that work.
    if (inWorld()) PhysicsWorld::Instance().InvalidatePairs(*_state->body);
}

void RigidBody::SetInterpolation(RigidbodyInterpolation value) {
    const auto v = static_cast<int32_t>(value);
    if (v < 0 || v > static_cast<int32_t>(RigidbodyInterpolation::Extrapolate))
        throw ArgumentOutOfRangeException("value", "Unknown interpolation " + std::to_string(v) + ".");
    _interpolation = value;
}

void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode value) {
    _collisionDetectionMode = value;
    ApplyContinuous();
}

void RigidBody::SetConstraints(RigidbodyConstraints value) {
    // Drops bits outside the known freeze flags.
    _constraints = value & RigidbodyConstraints::FreezeAll;
    ApplyFactors();
}

void RigidBody::SetFreezeRotation(bool value) {
    // Touches only the FreezeRotation bits, so position freezes survive both switching on and off.
    SetConstraints(value ? (_constraints | RigidbodyConstraints::FreezeRotation)
                         : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

void RigidBody::SetIncludeLayers(int32_t mask) {
    if (mask == _includeLayers) return;
    _includeLayers = mask;
    if (inWorld()) PhysicsWorld::Instance().InvalidatePairs(*_state->body);
}

void RigidBody::SetExcludeLayers(int32_t mask) {
    if (mask == _excludeLayers) return;
    _excludeLayers = mask;
    if (inWorld()) PhysicsWorld::Instance().InvalidatePairs(*_state->body);
}

void RigidBody::SetSleepThreshold(float value) {
    if (std::isnan(value)) return;
    _sleepThreshold = std::max(0.0f, value);
    ApplySleepThresholds();
}

void RigidBody::Sleep() {
    // Kinematic bodies are excluded because they are held in DISABLE_DEACTIVATION, which
    // setActivationState would not leave.
    if (!inWorld() || _isKinematic) return;
    btRigidBody& b = *_state->body;
    // Stopped first so the body does not resume its old motion when something wakes it.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (inWorld()) _state->body->activate(true);
}

bool RigidBody::IsSleeping() const { return inWorld() && _state->body->getActivationState() == ISLAND_SLEEPING; }

bool RigidBody::hostIsSleeping() const noexcept { return IsSleeping(); }

// Pose -------------------------------------------------------------------------------------------

Vector3 RigidBody::position() const {
    if (!inWorld()) return transform().position();
    // Undoes the centre of mass frame: with a centre of (0, 1, 0) and no rotation, a Bullet pose
    // at (5, 3, 0) means an origin at (5, 2, 0).
    const btTransform origin =
        _state->body->getWorldTransform() * Detail::MakeTransform(_state->comPosition, _state->comRotation).inverse();
    return FromBt(origin.getOrigin());
}

Quaternion RigidBody::rotation() const {
    if (!inWorld()) return transform().rotation();
    const btTransform origin =
        _state->body->getWorldTransform() * Detail::MakeTransform(_state->comPosition, _state->comRotation).inverse();
    return FromBt(origin.getRotation());
}

namespace {
// Places a body's origin at a pose; `keepInterpolation` leaves the previous pose for kinematic velocity.
void PlaceOrigin(btRigidBody& body, const Detail::RigidBodyState& s, Vector3 position, Quaternion rotation,
                 bool keepInterpolation) {
    // Inverse of the conversion in position() and rotation(): from the object's origin to the
    // centre of mass frame Bullet uses.
    const btTransform pose = Detail::MakeTransform(position, rotation.normalized()) *
                             Detail::MakeTransform(s.comPosition, s.comRotation);
    body.setWorldTransform(pose);
    if (!keepInterpolation) body.setInterpolationWorldTransform(pose);
}
} // namespace

// Teleports the live body at once. The Transform follows in the next PostSimulate, and resetting
// the interpolation pose keeps the jump from being read as velocity.
void RigidBody::SetPosition(Vector3 value) {
    if (!IsFinite(value)) {
        Log::Error("A rigid body's position must be finite.", this);
        return;
    }
    if (!inWorld()) {
        transform().SetPosition(value);
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    // A pending raycast batch reads this world from another thread and must finish before the body
    // moves.
    world.CompleteQueryJobs();
    PlaceOrigin(*_state->body, *_state, value, rotation(), false);
    // Refreshes the broadphase box now, so queries made before the next step find the body at its
    // new place.
    world.dynamicsWorld().updateSingleAabb(_state->body.get());
    _state->body->activate(true);
}

void RigidBody::SetRotation(Quaternion value) {
    if (!inWorld()) {
        transform().SetRotation(value);
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.CompleteQueryJobs();
    PlaceOrigin(*_state->body, *_state, position(), value, false);
    world.dynamicsWorld().updateSingleAabb(_state->body.get());
    _state->body->activate(true);
}

void RigidBody::MovePosition(Vector3 value) {
    if (!IsFinite(value)) {
        Log::Error("A rigid body's target position must be finite.", this);
        return;
    }
    if (!inWorld()) {
        transform().SetPosition(value);
        return;
    }
    // Only records the target; PreSimulate consumes it. A second call before the step replaces the
    // first, and position() reports the old pose until then.
    _state->hasMovePosition = true;
    _state->movePosition = value;
}

void RigidBody::MoveRotation(Quaternion value) {
    if (!inWorld()) {
        transform().SetRotation(value);
        return;
    }
    _state->hasMoveRotation = true;
    _state->moveRotation = value.normalized();
}

// Carries Transform edits made since the last sync into the body as a teleport, so a kinematic
// body moved this way gets no derived velocity, unlike one moved through MovePosition.
void RigidBody::SyncFromTransform() {
    if (!inWorld() || movedOnlyBySimulation()) return;
    Detail::RigidBodyState& s = *_state;
    const Transform& t = transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    // Compared exactly with the pose last read from the Transform, so that even a tiny edit counts
    // and the simulation's own write does not.
    if (p.ExactlyEquals(s.cachedPosition) && q.ExactlyEquals(s.cachedRotation)) return;
    s.cachedPosition = p;
    s.cachedRotation = q;
    s.writtenPosition = p;
    s.writtenRotation = q;
    PlaceOrigin(*s.body, s, p, q, false);
    PhysicsWorld::Instance().dynamicsWorld().updateSingleAabb(s.body.get());
    if (!_isKinematic) s.body->activate(true);
}

// Forces -----------------------------------------------------------------------------------------

void RigidBody::AddForce(Vector3 force, ForceMode mode) {
    CheckMode(mode);
    if (Refused("AddForce", force, this) || !inWorld() || _isKinematic) return;
    Detail::RigidBodyState& s = *_state;
    switch (mode) {
        case ForceMode::Force: s.body->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: s.body->applyCentralForce(ToBt(force * _mass)); break;
        case ForceMode::Impulse: s.linearImpulse += force; break;
        case ForceMode::VelocityChange: s.linearVelocityChange += force; break;
    }
    if (force.sqrMagnitude() > 0.0f) s.body->activate(true);
}

void RigidBody::AddRelativeForce(Vector3 force, ForceMode mode) {
    CheckMode(mode);
    if (Refused("AddRelativeForce", force, this)) return;
    // Uses the object's rotation, not that of the inertia axes, which rotation() has already taken
    // out.
    AddForce(rotation() * force, mode);
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    CheckMode(mode);
    if (Refused("AddTorque", torque, this) || !inWorld() || _isKinematic) return;
    Detail::RigidBodyState& s = *_state;
    switch (mode) {
        case ForceMode::Force: s.body->applyTorque(ToBt(torque)); break;
        // Kept apart because it ignores inertia and needs the step length, known only in
        // PreSimulate.
        case ForceMode::Acceleration: s.angularAcceleration += torque; break;
        case ForceMode::Impulse: s.angularImpulse += torque; break;
        case ForceMode::VelocityChange: s.angularVelocityChange += torque; break;
    }
    if (torque.sqrMagnitude() > 0.0f) s.body->activate(true);
}

void RigidBody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    CheckMode(mode);
    if (Refused("AddRelativeTorque", torque, this)) return;
    AddTorque(rotation() * torque, mode);
}

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    CheckMode(mode);
    if (Refused("AddForceAtPosition", force, this) || Refused("AddForceAtPosition", position, this) || !inWorld() ||
        _isKinematic)
        return;
    Detail::RigidBodyState& s = *_state;
    // Lever arm from the centre of mass in world axes. An impulse of (0, 10, 0) at arm (2, 0, 0)
    // adds an angular impulse of (0, 0, 20).
    const Vector3 arm = position - FromBt(s.body->getCenterOfMassPosition());
    switch (mode) {
        case ForceMode::Force: s.body->applyForce(ToBt(force), ToBt(arm)); break;
        case ForceMode::Acceleration: s.body->applyForce(ToBt(force * _mass), ToBt(arm)); break;
        case ForceMode::Impulse:
            s.linearImpulse += force;
            s.angularImpulse += Vector3::Cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            // Becomes an impulse by way of the mass, so the spin it causes still depends on the
            // inertia tensor, unlike AddTorque in the same mode.
            s.linearImpulse += force * _mass;
            s.angularImpulse += Vector3::Cross(arm, force * _mass);
            break;
    }
    if (force.sqrMagnitude() > 0.0f) s.body->activate(true);
}

void RigidBody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    CheckMode(mode);
    if (Refused("AddExplosionForce", explosionPosition, this) ||
        Refused("AddExplosionForce", Vector3(explosionForce, explosionRadius, upwardsModifier), this) || !inWorld() ||
        _isKinematic)
        return;
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Starts at the centre of mass, which is used when the compound has no colliders; otherwise
    // the collider point closest to the explosion wins.
    Vector3 nearest = worldCenterOfMass();
    float best = Mathf::Infinity;
    for (Collider* c : world.CompoundColliders(*this)) {
        const Vector3 p = c->ClosestPoint(explosionPosition);
        const float d = (p - explosionPosition).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    const float distance = (nearest - explosionPosition).magnitude();
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    // Fades linearly to zero at the radius: force 100, radius 10 and distance 4 give 60. A radius
    // of zero or less means full strength at any distance.
    const float magnitude = explosionRadius > 0.0f ? explosionForce * (1.0f - distance / explosionRadius) : explosionForce;
    // The lowered origin tilts only the direction upwards; the falloff above still uses the real
    // position.
    const Vector3 origin = explosionPosition - Vector3::up() * upwardsModifier;
    Vector3 direction = (nearest - origin).normalized();
    // When the push origin coincides with the nearest point there is no direction to normalize, so
    // the push goes straight up.
    if (direction.sqrMagnitude() == 0.0f) direction = Vector3::up();
    AddForceAtPosition(direction * magnitude, nearest, mode);
}

Vector3 RigidBody::GetPointVelocity(Vector3 worldPoint) const {
    if (!inWorld()) return _velocity + Vector3::Cross(_angularVelocity, worldPoint - worldCenterOfMass());
    const btRigidBody& b = *_state->body;
    // Despite its name, getVelocityInLocalPoint takes an offset from the centre of mass in world
    // axes.
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 RigidBody::GetRelativePointVelocity(Vector3 relativePoint) const {
    return GetPointVelocity(transform().TransformPoint(relativePoint));
}

// Uses the velocities captured at the end of PreSimulate, before the solver resolves contacts, so
// it tells how fast a point was moving going into the step.
Vector3 RigidBody::PreStepPointVelocity(Vector3 worldPoint) const noexcept {
    if (!inWorld()) return Vector3::zero();
    const Detail::RigidBodyState& s = *_state;
    return s.preStepVelocity + Vector3::Cross(s.preStepAngularVelocity, worldPoint - s.preStepCenterOfMass);
}

// Steps ------------------------------------------------------------------------------------------

void RigidBody::PreSimulate(float deltaTime) {
    if (!inWorld()) return;
    Detail::RigidBodyState& s = *_state;
    btRigidBody& b = *s.body;
    const bool moving = s.hasMovePosition || s.hasMoveRotation;
    if (moving) {
        // A missing target is filled from the current pose, so moving only the position keeps the
        // rotation.
        const Vector3 p = s.hasMovePosition ? s.movePosition : position();
        const Quaternion q = s.hasMoveRotation ? s.moveRotation : rotation();
        s.hasMovePosition = false;
        s.hasMoveRotation = false;
        // A kinematic body keeps its previous pose as the interpolation start: Bullet derives the velocity
        // that carries it to the target over this step.
        PlaceOrigin(b, s, p, q, _isKinematic);
        PhysicsWorld::Instance().dynamicsWorld().updateSingleAabb(&b);
        if (!_isKinematic) b.activate(true);
    }
    if (!_isKinematic) {
        const btVector3 linearFactor = b.getLinearFactor();
        const btVector3 angularFactor = b.getAngularFactor();
        if (s.linearImpulse.sqrMagnitude() > 0.0f) b.applyCentralImpulse(ToBt(s.linearImpulse));
        // Setting a velocity bypasses Bullet's axis factors, so they are multiplied in by hand to
        // keep frozen axes still; the impulse calls apply them on their own.
        if (s.linearVelocityChange.sqrMagnitude() > 0.0f)
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(s.linearVelocityChange) * linearFactor);
        if (s.angularImpulse.sqrMagnitude() > 0.0f) b.applyTorqueImpulse(ToBt(s.angularImpulse));
        const Vector3 dw = s.angularVelocityChange + s.angularAcceleration * deltaTime;
        if (dw.sqrMagnitude() > 0.0f) b.setAngularVelocity(b.getAngularVelocity() + ToBt(dw) * angularFactor);
        // Dividing by 1 + drag * dt can never reverse the motion, however large the drag. A speed
        // of 10 with drag 1 and a step of 0.02 becomes about 9.8.
        if (_drag > 0.0f) b.setLinearVelocity(b.getLinearVelocity() * (1.0f / (1.0f + _drag * deltaTime)));
        if (_angularDrag > 0.0f) b.setAngularVelocity(b.getAngularVelocity() * (1.0f / (1.0f + _angularDrag * deltaTime)));
        const btVector3 w = b.getAngularVelocity();
        if (w.length() > _maxAngularVelocity) b.setAngularVelocity(w.normalized() * _maxAngularVelocity);
    }
    // Cleared for kinematic bodies too, so nothing queued earlier fires after a switch back to
    // dynamic.
    s.linearImpulse = Vector3::zero();
    s.linearVelocityChange = Vector3::zero();
    s.angularImpulse = Vector3::zero();
    s.angularVelocityChange = Vector3::zero();
    s.angularAcceleration = Vector3::zero();
    if (_isKinematic) {
        // The velocity Bullet will derive for this step.
        btVector3 lin, ang;
        // Moving 0.1 units in a step of 0.02 yields a speed of 5. Without a move target both poses
        // normally match and the result is zero.
        btTransformUtil::calculateVelocity(b.getInterpolationWorldTransform(), b.getWorldTransform(), deltaTime, lin, ang);
        s.preStepVelocity = FromBt(lin);
        s.preStepAngularVelocity = FromBt(ang);
    } else {
        s.preStepVelocity = FromBt(b.getLinearVelocity());
        s.preStepAngularVelocity = FromBt(b.getAngularVelocity());
    }
    s.preStepCenterOfMass = FromBt(b.getCenterOfMassPosition());
}

// Contacts and joints can spin the body past the limit during the step, after PreSimulate's own
// check, so PostSimulate applies it again.
void RigidBody::CapVelocities() noexcept {
    if (!inWorld() || _isKinematic) return;
    btRigidBody& b = *_state->body;
    const btVector3 w = b.getAngularVelocity();
    if (w.length() > _maxAngularVelocity) b.setAngularVelocity(w.normalized() * _maxAngularVelocity);
}

void RigidBody::PostSimulate(float /*deltaTime*/) {
    if (!inWorld()) return;
    Detail::RigidBodyState& s = *_state;
    btRigidBody& b = *s.body;
    CapVelocities();
    const Vector3 p = position();
    const Quaternion q = rotation();
    // A resting body leaves its Transform untouched.
    if (p.ExactlyEquals(s.writtenPosition) && q.ExactlyEquals(s.writtenRotation)) return;
    s.writtenPosition = p;
    s.writtenRotation = q;
    Transform& t = transform();
    t.SetPositionAndRotation(p, q);
    // Read back rather than copied from p and q: converting through a parent may round, and
    // SyncFromTransform would take the difference for an edit.
    s.cachedPosition = t.position();
    s.cachedRotation = t.rotation();
    s.writtenStamp = t.changeStamp();
}

bool RigidBody::movedOnlyBySimulation() const noexcept {
    if (!inWorld()) return false;
    const Transform& t = transform();
    // Lets SyncFromTransform skip its pose comparison when the last change was PostSimulate's
    // write. A stamp of 0 means nothing was recorded yet, and a parented object does not qualify
    // because its parent's motion also changes its world pose.
    return _state->writtenStamp != 0 && t.changeStamp() == _state->writtenStamp && t.parent() == nullptr;
}

} // namespace Engine
