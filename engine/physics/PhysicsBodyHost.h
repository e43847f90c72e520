#pragma once
// What colliders attach to: a simulated body that owns one collision object whose compound shape holds
// the body's attached colliders. RigidBody implements it; articulated-body links do the same. The world
// builds and updates the compound's children; the host owns the collision object, its mass properties
// and its part of every step.
//
// A host's life in the world:
//   enable:   PhysicsWorld::RegisterHost(host)  -> world makes the host's compound (CompoundOf(host))
//             host makes its collision object on that compound, adds it to dynamicsWorld(), then calls
//             PhysicsWorld::PrepareHostObject(object, host)
//   each step: PreSimulate(dt) before Bullet steps, CapVelocities() inside it before positions
//             integrate, PostSimulate(dt) after (writes transforms back)
//   changes:  the world calls OnAttachedCollidersChanged() after the compound's children changed; a host
//             whose compound frame moved (centre of mass) calls PhysicsWorld::RefreshCompound(host)
//   disable:  host removes its object from dynamicsWorld(), then PhysicsWorld::UnregisterHost(host)
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class btCollisionObject;

namespace Engine {

class Component;
class RigidBody;
class ArticulationBody;

class PhysicsBodyHost {
public:
    virtual ~PhysicsBodyHost() = default;

    virtual Component& hostComponent() noexcept = 0;
    virtual RigidBody* asRigidBody() noexcept { return nullptr; }
    virtual ArticulationBody* asArticulationBody() noexcept { return nullptr; }

    // The collision object carrying the compound; null while the host is not in the world.
    virtual btCollisionObject* hostCollisionObject() noexcept = 0;
    // The compound's frame relative to the host transform's unscaled frame (for a rigid body: its centre
    // of mass and inertia rotation). Compound children are placed relative to this frame.
    virtual void GetCompoundFrame(Vector3& position, Quaternion& rotation) const = 0;

    // The attached colliders changed (added, removed, resized, moved): recompute mass properties.
    virtual void OnAttachedCollidersChanged() = 0;
    // Picks up a transform moved by game code (teleport); the world calls it before queries and steps.
    virtual void SyncFromTransform() {}
    // Around every simulation step, in registration order.
    virtual void PreSimulate(float deltaTime) = 0;
    virtual void PostSimulate(float deltaTime) = 0;
    // Inside the step, once the solver has set the velocities and before positions integrate: the
    // body's speed caps.
    virtual void CapVelocities() noexcept {}

    // The world is going away (Physics::Reset): forget the collision object without touching the world.
    virtual void OnWorldDestroyed() {}

    // Contact filtering and reports.
    // True when the solver moves the body (dynamic, not kinematic or immovable).
    virtual bool hostIsDynamic() const noexcept = 0;
    virtual bool hostDetectsCollisions() const noexcept { return true; }
    virtual int32_t hostIncludeLayers() const noexcept { return 0; }
    virtual int32_t hostExcludeLayers() const noexcept { return 0; }
    virtual bool hostIsSleeping() const noexcept = 0;
    // Velocity of the body at a world point, as it was when the current step began.
    virtual Vector3 PreStepPointVelocity(Vector3 worldPoint) const noexcept = 0;
};

} // namespace Engine
