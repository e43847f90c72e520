/*
 * Ties a collider component to the physics world and answers queries against its shape alone.
 * Enabling registers it and disabling unregisters it; in between, changes to its geometry or
 * trigger flag are reported to the world. Bounds and Raycast get their shape on demand from
 * EnsureShape and place it at the pose given by ShapeWorldPose. The material functions share an
 * ownership flag that tells whether this collider must destroy the material it refers to.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

Collider::Collider() : _contactOffset(Detail::PhysicsSettings::Get().defaultContactOffset) {
    Detail::EnsurePhysicsComponentTypes();
}

// The copy refers to the same material but does not own it, even if the source made it as an
// instance: _materialIsInstance stays false and the source keeps the duty to destroy it. The
// simulation state is not copied either, so the copy begins unregistered.
Collider::Collider(const Collider& other)
    : Behaviour(other), _isTrigger(other._isTrigger), _contactOffset(other._contactOffset),
      _sharedMaterial(other._sharedMaterial) {}

Collider::~Collider() {
    // Covers a collider destroyed while still registered. Existing can return null, and then there
    // is no world to unregister from.
    if (_state && _state->registered) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterCollider(*this, false);
    }
    Detail::PhysicsSettings::Get().ForgetCollider(GetInstanceID());
    if (_materialIsInstance) {
        if (PhysicMaterial* m = _sharedMaterial.Get()) Object::DestroyImmediate(m);
    }
}

void Collider::OnComponentAwake() {}

void Collider::OnComponentEnable() { PhysicsWorld::Instance().RegisterCollider(*this); }

void Collider::OnComponentDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->UnregisterCollider(*this);
}

void Collider::OnComponentDestroy() {
    Detail::PhysicsSettings::Get().ForgetCollider(GetInstanceID());
    if (_materialIsInstance) {
        if (PhysicMaterial* m = _sharedMaterial.Get()) Object::DestroyImmediate(m);
        // Clearing the flag keeps the destructor, which does the same cleanup, from destroying the
        // instance a second time.
        _materialIsInstance = false;
    }
}

void Collider::SetIsTrigger(bool value) {
    if (value == _isTrigger) return;
    _isTrigger = value;
    // Passes false where ShapeChanged passes true, since the geometry stays the same.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->ColliderChanged(*this, false);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) {
        world->ColliderChanged(*this, true);
    } else if (_state) {
        // With no world to notify, the mark is left on the state itself; a collider without state
        // has nothing to mark.
        _state->shapeDirty = true;
    }
}

PhysicsBodyHost* Collider::attachedBody() const {
    if (!_state || !_state->registered) {
        // Not simulated: the body it would attach to.
        for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
            // The walk starts at the collider's own object, so the nearest host wins over those
            // further up.
            if (auto* host = o->GetComponent<PhysicsBodyHost>()) return host;
        }
        return nullptr;
    }
    if (_state->attachmentDirty) {
        // The stored host may be out of date after a change of attachment, so the world is synced
        // before it is read.
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Sync();
    }
    return _state->host;
}

RigidBody* Collider::attachedRigidbody() const {
    PhysicsBodyHost* host = attachedBody();
    return host == nullptr ? nullptr : host->asRigidBody();
}

ArticulationBody* Collider::attachedArticulationBody() const {
    PhysicsBodyHost* host = attachedBody();
    return host == nullptr ? nullptr : host->asArticulationBody();
}

// Scale moves the centre through TransformPoint but is absent from the returned pose, because
// CreateShape has already built it into the shape.
void Collider::ShapeWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    position = t.TransformPoint(shapeCenter());
    rotation = t.rotation();
}

Bounds Collider::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    // The const_cast is needed because EnsureShape takes a mutable collider, while this query is
    // const to its callers.
    btCollisionShape* shape = PhysicsWorld::Instance().EnsureShape(const_cast<Collider&>(*this));
    Vector3 p;
    Quaternion q;
    ShapeWorldPose(p, q);
    btVector3 lo, hi;
    shape->getAabb(Detail::MakeTransform(p, q), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    const Transform& t = transform();
    return Physics::ClosestPoint(position, this, t.position(), t.rotation());
}

Vector3 Collider::ClosestPointOnBounds(Vector3 position) const { return bounds().ClosestPoint(position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
    // Resetting first means a miss or a refused ray leaves no old hit data with the caller.
    hitInfo = RaycastHit{};
    if (!isActiveAndEnabled() || !(maxDistance > 0.0f) || ray.direction().sqrMagnitude() == 0.0f) return false;
    btCollisionShape* shape = PhysicsWorld::Instance().EnsureShape(const_cast<Collider&>(*this));
    Vector3 p;
    Quaternion q;
    ShapeWorldPose(p, q);
    const btTransform pose = Detail::MakeTransform(p, q);
    // A finite ray that still reaches past the collider keeps Bullet's arithmetic precise.
    btVector3 lo, hi;
    shape->getAabb(pose, lo, hi);
    const Vector3 o = ray.origin();
    float reach = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, (c - o).magnitude());
    }
    // The reach is the distance to the farthest corner of the bounds. If that is 3, a maxDistance
    // of 1000000 is cut to 4, while a maxDistance of 2 stays 2.
    const float length = std::min(maxDistance, reach + 1.0f);
    const btVector3 from = ToBt(o);
    const btVector3 to = ToBt(ray.GetPoint(length));
    // A temporary object that is never added to the world, so no other collider and no layer
    // filter can affect the result.
    btCollisionObject probe;
    probe.setCollisionShape(shape);
    probe.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe, shape, pose, result);
    if (!result.hasHit()) return false;
    // The fraction refers to the shortened ray, so it is scaled by length and not by maxDistance:
    // 0.5 of a 4 unit ray is 2.
    hitInfo.distance = result.m_closestHitFraction * length;
    hitInfo.point = ray.GetPoint(hitInfo.distance);
    hitInfo.normal = FromBt(result.m_hitNormalWorld).normalized();
    hitInfo.SetCollider(const_cast<Collider*>(this));
    return true;
}

void Collider::SetSharedMaterial(PhysicMaterial* material) {
    if (_materialIsInstance) {
        PhysicMaterial* old = _sharedMaterial.Get();
        _materialIsInstance = false;
        // Assigning the collider's own instance again must not destroy it; it then stays in use as
        // an ordinary shared material that this collider no longer owns.
        if (old != nullptr && old != material) Object::DestroyImmediate(old);
    }
    _sharedMaterial = Handle<PhysicMaterial>(material);
}

// Later calls return the same instance while it exists. If it has been destroyed, a new one is
// made from default values. The material being replaced is left alone, since this collider does
// not own it.
PhysicMaterial* Collider::material() {
    PhysicMaterial* current = _sharedMaterial.Get();
    if (_materialIsInstance && current != nullptr) return current;
    PhysicMaterial* instance = PhysicMaterial::Create((current != nullptr ? current->name() : std::string("Default")) + " (Instance)");
    if (current != nullptr) {
        instance->SetDynamicFriction(current->dynamicFriction());
        instance->SetStaticFriction(current->staticFriction());
        instance->SetBounciness(current->bounciness());
        instance->SetFrictionCombine(current->frictionCombine());
        instance->SetBounceCombine(current->bounceCombine());
    }
    _sharedMaterial = Handle<PhysicMaterial>(instance);
    _materialIsInstance = true;
    return instance;
}

void Collider::SetMaterial(PhysicMaterial* material) { SetSharedMaterial(material); }

void Collider::SetContactOffset(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Error("A collider's contact offset must be positive and finite; " + std::to_string(value) + " ignored.", this);
        return;
    }
    _contactOffset = value;
}

} // namespace Engine
