/*
 * Copies an engine transform's world position and rotation into a pose, leaving it tracked.
 */
#include "packages/common/transforms/PoseData.h"

#include "engine/scene/Transform.h"

namespace Verrin::Common {

PoseData::PoseData(const Engine::Transform& transform) : Position(transform.position()), Rotation(transform.rotation()) {}

} // namespace Verrin::Common
