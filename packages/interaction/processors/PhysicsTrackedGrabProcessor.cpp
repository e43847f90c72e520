/*
 * Moves a held body by velocity while the holder's rig is still and by pose while it moves.
 * ProcessUpdate switches between the two and records the choice in _isKinematic;
 * ProcessFixedUpdate reads that flag to pick teleporting or UpdateVelocities. The start replaces
 * the body's spin cap and notes the time, and the stop ends the kinematic state, hands over the
 * throw and puts the old cap back.
 */
#include "packages/interaction/processors/PhysicsTrackedGrabProcessor.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace Verrin::Interaction::Processors {

void PhysicsTrackedGrabProcessor::SimulateStartGrab(Handlers::IGrabHandler& grabHandler) {
    if (Interactables::IGrabbable* grabbable = Grabbable()) OnStartGrab(*grabbable, grabHandler);
}

void PhysicsTrackedGrabProcessor::SimulateStopGrab(Handlers::IGrabHandler& grabHandler) {
    if (Interactables::IGrabbable* grabbable = Grabbable()) OnStopGrab(*grabbable, grabHandler);
}

void PhysicsTrackedGrabProcessor::OnStartGrab(Interactables::IGrabbable& grabbable,
                                              Handlers::IGrabHandler& grabHandler) {
    BasePhysicsGrabProcessor::OnStartGrab(grabbable, grabHandler);
    if (_physicsBody.IsNull()) return;
    _prevMaxAngularVelocity = _physicsBody.maxAngularVelocity();
    _physicsBody.SetMaxAngularVelocity(OverrideMaxAngularVelocity);
    // Real time, so the wait before a distance snap does not stretch or stop with the time scale.
    _timeGrabbed = Engine::Time::realtimeSinceStartupAsDouble();
}

void PhysicsTrackedGrabProcessor::OnStopGrab(Interactables::IGrabbable& grabbable,
                                             Handlers::IGrabHandler& grabHandler) {
    BasePhysicsGrabProcessor::OnStopGrab(grabbable, grabHandler);
    if (_physicsBody.IsNull()) return;
    Engine::Vector3 velocity;
    Engine::Vector3 angularVelocity;
    grabHandler.GetThrowingVelocities(velocity, angularVelocity);
    // Released while the rig moved: the body has to be dynamic again before the throw's velocities
    // can drive it.
    if (_isKinematic) {
        _physicsBody.SetIsKinematic(false);
        _isKinematic = false;
    }
    _physicsBody.SetVelocity(velocity);
    _physicsBody.SetAngularVelocity(angularVelocity);
    _physicsBody.SetMaxAngularVelocity(_prevMaxAngularVelocity);
}

void PhysicsTrackedGrabProcessor::ProcessUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                                Engine::Vector3) {
    Interactables::IGrabbable* grabbable = Grabbable();
    if (_physicsBody.IsNull() || grabbable == nullptr) return;
    if (parentMoved != _isKinematic) {
        _isKinematic = parentMoved;
        _physicsBody.SetIsKinematic(parentMoved);
    }
    if (!parentMoved) return;
    const Common::TransformStruct target = GetTargetTransform(grabHandler, *grabbable);
    Engine::Transform& bodyTransform = _physicsBody.transform();
    // Setting the transform as well shows the new pose in this frame, without waiting for a
    // physics step.
    bodyTransform.SetPosition(target.position());
    bodyTransform.SetRotation(target.rotation());
    _physicsBody.SetPosition(target.position());
    _physicsBody.SetRotation(target.rotation());
}

void PhysicsTrackedGrabProcessor::ProcessFixedUpdate(Handlers::IGrabHandler& grabHandler, bool parentMoved,
                                                     Engine::Vector3 parentVelocity) {
    BasePhysicsGrabProcessor::ProcessFixedUpdate(grabHandler, parentMoved, parentVelocity);
    Interactables::IGrabbable* grabbable = Grabbable();
    if (_physicsBody.IsNull() || grabbable == nullptr) return;
    const Common::TransformStruct target = GetTargetTransform(grabHandler, *grabbable);
    if (_isKinematic)
        _physicsBody.Teleport(target.position(), target.rotation());
    else
        UpdateVelocities(target, parentVelocity);
}

void PhysicsTrackedGrabProcessor::UpdateVelocities(const Common::TransformStruct& target,
                                                   Engine::Vector3 parentVelocity) {
    const Engine::Vector3 delta = target.position() - transform().position();
    // The turn that, applied on the left of the current rotation, gives the target rotation; its
    // axis is therefore in world space.
    const Engine::Quaternion dq = target.rotation() * Engine::Quaternion::Inverse(transform().rotation());

    if (Engine::Time::realtimeSinceStartupAsDouble() > _timeGrabbed + MinTimeBeforeDistanceSnap &&
        delta.sqrMagnitude() > _maxDistanceBeforeSnap * _maxDistanceBeforeSnap) {
        _physicsBody.Teleport(target.position(), target.rotation());
        _physicsBody.SetVelocity(Engine::Vector3::zero());
        return;
    }

    const float dt = Delta * Engine::Time::timeScale();
    // Stopped time gives no step to reach the target in; dividing by it would wreck the body.
    if (!(dt > 0.0f)) return;
    float angle = 0.0f;
    Engine::Vector3 axis;
    dq.ToAngleAxis(angle, axis);
    // An angle of 350 becomes -10, which turns the body the short way round.
    if (angle > 180.0f) angle -= 360.0f;
    // Near zero the axis carries no useful direction, so the angular velocity stays as it was.
    // Otherwise the degrees become radians, spread over dt.
    if (std::fabs(angle) > 0.00001f) _physicsBody.SetAngularVelocity(axis * angle * 0.017453292f / dt);

    // The limit applies to the speed relative to the rig: with a wanted 30 and a rig at 5, the
    // difference of 25 is cut to 20 and the result is 25.
    _physicsBody.SetVelocity(parentVelocity + Engine::Vector3::ClampMagnitude(delta / dt - parentVelocity, VelocityLimit));
}

} // namespace Verrin::Interaction::Processors
