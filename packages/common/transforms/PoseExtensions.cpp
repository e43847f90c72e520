/*
 * Reads an engine transform's world position and rotation into a plain pose.
 */
#include "packages/common/transforms/PoseExtensions.h"

#include "engine/scene/Transform.h"

namespace Verrin::Common {

Engine::Pose FromTransform(const Engine::Transform& transform) { return {transform.position(), transform.rotation()}; }

} // namespace Verrin::Common
