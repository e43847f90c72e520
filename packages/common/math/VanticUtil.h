#pragma once
// Debug drawing of boxes and segments through the engine's debug lines (seen only in development
// views; recorded under test).
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/math/LineSegment.h"

namespace Verrin::Common {

struct VanticUtil {
    // The twelve edges of the axis-aligned box: the four sides of the min-z face, the four sides of the
    // max-z face, then the four edges between them.
    static void DrawBounds(Engine::Vector3 min, Engine::Vector3 max, Engine::Color color, float duration);
    // The same edges with every corner turned by `rotation` about the world origin.
    static void DrawBounds(Engine::Vector3 min, Engine::Vector3 max, Engine::Color color, Engine::Quaternion rotation,
                           float duration);
    static void DrawLineSegment(const LineSegment& lineSegment, Engine::Color color, float duration);
};

} // namespace Verrin::Common
