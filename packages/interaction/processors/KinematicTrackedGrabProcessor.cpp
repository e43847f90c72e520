/*
 * Carries a held body by pose alone: the start remembers whether it was kinematic and makes it so,
 * each physics step teleports it to the target, and the stop puts the remembered state back. The
 * base class runs first in each override, and its start looks up a missing body, so a body still
 * null ends the work here.
 */
#include "packages/interaction/processors/KinematicTrackedGrabProcessor.h"

namespace Verrin::Interaction::Processors {

void KinematicTrackedGrabProcessor::OnStartGrab(Interactables::IGrabbable& grabbable,
                                                Handlers::IGrabHandler& grabHandler) {
    BasePhysicsGrabProcessor::OnStartGrab(grabbable, grabHandler);
    if (_physicsBody.IsNull()) return;
    _prevKinematic = _physicsBody.isKinematic();
    _physicsBody.SetIsKinematic(true);
}

void KinematicTrackedGrabProcessor::OnStopGrab(Interactables::IGrabbable& grabbable,
                                               Handlers::IGrabHandler& grabHandler) {
    BasePhysicsGrabProcessor::OnStopGrab(grabbable, grabHandler);
    if (_physicsBody.IsNull()) return;
    _physicsBody.SetIsKinematic(_prevKinematic);
    // The body is free again, so the holder's throw replaces whatever speed it had.
    if (!_prevKinematic) {
        Engine::Vector3 velocity;
        Engine::Vector3 angularVelocity;
        grabHandler.GetThrowingVelocities(velocity, angularVelocity);
        _physicsBody.SetVelocity(velocity);
        _physicsBody.SetAngularVelocity(angularVelocity);
    }
}

void KinematicTrackedGrabProcessor::ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                                       Engine::Vector3 parentVelocity) {
    BasePhysicsGrabProcessor::ProcessFixedUpdate(grabHandler, parentMoved, parentVelocity);
    Interactables::IGrabbable* grabbable = Grabbable();
    if (_physicsBody.IsNull() || grabbable == nullptr) return;
    // Something made the body dynamic during the hold. That is taken as the state to return to, so
    // the release will also throw it.
    if (!_physicsBody.isKinematic()) {
        _prevKinematic = false;
        _physicsBody.SetIsKinematic(true);
    }
    const Common::TransformStruct target = GetTargetTransform(grabHandler, *grabbable);
    _physicsBody.Teleport(target.position(), target.rotation());
}

} // namespace Verrin::Interaction::Processors
