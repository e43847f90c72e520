#pragma once
// The Bullet world behind Physics: a btMultiBodyDynamicsWorld with a btMultiBodyConstraintSolver, so that
// rigid bodies, articulations (btMultiBody links) and joints share one simulation. Made on first use; it
// registers its step with FrameLoop::SetPhysicsSimulation and is dropped by Physics::Reset.
//
// A step (Simulate): pending query jobs complete; collider attachments, moved transforms and shape
// changes are applied; beforeSimulate() runs; every host's PreSimulate; Bullet steps exactly once by the
// step length (no substeps); every host's PostSimulate writes transforms back; afterSimulate() runs; then
// the contact manifolds are diffed and the collision and trigger messages sent.
// Joints are in the Bullet world only around the step (added before it, removed after), so a body
// removed between steps never leaves a constraint behind.
//
// Messages go to every scene component on the collider's object and, when different, on its body's
// object, disabled components included (so a contact can enable them); an exception from one is logged
// and the next still runs. A collider that is disabled, deactivated or destroyed ends its contacts
// silently: no Exit is sent for it, to either side.
//
// Contact points are tagged with their two colliders as Bullet makes them (a contact-added callback),
// which also combines the two materials. Articulation code adds link colliders with PrepareHostObject so
// that they get the same tagging, filtering and reports.
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Featherstone/btMultiBodyConstraintSolver.h>
#include <BulletDynamics/Featherstone/btMultiBodyDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/CallbackList.h"
#include "engine/core/Jobs.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsBodyHost.h"

namespace Engine {

class Collider;

// Conversions between engine and Bullet values (the rotation conventions agree).
inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

class PhysicsWorld {
public:
    // The world, made on first use.
    static PhysicsWorld& Instance();
    // The world when one exists, else null (never makes one).
    static PhysicsWorld* Existing() noexcept;
    // Drops the world (Physics::Reset).
    static void DestroyInstance();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btMultiBodyDynamicsWorld& dynamicsWorld() noexcept;
    btMultiBodyConstraintSolver& constraintSolver() noexcept;

    // Hosts (see PhysicsBodyHost) --------------------------------------------------------------------
    void RegisterHost(PhysicsBodyHost& host);
    void UnregisterHost(PhysicsBodyHost& host);
    // The compound shape the world keeps for a registered host (null for an unregistered one).
    btCompoundShape* CompoundOf(const PhysicsBodyHost& host) const noexcept;
    // Marks a host's collision object as the world's (user pointer, contact tagging) and its pairs fresh.
    void PrepareHostObject(btCollisionObject& object, PhysicsBodyHost& host);
    // Re-places the compound's children after the host's compound frame changed.
    void RefreshCompound(PhysicsBodyHost& host);
    // The non-trigger colliders of a host's compound, in attachment order.
    const std::vector<Collider*>& CompoundColliders(const PhysicsBodyHost& host) const;
    // Centre of mass, principal inertia and its rotation of `mass` spread over the host's compound by
    // volume, in the host transform's unscaled frame. False when the compound is empty.
    bool ComputeMassProperties(const PhysicsBodyHost& host, float mass, Vector3& centerOfMass, Vector3& inertia,
                               Quaternion& inertiaRotation) const;
    // Forget every cached contact of the object (after a filter or flag change).
    void InvalidatePairs(btCollisionObject& object);
    // The same for the object that carries a collider, and for every object.
    void InvalidatePairs(Collider& collider);
    void InvalidateAllPairs();

    // Colliders (called by Collider's lifecycle hooks and setters) --------------------------------------
    void RegisterCollider(Collider& collider);
    // From a destructor, `recomputeHosts` false leaves the bodies' mass properties to the next sync.
    void UnregisterCollider(Collider& collider, bool recomputeHosts = true);
    // The collider's trigger flag or shape changed: re-placed or rebuilt at the next sync.
    void ColliderChanged(Collider& collider, bool shapeChanged);
    // Builds the collider's shape now if it has none or it is out of date (for bounds and queries).
    btCollisionShape* EnsureShape(Collider& collider);

    // Whether two colliders may touch: enabled, layer matrix, ignore pairs, body layer overrides,
    // detect-collisions flags, not the same body, and at least one of them on a body.
    bool ShouldCollide(const Collider& a, const Collider& b) const noexcept;

    // Completes pending query jobs, then applies pending attachments, moved transforms and shape changes.
    void Sync();
    // Completes the pending batched-query jobs (everything that changes Bullet state calls it first).
    void CompleteQueryJobs();
    void AddQueryJob(JobHandle handle);

    void Simulate(float deltaTime);
    bool isSimulating() const noexcept;
    // beforeSimulate runs before the hosts' PreSimulate, afterSimulate after their PostSimulate; both get
    // the step length.
    CallbackList<void(float)>& beforeSimulate() noexcept;
    CallbackList<void(float)>& afterSimulate() noexcept;

    struct Impl;
    Impl& impl() noexcept { return *_impl; }

private:
    PhysicsWorld();
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
