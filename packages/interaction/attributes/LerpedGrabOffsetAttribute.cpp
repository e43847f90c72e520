/*
 * Blends two grab offset assets into one pose; both methods read the stored ratio and clamp it in
 * the same way, so the scale inside the pose agrees with Scale().
 */
#include "packages/interaction/attributes/LerpedGrabOffsetAttribute.h"

#include "engine/math/Mathf.h"

namespace Verrin::Interaction::Attributes {

Common::TransformStruct LerpedGrabOffsetAttribute::GrabOffset() const {
    const GrabOffset::GrabOffsetSO& start = *_startGrabOffsetSO;
    const GrabOffset::GrabOffsetSO& end = *_endGrabOffsetSO;
    const float t = Engine::Mathf::Clamp01(_interpolationRatio);
    const float scale = Scale();
    return {start.Position() + (end.Position() - start.Position()) * t,
            Engine::Quaternion::Slerp(start.Rotation(), end.Rotation(), t), Engine::Vector3(scale, scale, scale)};
}

float LerpedGrabOffsetAttribute::Scale() const {
    const GrabOffset::GrabOffsetSO& start = *_startGrabOffsetSO;
    const GrabOffset::GrabOffsetSO& end = *_endGrabOffsetSO;
    const float t = Engine::Mathf::Clamp01(_interpolationRatio);
    // With scales 1 and 3, a ratio of 0.5 gives 1 + (3 - 1) * 0.5 = 2.
    return start.Scale() + (end.Scale() - start.Scale()) * t;
}

} // namespace Verrin::Interaction::Attributes
