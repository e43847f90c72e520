#pragma once
// Value types of the navigation mesh: build settings and sources, query hits, path status.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Area ids: a polygon's area is the area of the geometry it was built on. A query's area mask has bit
// `1 << area` set for each area it may use. Geometry marked NotWalkable blocks but carries no mesh.
namespace NavMeshAreas {
inline constexpr int32_t Walkable = 0;
inline constexpr int32_t NotWalkable = 1;
inline constexpr int32_t Jump = 2;
// Areas usable in masks (polygon flags are 16 bits wide).
inline constexpr int32_t Count = 16;
inline constexpr int32_t AllAreas = -1;
} // namespace NavMeshAreas

// One agent size and the voxel resolution the mesh is built at. Distances in metres, angles in degrees.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;
    float agentClimb = 0.75f;
    // Horizontal voxel size; 0 picks a third of the agent radius. Voxels are half as tall.
    float voxelSize = 0.0f;
    // Regions smaller than this (square metres) are dropped.
    float minRegionArea = 2.0f;
    // Voxels along a tile's side (16..4096). A grid wider than one tile on either side is built in tiles,
    // which keeps each tile within what one Detour tile can hold.
    int32_t tileSize = 256;

    float ResolvedVoxelSize() const { return voxelSize > 0.0f ? voxelSize : agentRadius / 3.0f; }
};

enum class NavMeshBuildSourceShape { Mesh = 0, Box = 1, Sphere = 2, Capsule = 3 };

// A piece of geometry to build from, in its own space placed by `transform`. Box: a box of `size`
// centred on the origin. Sphere: diameter `size.x`. Capsule: along y, diameter `size.x`, total height
// `size.y`. Mesh: `vertices` and `indices` (three per triangle, clockwise seen from the front side).
struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Mesh;
    Matrix4x4 transform = Matrix4x4::identity();
    Vector3 size = Vector3::one();
    int32_t area = NavMeshAreas::Walkable;
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;
};

// A volume cut out of a mesh as it is built (a carving obstacle's, NavMeshObstacle.h): the walkable
// surface inside the upright prism over `footprint` (world x and z of each point; y is ignored) between
// `minY` and `maxY`. The builder grows the footprint by the agent radius and takes its convex hull.
struct NavMeshCarveVolume {
    std::vector<Vector3> footprint;
    float minY = 0.0f;
    float maxY = 0.0f;
    friend bool operator==(const NavMeshCarveVolume&, const NavMeshCarveVolume&) = default;
};

enum class NavMeshCollectGeometry { RenderMeshes = 0, PhysicsColliders = 1 };

// The result of a query. `hit` says whether something was found (a point near the mesh, an edge the
// ray ran into). `mask` is the area bit of the polygon concerned (0 when none).
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    int32_t mask = 0;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

} // namespace Engine
