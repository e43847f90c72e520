/*
 * Turns the grabbed object about its own up axis by the angle the hand has twisted since the last
 * update. TakeDirections stores the object's forward in both hand and world space, and
 * ProcessUpdate compares the two once the hand has moved.
 */
#include "packages/interaction/articulation/TwistGrabProcessor.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "packages/common/transforms/TransformUtil.h"

namespace Verrin::Interaction::Processors {

using Engine::Quaternion;
using Engine::Vector3;

void TwistGrabProcessor::TakeDirections(Handlers::IGrabHandler& grabHandler) {
    const Vector3 forward = transform().forward();
    _grabDirection = Common::TransformUtil::InverseTransformDirection(grabHandler.Transform(), forward);
    _prevForward = forward;
}

void TwistGrabProcessor::OnStartGrab(Interactables::IGrabbable& grabbable, Handlers::IGrabHandler& grabHandler) {
    BaseGrabProcessor::OnStartGrab(grabbable, grabHandler);
    TakeDirections(grabHandler);
}

void TwistGrabProcessor::ProcessUpdate(Handlers::IGrabHandler& grabHandler, bool, Vector3) {
    // Where the object's forward would point had it turned with the hand since the last frame.
    Vector3 handForward = Common::TransformUtil::TransformDirection(grabHandler.Transform(), _grabDirection);
    const Vector3 up = transform().up();
    // Flattening onto the plane across the axis drops the hand's tilt, so only the twist counts.
    if (up.sqrMagnitude() > 0.0f) handForward = Vector3::ProjectOnPlane(handForward, up);
    const float angle = Vector3::SignedAngle(_prevForward, handForward, up);
    // Multiplying on the right turns about the object's own up; with a multiplier of 2, a hand
    // twist of 10 degrees turns it by 20.
    transform().SetLocalRotation(transform().localRotation() *
                                 Quaternion::AngleAxis(angle * _twistMultiplier, Vector3::up()));
    // Taken again after the turn, so the next update measures only new hand movement.
    TakeDirections(grabHandler);
}

} // namespace Verrin::Interaction::Processors
