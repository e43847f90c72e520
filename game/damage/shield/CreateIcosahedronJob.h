#pragma once
// The first of the shield's two construction jobs: the 12 unit vertices of an icosahedron, each entered
// in the index map under its key, and its 20 triangles. The arrays and the map belong to whoever
// schedules the job, who waits for it before reading them or letting them go; nothing else touches them
// while it runs. InvalidOperationException (caught and logged by the job system) for arrays smaller than
// 12 vertices or 20 triangles.
#include <cstdint>
#include <span>

#include "engine/math/Vector3.h"
#include "game/damage/shield/IcosphereData.h"

namespace Verrin::WildWeave::Damage {

struct CreateIcosahedronJob {
    std::span<Engine::Vector3> _vertices;
    IcosphereVertexIndices* _vertexIndices = nullptr;
    std::span<IcosphereTriangle> _triangles;
    int32_t _vertexCount = 0;
    int32_t _triangleCount = 0;

    void Execute();
};

} // namespace Verrin::WildWeave::Damage
