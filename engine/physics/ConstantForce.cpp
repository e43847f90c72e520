/*
 * Pushes rigid bodies with steady forces and torques from a hook that the physics world runs
 * before each step. Enabling a component puts it on a shared list and makes sure the hook is
 * subscribed; the hook walks the list and each component adds its forces to the body it finds at
 * that moment. The list holds raw pointers, so disabling, destruction and the destructor all take
 * the component off it.
 */
#include "engine/physics/ConstantForce.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/PhysicsInternals.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// The enabled components, in the order they were enabled (so the sums are the same every run).
std::vector<ConstantForce*>& Enabled() {
    static std::vector<ConstantForce*> list;
    return list;
}

bool IsZeroForce(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

bool RefusedForce(const char* property, Vector3 v, const Object* owner) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return false;
    Log::Error(std::string("ConstantForce.") + property + " needs a finite vector; " + v.ToString() + " ignored.",
               owner);
    return true;
}

} // namespace

struct ConstantForce::Ops {
    static void BeforeStep(float) {
        // Apply must not enable or disable a ConstantForce: changing the list would invalidate
        // this loop.
        for (ConstantForce* c : Enabled()) c->Apply();
    }
    static void SubscribeHook() {
        PhysicsWorld& world = PhysicsWorld::Instance();
        const auto hook = Delegate<void(float)>::From(&Ops::BeforeStep);
        // One hook serves the whole list; a second subscription would apply each force twice.
        if (!world.beforeSimulate().Contains(hook)) world.beforeSimulate().Add(hook);
    }
};

ConstantForce::ConstantForce() { Detail::EnsurePhysicsComponentTypes(); }

// _registered stays false in the copy, which joins the list only when it is enabled itself.
ConstantForce::ConstantForce(const ConstantForce& other)
    : Behaviour(other), _force(other._force), _relativeForce(other._relativeForce), _torque(other._torque),
      _relativeTorque(other._relativeTorque) {}

ConstantForce::~ConstantForce() { Unregister(); }

void ConstantForce::SetForce(Vector3 value) {
    if (!RefusedForce("force", value, this)) _force = value;
}
void ConstantForce::SetRelativeForce(Vector3 value) {
    if (!RefusedForce("relativeForce", value, this)) _relativeForce = value;
}
void ConstantForce::SetTorque(Vector3 value) {
    if (!RefusedForce("torque", value, this)) _torque = value;
}
void ConstantForce::SetRelativeTorque(Vector3 value) {
    if (!RefusedForce("relativeTorque", value, this)) _relativeTorque = value;
}

RigidBody* ConstantForce::attachedRigidbody() const { return GetComponentInParent<RigidBody>(); }

void ConstantForce::OnComponentEnable() {
    if (!_registered) {
        Enabled().push_back(this);
        _registered = true;
    }
    Ops::SubscribeHook();
}

void ConstantForce::OnComponentDisable() { Unregister(); }

void ConstantForce::Unregister() noexcept {
    // The callers can follow one another, as in disable, then destroy, then the destructor; the
    // flag makes the later calls do nothing.
    if (!_registered) return;
    auto& list = Enabled();
    // Keeps the remaining entries in enable order, on which the repeatable sums depend.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _registered = false;
}

void ConstantForce::OnComponentDestroy() { Unregister(); }

void ConstantForce::Apply() {
    RigidBody* body = attachedRigidbody();
    if (body == nullptr || body->isKinematic()) return;
    const Quaternion rotation = transform().rotation();
    if (&body->sceneObject() == &sceneObject()) {
        if (!IsZeroForce(_force)) body->AddForce(_force);
        if (!IsZeroForce(_relativeForce)) body->AddRelativeForce(_relativeForce);
    } else {
        // The relative force is turned into world space first: on an object turned 90 degrees
        // about Z, (1, 0, 0) acts as (0, 1, 0). Forces that cancel exactly add nothing, not even a
        // turning effect.
        const Vector3 total = _force + rotation * _relativeForce;
        if (!IsZeroForce(total)) body->AddForceAtPosition(total, transform().position());
    }
    const Vector3 torque = _torque + rotation * _relativeTorque;
    if (!IsZeroForce(torque)) body->AddTorque(torque);
}

} // namespace Engine
