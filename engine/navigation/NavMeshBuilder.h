#pragma once
// Builds navigation meshes with Recast from scene geometry. Collect the sources (colliders or rendered
// meshes of the scene), then build; building again from fresh sources is how the mesh follows changes
// made at run time. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshTypes.h"

namespace Engine {

class SceneObject;

class NavMeshBuilder {
public:
    // Appends the geometry under `root` (or of every loaded scene when null): active, enabled, non-trigger
    // colliders, or meshes shown by an enabled mesh renderer, on objects whose layer is in
    // `includedLayerMask`. Each source gets `defaultArea`. Sizes include the transforms' scale.
    static void CollectSources(const SceneObject* root, int32_t includedLayerMask, NavMeshCollectGeometry geometry,
                               int32_t defaultArea, std::vector<NavMeshBuildSource>& results);

    // Builds a mesh over the sources, within `bounds` (an empty box means around all the sources).
    // ArgumentException for settings that are not positive and finite, an area outside 0..15, a mesh
    // source with bad indices, a tile size outside 16..4096, or bounds so large at this voxel size that
    // they would need more than 4096 tiles. A grid wider than the tile size is built tile by tile. Errors
    // reported by Recast are logged; the mesh then comes out empty.
    // `carves` are cut out of the walkable surface (grown by the agent radius); ArgumentException for one
    // with fewer than one point, a point or height that is not finite, or minY above maxY.
    static NavMeshData* BuildNavMeshData(const NavMeshBuildSettings& settings,
                                         const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds = {},
                                         const std::vector<NavMeshCarveVolume>& carves = {});

    // The triangles a source stands for, in world space (three positions per triangle, clockwise from
    // the front). Boxes give 12 triangles; spheres and capsules are tessellated.
    static void Triangulate(const NavMeshBuildSource& source, std::vector<Vector3>& triangles);
};

} // namespace Engine
