/*
 * Mirrors a location's occupation onto the connected body of one joint. Enabling subscribes to the
 * location's events and then adds the joint; the start event and an occupant found on enable share
 * Connect, the stop event clears the connection, and disabling drops the subscriptions and the
 * joint together. _lastConnectedBody remembers whom Connect joined, so the stop of another
 * occupant changes nothing.
 */
#include "packages/interaction/snapping/SnapLocationRigidbody.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Interaction::Snapping {

void SnapLocationRigidbody::Awake() {
    _snapLocation = GetComponent<SnapLocation>();
    if (_snapLocation.IsNull()) Engine::Log::Error("SnapLocationRigidbody needs a SnapLocation on its object.", this);
}

void SnapLocationRigidbody::OnEnable() {
    SnapLocation* location = _snapLocation.Get();
    if (location != nullptr) {
        // Subscribed before the body is looked up, so OnDisable has a matching pair to remove even
        // when a missing body ends this method early.
        location->SubscribeStartSnapEvent(SnapLocationEventHandler::From<&SnapLocationRigidbody::OnStartSnap>(this));
        location->SubscribeStopSnapEvent(SnapLocationEventHandler::From<&SnapLocationRigidbody::OnStopSnap>(this));
    }
    Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr) {
        Engine::Log::Error("SnapLocationRigidbody has no rigid body to join occupants to.", this);
        return;
    }
    if (_joint.IsNull()) {
        Engine::ConfigurableJoint* joint = body->sceneObject().AddComponent<Engine::ConfigurableJoint>();
        joint->SetEnableCollision(false);
        _joint = joint;
    }
    // An occupant that arrived while the companion was off is joined now.
    if (location != nullptr && location->OccupiedBy() != nullptr) Connect(*location->OccupiedBy());
}

void SnapLocationRigidbody::OnDisable() {
    if (SnapLocation* location = _snapLocation.Get()) {
        location->UnsubscribeStartSnapEvent(
            SnapLocationEventHandler::From<&SnapLocationRigidbody::OnStartSnap>(this));
        location->UnsubscribeStopSnapEvent(SnapLocationEventHandler::From<&SnapLocationRigidbody::OnStopSnap>(this));
    }
    if (Engine::ConfigurableJoint* joint = _joint.Get()) Engine::Object::DestroyImmediate(joint);
    _joint = nullptr;
    _lastConnectedBody.Reset();
}

void SnapLocationRigidbody::FixedUpdate() {
    // A joint left without its body would do nothing but complain.
    Engine::ConfigurableJoint* joint = _joint.Get();
    if (joint == nullptr || _rigidbody.Get() != nullptr) return;
    // OnEnable is the one place that adds a joint, so from here on Connect returns at its first
    // check until the companion is enabled again with a body.
    Engine::Object::DestroyImmediate(joint);
    _joint = nullptr;
    _lastConnectedBody.Reset();
}

void SnapLocationRigidbody::Connect(Attributes::ISnapToLocationAttribute& occupant) {
    Engine::ConfigurableJoint* joint = _joint.Get();
    if (joint == nullptr) return;
    // The interface is not a component itself, hence the cross-cast; each early return here leaves
    // both the joint and _lastConnectedBody as they were.
    auto* component = dynamic_cast<Engine::Component*>(&occupant);
    if (component == nullptr) return;
    Engine::RigidBody* occupantBody = component->GetComponent<Engine::RigidBody>();
    if (occupantBody == nullptr) return;
    joint->SetConnectedBody(occupantBody);
    _lastConnectedBody = &occupant;
}

void SnapLocationRigidbody::OnStartSnap(ISnapLocation&, Attributes::ISnapToLocationAttribute& occupant) {
    Connect(occupant);
}

void SnapLocationRigidbody::OnStopSnap(ISnapLocation&, Attributes::ISnapToLocationAttribute& occupant) {
    // An occupant without a body was not recorded by Connect, so its stop ends here.
    if (&occupant != _lastConnectedBody.Get()) return;
    if (Engine::ConfigurableJoint* joint = _joint.Get()) joint->SetConnectedBody(nullptr);
    _lastConnectedBody.Reset();
}

} // namespace Verrin::Interaction::Snapping
