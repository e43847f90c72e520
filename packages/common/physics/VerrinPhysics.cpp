/*
 * Turns engine queries into cone tests, ray batches and velocity lookups. The cone overlap gathers
 * raw candidates with a capsule and narrows them by angle, and the normalised distance lets the
 * GetBestInCone templates rank what is left. The ray batch runs as a job whose arrays are kept
 * alive by its own completion callback. The velocity helpers find a body through TryGetPhysicsBody
 * and count a missing one as zero.
 */
#include "packages/common/physics/VerrinPhysics.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/RaycastCommand.h"
#include "packages/common/timing/JobCompleteCallbackJobExtensions.h"
#include "packages/common/math/VerrinMath.h"

namespace Verrin::Common {

using Engine::Vector3;

int32_t VerrinPhysics::OverlapCone(Vector3 origin, Vector3 direction, float distance, float angle,
                                   std::span<Engine::Collider*> colliders, int32_t layerMask,
                                   Engine::QueryTriggerInteraction queryTriggerInteraction) {
    // The empty span stands for the centres, so the size test in the other overload keeps it from
    // writing any.
    return OverlapCone(origin, direction, distance, angle, colliders, {}, layerMask, queryTriggerInteraction);
}

int32_t VerrinPhysics::OverlapCone(Vector3 origin, Vector3 direction, float distance, float angle,
                                   std::span<Engine::Collider*> colliders, std::span<Vector3> centres,
                                   int32_t layerMask, Engine::QueryTriggerInteraction queryTriggerInteraction) {
    // With angle 30 and distance 10 the radius is about 5.77. The capsule's end spheres then sit
    // 5.77 and 10 along the axis, so it starts at the origin and reaches about 15.77.
    const float radius = std::tan(angle * Engine::Mathf::Deg2Rad) * distance;
    const Vector3 axis = direction.normalized();
    std::vector<Engine::Collider*>* buffer = nullptr;
    const auto borrowed = ListPool<Engine::Collider*>::Get(buffer);
    buffer->resize(static_cast<std::size_t>(ColliderBufferSize));
    const int32_t candidates = Engine::Physics::OverlapCapsuleNonAlloc(
        origin + axis * radius, origin + axis * distance, radius, *buffer, layerMask, queryTriggerInteraction);
    if (candidates == 0) return 0;

    int32_t written = 0;
    for (int32_t i = 0; i < candidates && static_cast<std::size_t>(written) < colliders.size(); ++i) {
        Engine::Collider* candidate = (*buffer)[static_cast<std::size_t>(i)];
        const Vector3 centre = candidate->bounds().center();
        const Vector3 toCentre = (centre - origin).normalized();
        if (Vector3::Angle(axis, toCentre) <= angle) {
            // Written before the index moves on, so a collider and its centre share one index.
            if (static_cast<std::size_t>(written) < centres.size()) centres[static_cast<std::size_t>(written)] = centre;
            colliders[static_cast<std::size_t>(written++)] = candidate;
        }
    }
    return written;
}

float VerrinPhysics::GetNormalizedConeDistance(Vector3 origin, Vector3 direction, float angle, float maxDistance,
                                               Vector3 point) {
    float t = 0.0f;
    // t is the fraction of the segment at the nearest point. With angle 45, maxDistance 10 and a
    // point 5 along and 2 aside, t is 0.5, the radius there 5 and the result 0.4. direction must
    // have unit length, since it is scaled by maxDistance as it is.
    const Vector3 closest = VerrinMath::ClosestPointOnLineSegment(point, origin, origin + direction * maxDistance, t);
    return (point - closest).magnitude() / (t * maxDistance * std::tan(angle * Engine::Mathf::Deg2Rad));
}

Engine::JobHandle VerrinPhysics::RaycastOutInAllDirections(Vector3 origin, int32_t numRaycasts,
                                                           RaycastHitsCallback hitsCallback, float maxDistance,
                                                           int32_t layerMask, int32_t maxHits) {
    if (numRaycasts < 1)
        throw Engine::ArgumentOutOfRangeException(
            "numRaycasts", "Must be more than zero.\nActual value was " + std::to_string(numRaycasts) + ".");

    // Owned by the hand-over callback: the job reads it until the callback runs.
    struct Batch {
        std::vector<Engine::RaycastCommand> commands;
        std::vector<Engine::RaycastHit> hits;
    };
    auto batch = std::make_shared<Batch>();
    batch->commands.reserve(static_cast<std::size_t>(numRaycasts));
    for (const Vector3 rayDirection : VerrinMath::GetOutwardSphereDirections(numRaycasts))
        batch->commands.emplace_back(origin, rayDirection, maxDistance, layerMask);
    // Each command writes maxHits slots (the engine checks maxHits).
    const auto slots = static_cast<std::size_t>(numRaycasts) * static_cast<std::size_t>(maxHits > 0 ? maxHits : 0);
    // Sized before scheduling because the job writes straight into this storage, which must not
    // move while it runs. Three rays with maxHits 4 need 12 slots, and ray 2 owns slots 8 to 11.
    batch->hits.resize(slots);

    const Engine::JobHandle raycasts = Engine::RaycastCommand::ScheduleBatch(batch->commands, batch->hits, 1, maxHits);
    // Capturing batch by value is what keeps both arrays alive until the job is done.
    return OnComplete(raycasts, Engine::Action::FromLambda(batch.get(), [batch, hitsCallback] {
                          batch->commands = {};
                          if (hitsCallback) hitsCallback(batch->hits);
                          batch->hits = {};
                      }));
}

Vector3 VerrinPhysics::GetVelocity(const Engine::Collision& collision) {
    PhysicsBody body;
    return TryGetPhysicsBody(collision, body) ? body.velocity() : Vector3::zero();
}

Vector3 VerrinPhysics::GetRelativeVelocity(const Engine::Collision& collision, const PhysicsBody& physicsBody) {
    const Engine::Collider* collider = collision.collider();
    if (collider == nullptr) throw Engine::NullReferenceException("The collision has no collider.");
    const Vector3 own = physicsBody.IsNull() ? Vector3::zero() : physicsBody.velocity();
    PhysicsBody other;
    // Goes through the Component overload, which looks on the collider's own scene object, while
    // GetVelocity asks for the attached body.
    return own - (TryGetPhysicsBody(static_cast<const Engine::Component&>(*collider), other) ? other.velocity()
                                                                                             : Vector3::zero());
}

} // namespace Verrin::Common
