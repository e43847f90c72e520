#pragma once
// A built navigation mesh (a Detour mesh) with the settings it was built with. Made by
// NavMeshBuilder::BuildNavMeshData and owned by nobody: release it with Object::Destroy or
// DestroyImmediate; queries stop seeing it once it is released. A build that found nowhere to walk gives
// an empty mesh (no polygons), which queries treat as no mesh at all.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/navigation/NavMeshTypes.h"

class dtNavMesh;

namespace Engine {

class NavMeshData final : public Object {
public:
    ~NavMeshData() override;

    const NavMeshBuildSettings& buildSettings() const noexcept { return _settings; }
    // The box the mesh was built in.
    const Bounds& sourceBounds() const noexcept { return _bounds; }
    int32_t polygonCount() const noexcept { return _polygonCount; }
    // Tiles that hold polygons (1 for a mesh built in one piece, 0 when empty).
    int32_t tileCount() const noexcept { return _tileCount; }
    bool empty() const noexcept { return _polygonCount == 0; }

    // The Detour mesh; null when empty.
    const dtNavMesh* detourMesh() const noexcept { return _mesh.get(); }

private:
    friend class NavMeshBuilder;
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    NavMeshData(std::string name, NavMeshBuildSettings settings, Bounds bounds);

    NavMeshBuildSettings _settings;
    Bounds _bounds;
    int32_t _polygonCount = 0;
    int32_t _tileCount = 0;
    std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
};

} // namespace Engine
