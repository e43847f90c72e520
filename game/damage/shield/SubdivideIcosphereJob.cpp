/*
 * Refines the icosphere level by level inside arrays of fixed size. Execute walks the triangles
 * the previous level appended, gets the three edge midpoints from Between and appends four smaller
 * triangles, while Between uses the map to give an edge shared by two triangles a single vertex.
 * The two counts are both the starting point and the result, so the caller reads the new totals
 * from them.
 */
#include "game/damage/shield/SubdivideIcosphereJob.h"

#include "engine/base/Exceptions.h"

namespace Verrin::WildWeave::Damage {

int32_t SubdivideIcosphereJob::Between(int32_t x, int32_t y) {
    const Engine::Vector3 a = _vertices[static_cast<std::size_t>(x)];
    const Engine::Vector3 b = _vertices[static_cast<std::size_t>(y)];
    // The sum is the same in either order, so an edge met as (x, y) or as (y, x) leads to the same
    // key.
    const Engine::Vector3 middle = ((a + b) * 0.5f).normalized();
    const IcosphereVertexKey key = IcosphereVertexKey::Of(middle);
    if (const auto found = _vertexIndices->find(key); found != _vertexIndices->end()) return found->second;
    // The lookup comes first, so a full array still serves midpoints that already exist.
    if (static_cast<std::size_t>(_vertexCount) >= _vertices.size())
        throw Engine::InvalidOperationException("The icosphere's vertex array is full.");
    const int32_t index = _vertexCount++;
    _vertices[static_cast<std::size_t>(index)] = middle;
    _vertexIndices->emplace(key, index);
    return index;
}

void SubdivideIcosphereJob::Execute() {
    if (_vertexIndices == nullptr) throw Engine::InvalidOperationException("The icosphere has no vertex map.");
    int32_t levelStart = 0;
    for (int32_t level = 0; level < _iterations; ++level) {
        const int32_t levelEnd = _triangleCount;
        // The whole level is checked before any of it is written: from 20 triangles it needs 20 +
        // 4 x 20 = 100 slots.
        if (static_cast<std::size_t>(levelEnd) + 4u * static_cast<std::size_t>(levelEnd - levelStart) > _triangles.size())
            throw Engine::InvalidOperationException("The icosphere's triangle array is too small for its levels.");
        for (int32_t i = levelStart; i < levelEnd; ++i) {
            const IcosphereTriangle t = _triangles[static_cast<std::size_t>(i)];
            const int32_t ab = Between(t.a, t.b);
            const int32_t bc = Between(t.b, t.c);
            const int32_t ca = Between(t.c, t.a);
            // All four keep the corner order of t, so they face the same way as their parent.
            _triangles[static_cast<std::size_t>(_triangleCount++)] = {t.a, ab, ca};
            _triangles[static_cast<std::size_t>(_triangleCount++)] = {t.b, bc, ab};
            _triangles[static_cast<std::size_t>(_triangleCount++)] = {t.c, ca, bc};
            _triangles[static_cast<std::size_t>(_triangleCount++)] = {ab, bc, ca};
        }
        levelStart = levelEnd;
    }
}

} // namespace Verrin::WildWeave::Damage
