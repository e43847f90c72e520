#pragma once
// The second of the shield's construction jobs, run after CreateIcosahedronJob on the same arrays and
// map: `_iterations` levels, each splitting every triangle the level before appended (the first level:
// the icosahedron's 20) into four, with the edges' midpoints pushed out to unit length. A midpoint whose
// key is already in the map is that vertex; otherwise it is appended and entered. Every level's
// triangles are kept. Start it with the counts the first job left (12 and 20).
//
// The same ownership as CreateIcosahedronJob; InvalidOperationException (logged by the job system) when
// the arrays are too small for the levels asked for.
#include <cstdint>
#include <span>

#include "engine/math/Vector3.h"
#include "game/damage/shield/IcosphereData.h"

namespace Verrin::WildWeave::Damage {

struct SubdivideIcosphereJob {
    std::span<Engine::Vector3> _vertices;
    IcosphereVertexIndices* _vertexIndices = nullptr;
    std::span<IcosphereTriangle> _triangles;
    int32_t _vertexCount = 0;
    int32_t _triangleCount = 0;
    int32_t _iterations = 0;

    void Execute();

private:
    int32_t Between(int32_t x, int32_t y);
};

} // namespace Verrin::WildWeave::Damage
