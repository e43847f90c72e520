#pragma once
// Physics queries beyond the engine's own: a cone overlap, the best target in a cone with hysteresis for
// the one already targeted, a batch of rays out in all directions, and the velocity of a collision's body.
//
// The cone queries share one 512-slot buffer and allocate nothing; a cone query must not run while
// another caller still reads the buffer (so an isValidObject callback must not run one). Main thread,
// except the ray batch's job; its callback comes back on the main thread.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Jobs.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "packages/common/collections/CollectionPools.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/common/transforms/RayData.h"
#include "packages/common/scene-objects/VanticComponentWrapperExtensions.h"

namespace Engine {
class Collision;
}

namespace Verrin::Common {

class VerrinPhysics {
public:
    // The chosen thing and the world point it was found at (the centre of its collider's bounds).
    template <class T>
    struct ConeHit {
        T Object{};
        Engine::Vector3 Point = Engine::Vector3::zero();
    };

    // Whether a candidate body (with its point) is acceptable, and the T that stands for it.
    template <class T>
    using IsValidAndGetComponent = Engine::Delegate<bool(ConeHit<PhysicsBody>, T&)>;

    // Whether a named candidate passes the costly part of its test (a line of sight, say).
    template <class T>
    using ConfirmCandidate = Engine::Delegate<bool(ConeHit<PhysicsBody>, const T&)>;

    // The hits of a ray batch: command i's at [i * maxHits, i * maxHits + maxHits); valid during the call.
    using RaycastHitsCallback = Engine::Delegate<void(std::span<const Engine::RaycastHit>)>;

    // How many raw candidates one cone query looks at; each query borrows its buffer from the list pool.
    static constexpr int32_t ColliderBufferSize = 512;

    // Fills `colliders` from index 0 with the colliders inside the cone and returns how many it wrote.
    // `angle` (degrees) runs from the axis to the side, `distance` is the axis length. Candidates come
    // from the capsule around the axis whose radius is the open end's; one is accepted when the direction
    // to its bounds centre lies within `angle` of the axis (inclusive; the centre's distance is not
    // looked at). A zero direction accepts every candidate. Accepted colliders beyond the output's length
    // are dropped, and at most 512 candidates are looked at.
    static int32_t OverlapCone(
        Engine::Vector3 origin, Engine::Vector3 direction, float distance, float angle,
        std::span<Engine::Collider*> colliders, int32_t layerMask,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // 0 on the cone's axis, 1 on its side, larger outside: the distance from the point to the axis segment
    // over the cone's radius at the nearest point of the segment. Infinite behind the origin (NaN at it).
    static float GetNormalizedConeDistance(Engine::Vector3 origin, Engine::Vector3 direction, float angle,
                                           float maxDistance, Engine::Vector3 point);

    // The best target in the cone: the candidate of lowest normalised cone distance (earlier ones win
    // ties), measured against the gaze ray's cone of the same shape for candidates inside the search cone
    // when a gaze ray is given. currentObject (the last choice) stays chosen while it is found and not
    // worse than the best by minReleaseFactorDifference or more. No candidate: the default T and point.
    //
    // Candidates are the bodies attached to the colliders in the cone (colliders without one are
    // skipped). isValidObject decides and names each; without it, T must be a component pointer and the
    // candidate is that component on the body's scene object.
    template <class T>
    static ConeHit<T> GetBestInCone(
        Engine::Vector3 coneOrigin, Engine::Vector3 direction, float maxDistance, float angle, int32_t layerMask,
        const T& currentObject, const IsValidAndGetComponent<T>& isValidObject, const std::optional<RayData>& gazeRay,
        float minReleaseFactorDifference,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // The same choice as GetBestInCone whose isValidObject were isValidObject and then confirm, with the
    // costly part asked only where it can change the result: confirm runs on the candidates isValidObject
    // accepted, from the lowest cone distance up until one passes (that is the best), and then on
    // currentObject's candidates from the last back until one passes; at most once per candidate.
    // isValidObject must not depend on which candidates confirm was asked of. ArgumentNullException
    // when either delegate is empty.
    template <class T>
    static ConeHit<T> GetBestInCone(
        Engine::Vector3 coneOrigin, Engine::Vector3 direction, float maxDistance, float angle, int32_t layerMask,
        const T& currentObject, const IsValidAndGetComponent<T>& isValidObject, const ConfirmCandidate<T>& confirm,
        const std::optional<RayData>& gazeRay, float minReleaseFactorDifference,
        Engine::QueryTriggerInteraction queryTriggerInteraction = Engine::QueryTriggerInteraction::UseGlobal);

    // Casts numRaycasts rays from origin in directions spread evenly over the sphere (a golden-angle
    // spiral from bottom to top), as one batch job, and hands the hits to hitsCallback on the main thread
    // once it is done; returns the handle of that hand-over. Each ray keeps up to maxHits hits.
    // ArgumentOutOfRangeException ("numRaycasts", "Must be more than zero.") below one ray, before
    // anything is made or scheduled.
    static Engine::JobHandle RaycastOutInAllDirections(Engine::Vector3 origin, int32_t numRaycasts,
                                                       RaycastHitsCallback hitsCallback, float maxDistance,
                                                       int32_t layerMask, int32_t maxHits);

    // The velocity of the body attached to the collision's collider; zero when there is none.
    static Engine::Vector3 GetVelocity(const Engine::Collision& collision);
    // physicsBody's velocity (zero when it is null) minus that of the body on the scene object of the
    // collision's collider (rigid body first; zero when none). NullReferenceException when the collision
    // has no collider.
    static Engine::Vector3 GetRelativeVelocity(const Engine::Collision& collision, const PhysicsBody& physicsBody);

private:
    // OverlapCone that also writes each accepted collider's bounds centre at its index in `centres`
    // (as far as `centres` reaches).
    static int32_t OverlapCone(Engine::Vector3 origin, Engine::Vector3 direction, float distance, float angle,
                               std::span<Engine::Collider*> colliders, std::span<Engine::Vector3> centres,
                               int32_t layerMask, Engine::QueryTriggerInteraction queryTriggerInteraction);

    template <class T>
    static bool SameObject(const T& a, const T& b) {
        if constexpr (requires {
                          { a.Equals(b) } -> std::convertible_to<bool>;
                      })
            return a.Equals(b);
        else
            return a == b;
    }
};

template <class T>
VerrinPhysics::ConeHit<T> VerrinPhysics::GetBestInCone(
    Engine::Vector3 coneOrigin, Engine::Vector3 direction, float maxDistance, float angle, int32_t layerMask,
    const T& currentObject, const IsValidAndGetComponent<T>& isValidObject, const std::optional<RayData>& gazeRay,
    float minReleaseFactorDifference, Engine::QueryTriggerInteraction queryTriggerInteraction) {
    std::vector<Engine::Collider*>* colliders = nullptr;
    const auto borrowed = ListPool<Engine::Collider*>::Get(colliders);
    colliders->resize(static_cast<std::size_t>(ColliderBufferSize));
    const int32_t count =
        OverlapCone(coneOrigin, direction, maxDistance, angle, *colliders, layerMask, queryTriggerInteraction);
    if (count == 0) return {};

    float best = Engine::Mathf::Infinity;
    T bestObject{};
    Engine::Vector3 bestPoint = Engine::Vector3::zero();
    bool currentFound = false;
    float currentValue = 1.0f;
    Engine::Vector3 currentPoint = Engine::Vector3::zero();

    for (int32_t i = 0; i < count; ++i) {
        const Engine::Collider& collider = *(*colliders)[static_cast<std::size_t>(i)];
        const PhysicsBody body = GetAttachedPhysicsBody(collider);
        if (body.IsNull()) continue;
        const Engine::Vector3 point = collider.bounds().center();

        T candidate{};
        if (isValidObject) {
            if (!isValidObject(ConeHit<PhysicsBody>{body, point}, candidate)) continue;
        } else if constexpr (std::is_pointer_v<T>) {
            if (!TryGetComponent<std::remove_pointer_t<T>>(body, candidate)) continue;
        } else {
            throw Engine::InvalidOperationException(
                "GetBestInCone needs isValidObject to name a candidate that is not a component.");
        }

        float value = GetNormalizedConeDistance(coneOrigin, direction, angle, maxDistance, point);
        if (value < 1.0f && gazeRay.has_value())
            value = GetNormalizedConeDistance(gazeRay->Origin, gazeRay->Direction, angle, maxDistance, point);
        if (value < best) {
            best = value;
            bestObject = candidate;
            bestPoint = point;
        }
        if (SameObject(candidate, currentObject)) {
            currentFound = true;
            currentValue = value;
            currentPoint = point;
        }
    }

    if (currentFound && currentValue < best + minReleaseFactorDifference) return {currentObject, currentPoint};
    return {bestObject, bestPoint};
}

template <class T>
VerrinPhysics::ConeHit<T> VerrinPhysics::GetBestInCone(
    Engine::Vector3 coneOrigin, Engine::Vector3 direction, float maxDistance, float angle, int32_t layerMask,
    const T& currentObject, const IsValidAndGetComponent<T>& isValidObject, const ConfirmCandidate<T>& confirm,
    const std::optional<RayData>& gazeRay, float minReleaseFactorDifference,
    Engine::QueryTriggerInteraction queryTriggerInteraction) {
    if (!isValidObject) throw Engine::ArgumentNullException("isValidObject");
    if (!confirm) throw Engine::ArgumentNullException("confirm");

    struct Candidate {
        T object{};
        PhysicsBody body;
        Engine::Vector3 point = Engine::Vector3::zero();
        float value = 0.0f;
        // -1 not asked yet, else whether confirm passed it.
        int8_t confirmed = -1;
    };

    std::vector<Candidate>* candidates = nullptr;
    const auto borrowedCandidates = ListPool<Candidate>::Get(candidates);
    {
        std::vector<Engine::Collider*>* colliders = nullptr;
        const auto borrowed = ListPool<Engine::Collider*>::Get(colliders);
        colliders->resize(static_cast<std::size_t>(ColliderBufferSize));
        std::vector<Engine::Vector3>* centres = nullptr;
        const auto borrowedCentres = ListPool<Engine::Vector3>::Get(centres);
        centres->resize(static_cast<std::size_t>(ColliderBufferSize));
        const int32_t count = OverlapCone(coneOrigin, direction, maxDistance, angle, *colliders, *centres,
                                          layerMask, queryTriggerInteraction);
        if (count == 0) return {};
        for (int32_t i = 0; i < count; ++i) {
            const Engine::Collider& collider = *(*colliders)[static_cast<std::size_t>(i)];
            const PhysicsBody body = GetAttachedPhysicsBody(collider);
            if (body.IsNull()) continue;
            Candidate c;
            c.body = body;
            c.point = (*centres)[static_cast<std::size_t>(i)];
            if (!isValidObject(ConeHit<PhysicsBody>{c.body, c.point}, c.object)) continue;
            c.value = GetNormalizedConeDistance(coneOrigin, direction, angle, maxDistance, c.point);
            if (c.value < 1.0f && gazeRay.has_value())
                c.value = GetNormalizedConeDistance(gazeRay->Origin, gazeRay->Direction, angle, maxDistance, c.point);
            candidates->push_back(std::move(c));
        }
    }

    const auto passes = [&confirm](Candidate& c) {
        if (c.confirmed < 0) c.confirmed = confirm(ConeHit<PhysicsBody>{c.body, c.point}, c.object) ? 1 : 0;
        return c.confirmed == 1;
    };

    // Only a value below infinity can be the best (so neither NaN nor a point behind the origin); the
    // earlier of equal values wins.
    std::vector<int32_t>* order = nullptr;
    const auto borrowedOrder = ListPool<int32_t>::Get(order);
    for (std::size_t i = 0; i < candidates->size(); ++i)
        if ((*candidates)[i].value < Engine::Mathf::Infinity) order->push_back(static_cast<int32_t>(i));
    std::sort(order->begin(), order->end(), [candidates](int32_t a, int32_t b) {
        const float va = (*candidates)[static_cast<std::size_t>(a)].value;
        const float vb = (*candidates)[static_cast<std::size_t>(b)].value;
        return va < vb || (va == vb && a < b);
    });
    const Candidate* best = nullptr;
    for (const int32_t i : *order) {
        Candidate& c = (*candidates)[static_cast<std::size_t>(i)];
        if (passes(c)) {
            best = &c;
            break;
        }
    }
    const float bestValue = best == nullptr ? Engine::Mathf::Infinity : best->value;

    // The current object is measured at the last of its candidates that passes.
    for (auto it = candidates->rbegin(); it != candidates->rend(); ++it) {
        if (!SameObject(it->object, currentObject) || !passes(*it)) continue;
        if (it->value < bestValue + minReleaseFactorDifference) return {currentObject, it->point};
        break;
    }
    if (best == nullptr) return {};
    return {best->object, best->point};
}

} // namespace Verrin::Common
