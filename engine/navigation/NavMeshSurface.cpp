#include "engine/navigation/NavMeshSurface.h"

#include <vector>

#include "engine/core/MainThread.h"
#include "engine/navigation/NavMeshBuilder.h"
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
    NavMeshData* built = NavMeshBuilder::BuildNavMeshData(_settings, sources);
    RemoveData();
    _data = built;
    if (isActiveAndEnabled()) _instance = NavMesh::AddNavMeshData(built);
}

void NavMeshSurface::RemoveData() {
    WW_ASSERT_MAIN_THREAD("NavMeshSurface::RemoveData");
    _instance.Remove();
    _instance = {};
    if (NavMeshData* old = _data.Get()) Object::DestroyImmediate(old);
    _data = {};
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
