#pragma once
// A navigation mesh built at run time from scene geometry: BuildNavMesh collects the geometry (under
// this object, or of every loaded scene) and builds a mesh over it, replacing the one it built before.
// The mesh is in the queries while the surface is enabled. Building again is how the mesh follows
// geometry made or moved at run time (a generated level, a room found by the headset). The enabled
// carving obstacles (NavMeshObstacle.h) over the mesh are cut out of it; when they change, the surface
// builds again in its next frame. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {

enum class NavMeshCollectObjects { All = 0, Children = 1 };

class NavMeshSurface : public SceneComponent {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    const NavMeshBuildSettings& buildSettings() const noexcept { return _settings; }
    void SetBuildSettings(const NavMeshBuildSettings& settings) { _settings = settings; }
    NavMeshCollectObjects collectObjects() const noexcept { return _collect; }
    void SetCollectObjects(NavMeshCollectObjects value) noexcept { _collect = value; }
    int32_t layerMask() const noexcept { return _layerMask; }
    void SetLayerMask(int32_t mask) noexcept { _layerMask = mask; }
    NavMeshCollectGeometry useGeometry() const noexcept { return _geometry; }
    void SetUseGeometry(NavMeshCollectGeometry value) noexcept { _geometry = value; }
    int32_t defaultArea() const noexcept { return _defaultArea; }
    void SetDefaultArea(int32_t area) noexcept { _defaultArea = area; }

    // Collects and builds now. Bad settings throw as NavMeshBuilder::BuildNavMeshData does, leaving the
    // previous mesh in place.
    void BuildNavMesh();
    // The mesh last built (null before the first build and after RemoveData).
    NavMeshData* navMeshData() const { return _data.Get(); }
    // Takes the mesh out of the queries and releases it.
    void RemoveData();

    static void CopyFields(const NavMeshSurface& from, NavMeshSurface& to);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The carves of the enabled carving obstacles over the built mesh's box.
    void CarvesOver(std::vector<NavMeshCarveVolume>& results) const;

    NavMeshBuildSettings _settings;
    NavMeshCollectObjects _collect = NavMeshCollectObjects::Children;
    int32_t _layerMask = -1;
    NavMeshCollectGeometry _geometry = NavMeshCollectGeometry::PhysicsColliders;
    int32_t _defaultArea = NavMeshAreas::Walkable;

    Handle<NavMeshData> _data;
    NavMeshDataInstance _instance;
    std::vector<NavMeshCarveVolume> _carves;
    uint64_t _carveVersion = 0;
};

} // namespace Engine
