/*
 * Builds a navigation mesh from scene geometry and keeps it in step with the carving obstacles.
 * BuildNavMesh gathers sources and carves, builds, then swaps the new mesh in for the old. Update
 * compares the obstacles' shared version with the one last seen, and builds again only when the
 * carves over this mesh differ. The mesh in _data is kept while the surface is disabled;
 * _instance, its place in the queries, is given up in OnDisable and taken again in OnEnable.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <vector>

#include "engine/core/MainThread.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

namespace {
void RegisterSurfaceCopy() {
    static const bool registered = (ComponentTypes::Register<NavMeshSurface>(&NavMeshSurface::CopyFields), true);
    (void)registered;
}
} // namespace

NavMeshSurface::NavMeshSurface() { RegisterSurfaceCopy(); }

// Left without its callbacks (at the end of the program), the mesh still leaves the queries.
NavMeshSurface::~NavMeshSurface() {
    if (_instance != NavMeshDataInstance{}) _instance.Remove();
}

void NavMeshSurface::CopyFields(const NavMeshSurface& from, NavMeshSurface& to) {
    // Settings only: the copy builds its own mesh.
    to._settings = from._settings;
    to._collect = from._collect;
    to._layerMask = from._layerMask;
    to._geometry = from._geometry;
    to._defaultArea = from._defaultArea;
}

void NavMeshSurface::BuildNavMesh() {
    WW_ASSERT_MAIN_THREAD("NavMeshSurface::BuildNavMesh");
    std::vector<NavMeshBuildSource> sources;
    const SceneObject* root = _collect == NavMeshCollectObjects::Children ? &sceneObject() : nullptr;
    NavMeshBuilder::CollectSources(root, _layerMask, _geometry, _defaultArea, sources);
    std::vector<NavMeshCarveVolume> carves;
    NavMeshObstacle::CollectCarveVolumes(carves);
    const uint64_t version = NavMeshObstacle::carveVersion();
    // Has to stay ahead of RemoveData, so that a throw here leaves _data, _instance and _carves as
    // they were.
    NavMeshData* built = NavMeshBuilder::BuildNavMeshData(_settings, sources, {}, carves);
    RemoveData();
    _data = built;
    _carveVersion = version;
    _carves.clear();
    // Needs _data set first, since it measures against the new mesh's box. The result is what
    // Update compares with later.
    CarvesOver(_carves);
    if (isActiveAndEnabled()) _instance = NavMesh::AddNavMeshData(built);
}

void NavMeshSurface::CarvesOver(std::vector<NavMeshCarveVolume>& results) const {
    const NavMeshData* data = _data.Get();
    if (data == nullptr) return;
    Bounds box = data->sourceBounds();
    // The builder grows a footprint by the agent radius before cutting, so an obstacle just
    // outside the box can still reach into the mesh.
    box.Expand(2.0f * (data->buildSettings().agentRadius + data->buildSettings().agentClimb));
    std::vector<NavMeshCarveVolume> all;
    NavMeshObstacle::CollectCarveVolumes(all);
    for (NavMeshCarveVolume& v : all) {
        // Starts at the first corner, not the origin, which would stretch the bounds of a distant
        // obstacle across the world.
        Bounds footprint(v.footprint.empty() ? Vector3::zero() : v.footprint.front(), Vector3::zero());
        for (const Vector3& p : v.footprint) footprint.Encapsulate(Vector3(p.x, box.center().y, p.z));
        const bool overXZ = footprint.min().x <= box.max().x && footprint.max().x >= box.min().x &&
                            footprint.min().z <= box.max().z && footprint.max().z >= box.min().z;
        if (overXZ && v.minY <= box.max().y && v.maxY >= box.min().y) results.push_back(std::move(v));
    }
}

void NavMeshSurface::Update() {
    if (_data.Get() == nullptr || NavMeshObstacle::carveVersion() == _carveVersion) return;
    // Recorded before comparing, so a change to an obstacle elsewhere is looked at once and not
    // again in each frame.
    _carveVersion = NavMeshObstacle::carveVersion();
    std::vector<NavMeshCarveVolume> now;
    CarvesOver(now);
    // Order counts here: the same obstacles enabled in another order also cause a build.
    if (now != _carves) BuildNavMesh();
}

void NavMeshSurface::RemoveData() {
    WW_ASSERT_MAIN_THREAD("NavMeshSurface::RemoveData");
    // Leaves the queries before the mesh is destroyed below.
    _instance.Remove();
    _instance = {};
    if (NavMeshData* old = _data.Get()) Object::DestroyImmediate(old);
    _data = {};
    _carves.clear();
}

void NavMeshSurface::OnEnable() {
    if (NavMeshData* data = _data.Get()) _instance = NavMesh::AddNavMeshData(data);
}

void NavMeshSurface::OnDisable() {
    _instance.Remove();
    _instance = {};
}

void NavMeshSurface::OnDestroy() { RemoveData(); }

} // namespace Engine
