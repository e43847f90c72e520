/*
 * Works from the body's present pose and velocities and keeps nothing between calls. A call either
 * snaps the body and stops, or sets the angular and then the linear velocity; the division by
 * fixedDeltaTime ties it to the physics step.
 */
#include "packages/interaction/hand/HandBodyDrive.h"

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"

namespace Verrin::Interaction::Hand {

void DriveBodyTowards(Engine::RigidBody& body, Engine::Vector3 targetPosition, Engine::Quaternion targetRotation,
                      const HandBodyDriveSettings& settings, bool zeroVelocityOnSnap) {
    using Engine::Vector3;
    const Vector3 position = body.position();
    if (Vector3::Distance(targetPosition, position) > settings.maxDistanceBeforeSnap) {
        body.SetPosition(targetPosition);
        body.SetRotation(targetRotation);
        if (zeroVelocityOnSnap) {
            body.SetVelocity(Vector3::zero());
            body.SetAngularVelocity(Vector3::zero());
        }
        return;
    }

    const Engine::Quaternion error = targetRotation * Engine::Quaternion::Inverse(body.rotation());
    float angle = 0.0f;
    Vector3 axis;
    error.ToAngleAxis(angle, axis);
    // 350 degrees becomes -10, so the body turns the short way round.
    if (angle > 180.0f) angle -= 360.0f;
    // Near zero the axis carries no useful direction, so the angular velocity stays as it was.
    if (std::abs(angle) > 0.00001f) {
        // The angle in degrees is taken as radians per second on purpose: the step limit below tames it.
        const Vector3 wanted = axis * angle;
        Vector3 angular = Vector3::MoveTowards(body.angularVelocity(), wanted, settings.maxDistanceDelta);
        angular = Vector3::ClampMagnitude(angular, settings.maxAngularVelocity);
        body.SetAngularVelocity(angular);
    }

    // With a step of 0.02 and the default settings, a body at rest and 0.05 away wants 2.5 and
    // gets it; at 0.07 it wants 3.5 and is cut to 3.
    const Vector3 wanted = (targetPosition - position) / Engine::Time::fixedDeltaTime();
    Vector3 velocity = Vector3::MoveTowards(body.velocity(), wanted, settings.maxDistanceDelta);
    velocity = Vector3::ClampMagnitude(velocity, settings.velocityLimit);
    body.SetVelocity(velocity);
}

} // namespace Verrin::Interaction::Hand
