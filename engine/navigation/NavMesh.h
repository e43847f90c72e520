#pragma once
// Queries on the navigation meshes added with AddNavMeshData (Detour). Positions are in world space;
// area masks have bit `1 << area` set per usable area (NavMeshAreas::AllAreas for all).
//
// With several meshes added, SamplePosition takes the nearest answer over all of them; Raycast and
// CalculatePath use the mesh that holds the start. A point counts as on a mesh when a polygon lies within
// the agent's radius horizontally and its height vertically. Queries while no mesh is added find nothing
// and log an error once, until a mesh is added again. Main thread only.
#include <cstdint>
#include <limits>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

// Names one added mesh. Default-made instances name nothing.
class NavMeshDataInstance {
public:
    NavMeshDataInstance() = default;
    // Added and its data not released.
    bool valid() const noexcept;
    void Remove();
    friend bool operator==(const NavMeshDataInstance&, const NavMeshDataInstance&) = default;

private:
    friend class NavMesh;
    explicit NavMeshDataInstance(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

class NavMesh {
public:
    static constexpr int32_t AllAreas = NavMeshAreas::AllAreas;

    // NullReferenceException for null data. Adding the same data twice adds it once.
    static NavMeshDataInstance AddNavMeshData(NavMeshData* data);
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    static void RemoveAllNavMeshData();
    // Meshes added and still alive (empty ones included).
    static int32_t navMeshDataCount();
    // Changes whenever a mesh is added or removed (a surface rebuilt, a carving obstacle moved): agents
    // plan their paths again when it does.
    static uint64_t version();

    // The nearest point on the mesh within `maxDistance` (straight-line) of `sourcePosition`; an infinite
    // distance searches without limit. False (hit.hit false) when nothing lies that close.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int32_t areaMask);

    // Walks the mesh surface from `sourcePosition` towards `targetPosition`. True when blocked: hit is the
    // stop point on the edge that blocks (position, wall normal, distance from the source). False when the
    // way is free: hit.position is the target's point on the mesh. A source that is not on a mesh is
    // blocked at once with every coordinate of hit.position, and hit.distance, infinite.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int32_t areaMask);

    // Fills `path`: PathComplete when the target is reached, PathPartial when the path ends at the reachable
    // point nearest to it, PathInvalid (no corners, false) when source or target is not on a mesh.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath& path);

    // Drops every added mesh and the logged-once state. For tests.
    static void Reset();
};

} // namespace Engine
