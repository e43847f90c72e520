/*
 * Writes a fixed table of corners and faces into the caller's arrays, from which the sphere can be
 * refined. Corners come first, and each one's position becomes its number, both in the index map
 * and in the faces.
 */
#include "game/damage/shield/CreateIcosahedronJob.h"

#include "engine/base/Exceptions.h"

namespace Verrin::WildWeave::Damage {

void CreateIcosahedronJob::Execute() {
    if (_vertexIndices == nullptr || _vertices.size() < 12 || _triangles.size() < 20)
        throw Engine::InvalidOperationException("The icosahedron needs room for 12 vertices and 20 triangles.");
    constexpr float t = 1.618034f;
    const Engine::Vector3 corners[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    _vertexCount = 0;
    for (const Engine::Vector3& corner : corners) {
        // Scaling to length 1 comes before the key is taken: (1, t, 0) becomes about (0.526,
        // 0.851, 0), key (53, 85, 0).
        const Engine::Vector3 v = corner.normalized();
        _vertexIndices->insert_or_assign(IcosphereVertexKey::Of(v), _vertexCount);
        _vertices[static_cast<std::size_t>(_vertexCount++)] = v;
    }
    // These numbers are positions in corners, so reordering that table would break the faces.
    static constexpr IcosphereTriangle faces[20] = {
        {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    _triangleCount = 0;
    for (const IcosphereTriangle& face : faces) _triangles[static_cast<std::size_t>(_triangleCount++)] = face;
}

} // namespace Verrin::WildWeave::Damage
