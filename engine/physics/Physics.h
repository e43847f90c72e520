#pragma once
// The physics service: global settings, the layer collision matrix, pairs of colliders that ignore each
// other, and queries. Queries see the colliders as their transforms are now (the world syncs first).
//
// Result orders: the *All and *NonAlloc casts return hits sorted by distance (nearest first; equal
// distances by collider instance id), one per collider; a NonAlloc buffer smaller than the hit count gets
// the nearest ones. Overlaps return colliders in the broadphase's order, each once; a buffer smaller than
// the hit count gets the first ones. The NonAlloc forms allocate nothing once the world is warm.
//
// Layer masks: a collider is seen when the bit of its object's layer is set. Triggers are seen per the
// query's QueryTriggerInteraction (UseGlobal: queriesHitTriggers()).
//
// Bad input: a query with a non-finite position, direction, size or rotation, a NaN distance or a
// negative radius sees nothing, with an error in the log (an infinite maxDistance is the default).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
public:
    static constexpr int32_t IgnoreRaycastLayer = 4;
    static constexpr int32_t DefaultRaycastLayers = -5;
    static constexpr int32_t AllLayers = -1;

    // Settings -------------------------------------------------------------------------------------
    static Vector3 gravity() noexcept;
    static void SetGravity(Vector3 value);
    // Whether the frame loop steps the simulation (FrameLoop::SetSimulationEnabled). Default true.
    static bool autoSimulation() noexcept;
    static void SetAutoSimulation(bool value);
    // Steps the simulation by `step` seconds now (outside the frame loop's own steps). Throws
    // ArgumentOutOfRangeException for a step <= 0 or non-finite, InvalidOperationException during a step.
    static void Simulate(float step);
    static bool queriesHitTriggers() noexcept;
    static void SetQueriesHitTriggers(bool value) noexcept;
    // The sleep threshold new bodies start with (default 0.005).
    static float sleepThreshold() noexcept;
    static void SetSleepThreshold(float value);
    // The contact offset new colliders start with (default 0.01).
    static float defaultContactOffset() noexcept;
    static void SetDefaultContactOffset(float value);

    // Collision filtering (applies to contacts and their reports, not to queries) ------------------
    // ArgumentOutOfRangeException for layers outside 0..31.
    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
    // The layers that `layer` collides with.
    static int32_t GetLayerCollisionMask(int32_t layer);
    // Kept until either collider is destroyed. ArgumentNullException for null colliders.
    static void IgnoreCollision(Collider* collider1, Collider* collider2, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* collider1, const Collider* collider2);

    // Rays -----------------------------------------------------------------------------------------
    // A zero direction or a negative maxDistance hits nothing.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                                   float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                   int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A ray from start to end.
    static bool Linecast(Vector3 start, Vector3 end, int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sphere casts: a sphere swept from origin along direction. Colliders the sphere overlaps at its
    // start are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo,
                           float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance = Mathf::Infinity,
                           int32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 int32_t layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                      float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Overlaps: colliders touching or inside the shape ---------------------------------------------
    static int32_t OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                                         int32_t layerMask = AllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int32_t OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                                      Quaternion orientation = Quaternion::identity(), int32_t layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The capsule around the segment point0..point1.
    static int32_t OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius, std::span<Collider*> results,
                                          int32_t layerMask = AllLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Geometry of single colliders at given poses --------------------------------------------------
    // Whether the two colliders, placed at the given poses (of their transforms), overlap; if so the
    // direction to move colliderA and the distance that separates them. ArgumentNullException for nulls.
    static bool ComputePenetration(const Collider* colliderA, Vector3 positionA, Quaternion rotationA,
                                   const Collider* colliderB, Vector3 positionB, Quaternion rotationB,
                                   Vector3& direction, float& distance);
    // The nearest point of the collider, placed at the given pose, to `point` (the point itself when
    // inside). ArgumentNullException for a null collider.
    static Vector3 ClosestPoint(Vector3 point, const Collider* collider, Vector3 position, Quaternion rotation);

    // Applies pending transform changes to the world now (queries and steps do it on their own).
    static void SyncTransforms();

    // Drops the world, every setting and the layer matrix. For tests and Application::Reset.
    static void Reset();
};

} // namespace Engine
