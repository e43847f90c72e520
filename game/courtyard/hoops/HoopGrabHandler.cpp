/*
 * Switches a hoop between its resting and its held physics as grabs start and stop. OnEnable
 * records the resting damping and subscribes both callbacks; OnGrabStarted saves the wobble's
 * segments and frees the body, and OnGrabStopped rebuilds the resting state from what was saved.
 * The callbacks depend on that order, since the values written back are the ones recorded earlier.
 */
#include "game/courtyard/hoops/HoopGrabHandler.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

using Verrin::Interaction::Interactables::GrabEventHandler;

HoopGrabHandler::HoopGrabHandler() {
    static const bool registered = (Engine::ComponentTypes::Register<HoopGrabHandler>(&HoopGrabHandler::CopyFields), true);
    (void)registered;
}

void HoopGrabHandler::CopyFields(const HoopGrabHandler& from, HoopGrabHandler& to) { to._nonConvexCollider = from._nonConvexCollider; }

void HoopGrabHandler::OnEnable() {
    if (const Engine::RigidBody* body = _rigidbody.Get()) {
        _drag = body->drag();
        _angularDrag = body->angularDrag();
    }
    Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    // A live _subscribed means both callbacks are already attached, so a second enable does not
    // attach them twice.
    if (grabbable == nullptr || _subscribed.Get() != nullptr) return;
    _subscribed = grabbable;
    grabbable->SubscribeStartGrabEvent(GrabEventHandler::From<&HoopGrabHandler::OnGrabStarted>(this));
    grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&HoopGrabHandler::OnGrabStopped>(this));
}

void HoopGrabHandler::OnDisable() {
    // Unsubscribes from the grabbable that was subscribed to, even if _grabbable has changed
    // since. A destroyed one reads as null and needs no call.
    Verrin::Interaction::Interactables::Grabbable* grabbable = _subscribed.Get();
    _subscribed = Engine::Handle<Verrin::Interaction::Interactables::Grabbable>();
    if (grabbable == nullptr) return;
    grabbable->UnsubscribeStartGrabEvent(GrabEventHandler::From<&HoopGrabHandler::OnGrabStarted>(this));
    grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&HoopGrabHandler::OnGrabStopped>(this));
}

void HoopGrabHandler::OnGrabStarted(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    if (NoiseController* wobble = GetComponent<NoiseController>()) {
        // The segments are copied before the component is destroyed. With no controller present,
        // those of an earlier grab stay in place.
        _segments = wobble->_Segments;
        Engine::Object::Destroy(wobble);
    }
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
        body->SetIsKinematic(false);
    }
    if (Engine::Collider* collider = _nonConvexCollider.Get()) collider->SetEnabled(false);
}

void HoopGrabHandler::OnGrabStopped(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    // The earlier controller was destroyed at grab start, so pointers to it must not be kept
    // across a grab.
    NoiseController* wobble = sceneObject().AddComponent<NoiseController>();
    wobble->_Segments = _segments;
    if (Engine::RigidBody* body = _rigidbody.Get()) {
        body->SetDrag(_drag);
        body->SetAngularDrag(_angularDrag);
        body->SetIsKinematic(true);
    }
    if (Engine::Collider* collider = _nonConvexCollider.Get()) collider->SetEnabled(true);
}

} // namespace WildWeave
