/*
 * Draws boxes and segments as engine debug lines. A box becomes eight corners, turned first when a
 * rotation is given, and DrawBox joins them by index, so the corner order and its loops must
 * change together. Nothing is kept between calls.
 */
#include "packages/common/math/VanticUtil.h"

#include <array>

#include "engine/core/Debug.h"

namespace Verrin::Common {

using Engine::Vector3;

namespace {

// Corners 0..3 round the min-z face, 4..7 the same on the max-z face.
std::array<Vector3, 8> Corners(Vector3 min, Vector3 max) {
    return {{{min.x, min.y, min.z},
             {max.x, min.y, min.z},
             {max.x, max.y, min.z},
             {min.x, max.y, min.z},
             {min.x, min.y, max.z},
             {max.x, min.y, max.z},
             {max.x, max.y, max.z},
             {min.x, max.y, max.z}}};
}

void DrawBox(const std::array<Vector3, 8>& c, Engine::Color color, float duration) {
    for (int i = 0; i < 4; ++i) Engine::Debug::DrawLine(c[i], c[(i + 1) % 4], color, duration);
    // The modulus applies before the 4 is added, so the last edge runs from corner 7 back to 4.
    for (int i = 0; i < 4; ++i) Engine::Debug::DrawLine(c[4 + i], c[4 + (i + 1) % 4], color, duration);
    for (int i = 0; i < 4; ++i) Engine::Debug::DrawLine(c[i], c[4 + i], color, duration);
}

} // namespace

void VanticUtil::DrawBounds(Vector3 min, Vector3 max, Engine::Color color, float duration) {
    DrawBox(Corners(min, max), color, duration);
}

void VanticUtil::DrawBounds(Vector3 min, Vector3 max, Engine::Color color, Engine::Quaternion rotation,
                            float duration) {
    std::array<Vector3, 8> corners = Corners(min, max);
    // Turned after all eight are built, since a turned min and max alone would span a different,
    // axis-aligned box.
    for (Vector3& corner : corners) corner = rotation * corner;
    DrawBox(corners, color, duration);
}

void VanticUtil::DrawLineSegment(const LineSegment& lineSegment, Engine::Color color, float duration) {
    Engine::Debug::DrawLine(lineSegment.Start, lineSegment.End, color, duration);
}

} // namespace Verrin::Common
