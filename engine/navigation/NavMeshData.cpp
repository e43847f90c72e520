/*
 * Gives a built Detour mesh back through Detour's own dtFreeNavMesh; the header can then do with a
 * forward declaration of dtNavMesh.
 */
#include "engine/navigation/NavMeshData.h"

#include <DetourNavMesh.h>

namespace Engine {

void NavMeshData::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMeshData::NavMeshData(std::string name, NavMeshBuildSettings settings, Bounds bounds)
    : Object(std::move(name)), _settings(settings), _bounds(bounds) {}

NavMeshData::~NavMeshData() = default;

} // namespace Engine
