#pragma once
// The base of the collider components. A collider takes part in the simulation while it is enabled and
// its object is active in the hierarchy. It attaches to the nearest body (rigid body or articulated body)
// on its own object or an ancestor; the colliders of one body form one compound shape. A collider without
// a body is static: moving its transform moves it (picked up before the next step or query).
//
// Triggers take no part in the contact response; they report OnTriggerEnter/Stay/Exit instead. Sizes
// follow the transform's lossy scale.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Behaviour.h"

class btCollisionShape;

namespace Engine {

class RigidBody;
class ArticulationBody;
class PhysicsBodyHost;
class PhysicsWorld;

namespace Detail {
struct ColliderState;
struct PhysicsAccess;
}

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool value);

    // The rigid body this collider is attached to (null when static or attached to an articulation). For a
    // collider that is not simulated (disabled, inactive): the body it would attach to.
    RigidBody* attachedRigidbody() const;
    ArticulationBody* attachedArticulationBody() const;
    // Either kind of body, as the host interface (null when static).
    PhysicsBodyHost* attachedBody() const;

    // World-space axis-aligned bounds; empty (zero centre and size) while disabled or inactive.
    Bounds bounds() const;
    // The nearest point of the collider to `position`; `position` itself when it is inside. A non-convex
    // mesh has no inside: the position is returned unchanged and a warning logged.
    Vector3 ClosestPoint(Vector3 position) const;
    // The nearest point of bounds() to `position`.
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // A ray against this collider alone (its layer and trigger flag do not matter).
    bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const;

    // The shared material (null: default values). Setting it drops an instance made by material().
    PhysicMaterial* sharedMaterial() const noexcept { return _sharedMaterial.Get(); }
    void SetSharedMaterial(PhysicMaterial* material);
    // This collider's own copy of its material, made on first use (named "<name> (Instance)", or
    // "Default (Instance)" from the default values); it then is also the shared material.
    PhysicMaterial* material();
    void SetMaterial(PhysicMaterial* material);

    // Distance at which contacts begin to count as touching (also for triggers); > 0.
    float contactOffset() const noexcept { return _contactOffset; }
    void SetContactOffset(float value);

protected:
    Collider();
    Collider(const Collider& other);

    void OnComponentAwake() override;
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

    // Subclasses describe their shape -------------------------------------------------------------
    // A new Bullet shape for the given lossy scale, built around the shape's own centre (owned by caller).
    virtual btCollisionShape* CreateShape(Vector3 lossyScale) const = 0;
    // Offset of the shape's centre in the collider's local space (scaled by the transform).
    virtual Vector3 shapeCenter() const { return Vector3::zero(); }
    // Volume for the body's mass distribution.
    virtual float ShapeVolume(Vector3 lossyScale) const = 0;
    // Whether the shape may join a body's compound (non-convex meshes stay separate objects).
    virtual bool joinsCompound() const { return true; }
    // Subclasses call this when their geometry changed; the world rebuilds the shape before its next use.
    void ShapeChanged();

    // World pose of the shape's centre, from the current transform.
    void ShapeWorldPose(Vector3& position, Quaternion& rotation) const;

private:
    friend class PhysicsWorld;
    friend class Physics;
    friend struct Detail::PhysicsAccess;

    bool _isTrigger = false;
    float _contactOffset = 0.01f;
    Handle<PhysicMaterial> _sharedMaterial;
    bool _materialIsInstance = false;
    std::unique_ptr<Detail::ColliderState> _state;
};

} // namespace Engine
